// What a commit of request rows costs beside a year of answered ones, and how
// long the largest batch the client sends through the protocol (100,000
// transfer rows in one transaction) keeps its transaction open: the bound on
// a transaction's whole life (--transaction-max-life) must pass it.
//
//   BM_OneRowCommitBesideAnsweredRows/<answered rows>/<waiting-rows index 1, dropped 0>
//   BM_OneTransactionOfRows/<rows>

#include "BenchOnce.h"
#include "BenchServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

QString transfer(int seqNo, const QString &flag)
{
    return QStringLiteral("insert into giche(SendDate,SendTime,Service,SeqNo,SendID,RecvID,FirmID,BankID,USERID,CFMID,"
                          "SendFlag,MoBankNo,Gubun,Price,TRANS_BankID,BankNo,Name,sr_flag,up_gubuncode) values("
                          "'20261213','101500','DY1',%1,'QVX0000001','IBK0300','HB0301','03','MAKER','APPR2','1',"
                          "'12301234567890','30','0000000010000','20','1002345678901','홍길동','%2','0100100')")
        .arg(seqNo)
        .arg(flag);
}

// Answered transfers already in the table, and the index of the waiting
// rows kept or dropped (a database from before it).
void addAnsweredRows(const QString &file, qint64 rows, bool indexed)
{
    qvx::SqliteDatabase database(file);
    const auto c = database.connect();
    c->begin();
    c->exec(QStringLiteral("insert into giche(SendDate,SendTime,SeqNo,USERID,CFMID,Price,sr_flag,up_gubuncode) "
                           "with recursive s(n) as (select 1 union all select n + 1 from s where n < %1) "
                           "select '20260101', '101500', n, 'MAKER', 'APPR2', '0000000010000', '4', '0100100' from s")
                .arg(rows));
    c->commit();
    if (!indexed)
        c->exec(QStringLiteral("drop index ix_giche_waiting"));
}

void BM_OneRowCommitBesideAnsweredRows(benchmark::State &state)
{
    const qint64 rows = state.range(0);
    BenchServer server([&](const QString &file) { addAnsweredRows(file, rows, state.range(1) != 0); });
    auto &app = server.client();
    int seqNo = 1000000;
    for (auto _ : state) {
        app.execute(transfer(++seqNo, QStringLiteral("0")));
        app.execute(QStringLiteral("commit"));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneRowCommitBesideAnsweredRows)
    ->ArgsProduct({bench::Sizes({1000, 100000, 200000}), {1, 0}})
    ->Unit(benchmark::kMillisecond);

void BM_OneTransactionOfRows(benchmark::State &state)
{
    const int rows = int(state.range(0));
    BenchServer server;
    auto &app = server.client();
    int seqNo = 0;
    for (auto _ : state) {
        QElapsedTimer open;
        open.start();
        for (int i = 0; i < rows; ++i)
            app.execute(transfer(++seqNo, QStringLiteral("0")));
        app.execute(QStringLiteral("commit"));
        state.SetIterationTime(double(open.nsecsElapsed()) / 1e9);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_OneTransactionOfRows)
    ->Arg(bench::Once() ? 1000 : 100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
