// One-row selects from many clients at once against the application server
// on SQLite: each client on its own connection and thread, as a firm's clerks
// are. What the sharing of the engine's memory among connections costs shows
// here (every statement allocates); time the whole program against a build
// without it to compare.
//
//   bench_concurrent_selects --benchmark_filter='BM_ConcurrentSelects/8$'

#include "BenchOnce.h"
#include "BenchServer.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

BenchServer &server()
{
    static BenchServer instance;
    return instance;
}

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
