// The bank's answer of one registered batch, part after part, as its rows
// grow: 1,000, 10,000 and 100,000 rows, on SQLite and (with QVX_TEST_MARIADB,
// see BenchDatabase.h) on MariaDB. A numbered liquor batch (cmsjiche102, its
// rows found by number range) and a transfer batch (giche, by final approver
// and release time). The time per row (us_per_row) stays level when the
// answer is linear in its rows.
//
//   BM_BankAnswer/<SQLite|MariaDB>/<rows>/<0 liquor, 1 transfer>

#include "BenchDatabase.h"
#include "BenchOnce.h"
#include "backend/BankSimulator.h"
#include "backend/BatchSink.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

const QString Date = QStringLiteral("20261213");

// The batch's rows, written waiting to be sent ('1'), numbered from `first`:
// 1,000 rows a statement.
void insertRows(qvx::DbConnection &c, bool transfers, qint64 first, qint64 rows)
{
    const QString table = transfers ? QStringLiteral("giche") : QStringLiteral("cmsjiche102");
    const QString account = transfers ? QStringLiteral("BankNo") : QStringLiteral("bankNo");
    c.begin();
    for (qint64 done = 0; done < rows; done += 1000) {
        QStringList values;
        for (qint64 i = done; i < qMin(rows, done + 1000); ++i)
            values << QStringLiteral("('%1', '103000', 'DY1', %2, 'QVX0000001', 'IBK0300', 'HB0301', '03', 'JURU', "
                                     "'APPR2', '1', '1002345678901', '%3', '0000000050000', '20', '12301234567890', "
                                     "'서울주류', '1', '%4')")
                          .arg(Date)
                          .arg(first + i)
                          .arg(transfers ? QStringLiteral("30") : QStringLiteral("20"),
                               transfers ? QStringLiteral("0100100") : QStringLiteral("0102100"));
        c.exec(QStringLiteral("insert into %1 (SendDate, SendTime, Service, SeqNo, SendID, RecvID, FirmID, BankID, "
                              "USERID, CFMID, SendFlag, %2, Gubun, Price, TRANS_BankID, MoBankNo, Name, sr_flag, "
                              "up_gubuncode) values ")
                   .arg(table, account)
               + values.join(QStringLiteral(", ")));
    }
    c.commit();
}

qvx::SendBatch batchOf(bool transfers, qint64 first, qint64 rows)
{
    qvx::SendBatch b;
    b.serviceCode = transfers ? QStringLiteral("0100100") : QStringLiteral("0102100");
    b.table = transfers ? QStringLiteral("giche") : QStringLiteral("cmsjiche102");
    b.userId = transfers ? QStringLiteral("APPR2") : QStringLiteral("JURU");
    b.firstNo = transfers ? 0 : first;
    b.lastNo = transfers ? 0 : first + rows - 1;
    b.time = QStringLiteral("103000");
    b.date = Date;
    b.rowCount = rows;
    return b;
}

void answerBatch(benchmark::State &state, bool mariaDb)
{
    const qint64 rows = state.range(0);
    const bool transfers = state.range(1) != 0;
    bench::DemoDatabase demo(mariaDb, QStringLiteral("bank"));
    const auto c = demo.database()->connect();
    qvx::BankSimulator::ensureTables(*c);
    qvx::BankSimulator bank(*c, [] { return QDateTime::currentDateTime(); });
    qint64 first = 1000000, answered = 0, nsecs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        insertRows(*c, transfers, first, rows);
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        answered += bank.answer(batchOf(transfers, first, rows)).rows;
        nsecs += timer.nsecsElapsed();
        // The next batch's rows beside these, answered, as a working day leaves them.
        first += rows;
    }
    if (answered != rows * qint64(state.iterations()))
        state.SkipWithError("the bank did not answer every row of the batch");
    state.SetItemsProcessed(answered);
    state.counters["us_per_row"] = answered > 0 ? double(nsecs) / 1000.0 / double(answered) : 0.0;
}

void registerAll(const char *name, bool mariaDb)
{
    benchmark::RegisterBenchmark(name, answerBatch, mariaDb)
        ->ArgsProduct({bench::Sizes({1000, 10000, 100000}), {0, 1}})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerAll("BM_BankAnswer/SQLite", false);
    if (!bench::mariaDbConnection().isEmpty())
        registerAll("BM_BankAnswer/MariaDB", true);
    else
        std::fputs("bench_bank_answer: BM_BankAnswer/MariaDB skipped: no MariaDB to measure "
                   "(set QVX_TEST_MARIADB=\"socket=...;user=...;database=...\")\n",
                   stderr);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
