// Round trips per second through TcpAppServer against a real application
// server on loopback (its own thread, a fresh demo database).

#include "BenchOnce.h"
#include "BenchServer.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

BenchServer &server()
{
    static BenchServer instance;
    return instance;
}

void BM_SelectOneRow(benchmark::State &state)
{
    auto &app = server().client();
    const QString sql = QStringLiteral("select bankid, bankname from allbank where bankid = '04'");
    for (auto _ : state)
        benchmark::DoNotOptimize(app.select(sql).recordCount());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SelectOneRow);

void BM_SelectWholeTable(benchmark::State &state)
{
    auto &app = server().client();
    for (auto _ : state)
        benchmark::DoNotOptimize(app.select(QStringLiteral("select * from allbank")).recordCount());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SelectWholeTable);

void BM_InsertAndCommit(benchmark::State &state)
{
    auto &app = server().client();
    int i = 0;
    for (auto _ : state) {
        app.execute(QStringLiteral("insert into daesang(name, bankno, bankid) values('벤치%1', '1', '04')").arg(++i));
        app.execute(QStringLiteral("commit"));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InsertAndCommit);

void BM_InsertBatchOf100(benchmark::State &state)
{
    auto &app = server().client();
    int i = 0;
    for (auto _ : state) {
        for (int k = 0; k < 100; ++k)
            app.execute(QStringLiteral("insert into daesang(name, bankno, bankid) values('묶음%1', '1', '04')").arg(++i));
        app.execute(QStringLiteral("commit"));
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_InsertBatchOf100);

void BM_MaxSeqNo(benchmark::State &state)
{
    auto &app = server().client();
    for (auto _ : state)
        benchmark::DoNotOptimize(app.maxSeqNo(1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MaxSeqNo);

// One-row selects from many clients at once, each on its own connection and
// thread, as a firm's clerks are: what the sharing of the engine's memory
// among connections costs shows here (every statement allocates). Time the
// whole program with --benchmark_filter='BM_ConcurrentSelects/8/' against a
// build without the sharing to compare.
// Selects per measured iteration, shared out among the clients.
constexpr int SelectsPerIteration = 16000;

void BM_ConcurrentSelects(benchmark::State &state)
{
    const int clients = int(state.range(0));
    const int each = bench::Once() ? 1 : SelectsPerIteration / clients;
    const QString sql = QStringLiteral("select bankid, bankname from allbank where bankid = '04'");
    const BenchHost &host = server().host();
    std::atomic<int> wrong{0};
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int c = 0; c < clients; ++c)
            threads.emplace_back([&] {
                auto app = host.newClient();
                for (int i = 0; i < each; ++i)
                    if (app->select(sql).recordCount() != 1)
                        ++wrong;
                app->close();
            });
        for (auto &t : threads)
            t.join();
    }
    if (wrong > 0)
        state.SkipWithError("a select did not find its row");
    state.SetItemsProcessed(state.iterations() * clients * each);
}
BENCHMARK(BM_ConcurrentSelects)->Arg(8)->Arg(64)->Iterations(bench::Runs(3))->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
