// One client's statements cannot take the database's memory the others need:
// a peer opening connection after connection, each holding large values in
// a long statement, stops at its share and at what clients together may
// hold, while a client logged in before goes on, a new one opens, and the
// server's own work (message numbers, registrations) runs.

#include "backend/ServerContext.h"
#include "backend/SqliteDatabase.h"
#include "backend/SqliteMemory.h"
#include "platform/AppServer.h"
#include "support/PeakMemory.h"
#include "support/TestServer.h"

#include <QDeadlineTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <malloc.h>

#include <atomic>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

using qvx::AppServerError;
using qvx::test::TestServer;

namespace {

// `columns` texts of 120,000 characters held while a count runs to the
// statement's time limit.
QString holdingStatement(int columns)
{
    QStringList values;
    for (int i = 0; i < columns; ++i)
        values << QStringLiteral("hex(zeroblob(60000)) as c%1").arg(i);
    return QStringLiteral("select %1, (with recursive s(n) as (select 1 union all select n + 1 from s "
                          "where n < 2000000000) select count(*) from s) as n")
        .arg(values.join(QStringLiteral(", ")));
}

// Every kind of call of a client's round, each of them answered; the first
// failure otherwise.
QString clientRound(qvx::TcpAppServer &app, int round)
{
    try {
        if (app.select(QStringLiteral("select count(*) as n from bank")).valueInt(0, QStringLiteral("n")) <= 0)
            return QStringLiteral("select found nothing");
        const int base = app.maxSeqNo(1);
        if (base < 0)
            return QStringLiteral("max_seqno answered %1").arg(base);
        // Values past the engine's small blocks, as a request row's are.
        app.execute(QStringLiteral("insert into error (bankid, errcode, errcontents) values ('ZZ', 'M%1', '%2')")
                        .arg(round)
                        .arg(QString(3000, QLatin1Char('r'))));
        if (app.select(QStringLiteral("select errcode, errcontents || errcode as t from error order by t desc"))
                .isEmpty())
            return QStringLiteral("select found nothing");
        app.execute(QStringLiteral("insert into amt_search (SendDate, SeqNo, BankID, USERID, sr_flag) values "
                                   "('20260101', %1, '04', 'MAKER', '1')")
                        .arg(base + 1));
        app.execute(QStringLiteral("commit"));
        const QString no = QString::number(base + 1);
        const int sent = app.sendDesc(QStringLiteral("0600300"), QStringLiteral("MAKER"), no, no,
                                      QStringLiteral("000000"));
        if (sent != 1)
            return QStringLiteral("cms_senddesc answered %1").arg(sent);
    } catch (const AppServerError &e) {
        return e.message();
    }
    return QString();
}

// The server at the default options but for the bank, which answers at once.
// Its clients all come from loopback here, an office's from machines of
// their own: no share per address.
TestServer::Config officeOnLoopback()
{
    return TestServer::Config{true,
                              [](qvx::ServerOptions &o) {
                                  o.bankDelayMs = 0;
                                  o.maxConnectionsPerAddress = 0;
                              },
                              true, true, nullptr};
}

} // namespace

// The peer of the attack opens connection after connection, each holding
// large values (12 MB or more, past what the shared room leaves) or small ones (the
// many that drained the old first-come room kept for small connections),
// while a client logged in before and a fresh one each round are served at
// the default options: every connection's floor is its own.

TEST(EngineMemory, APeerHoldingLargeValuesOnManyConnectionsLeavesTheOthersTheirMemory)
{
    // Enough large holders to take what the clients may hold but a small
    // room, and enough small ones (1.6 MB each) to drain such a room, as
    // about 40 drained the one kept for small connections before; each
    // runs a statement that counts, so the rounds are few.
    constexpr int Large = 8;
    constexpr int Small = 40;
    constexpr int Rounds = 10;
    const qvx::sqlitememory::Limits limits = qvx::sqlitememory::limitsFor(qvx::ServerOptions().maxConnections);
    const testing_support::PeakMemory peak = testing_support::MeasurePeakMemory(
        [&] {
            // Threads of their own for 100 connections: few arenas of the
            // allocator, each of which reserves its own address space.
            mallopt(M_ARENA_MAX, 4);
            TestServer server(officeOnLoopback());
            // Logged in before the attack, and served once.
            auto victim = server.newClient();
            if (!clientRound(*victim, 0).isEmpty())
                return 1;
            // One statement stops at its connection's ceiling.
            try {
                server.newClient()->select(holdingStatement(400));
                return 2;
            } catch (const AppServerError &e) {
                if (!e.message().contains(QLatin1String("more memory than one connection may use")))
                    return 2;
            }
            std::vector<std::thread> threads;
            std::atomic<bool> stop{false};
            std::atomic<int> poolFull{0};
            std::mutex mutex;
            QStringList attackerErrors;
            for (int i = 0; i < Large + Small; ++i) {
                // Again and again, on a new connection each time, until the
                // rounds are done.
                threads.emplace_back([&, i] {
                    while (!stop) {
                        try {
                            server.newClient()->select(holdingStatement(i < Large ? 100 : 20));
                        } catch (const AppServerError &e) {
                            if (e.message().contains(QLatin1String("Server busy: the statements of other connections")))
                                ++poolFull;
                            std::lock_guard lock(mutex);
                            attackerErrors << e.message();
                        }
                    }
                });
            }
            // The attack takes what it can, and holds it.
            QDeadlineTimer filled(10000);
            qint64 most = 0;
            while (poolFull == 0 && !filled.hasExpired())
                QThread::msleep(5);
            QThread::msleep(3000);
            int failed = 0;
            QString firstFailure;
            for (int round = 1; round <= Rounds; ++round) {
                most = qMax<qint64>(most, sqlite3_memory_used());
                QString failure = clientRound(*victim, round);
                if (failure.isEmpty()) {
                    // A new client opens and is served too.
                    try {
                        auto late = server.newClient();
                        if (late->select(QStringLiteral("select 1 as one")).valueInt(0, QStringLiteral("one")) != 1)
                            failure = QStringLiteral("the new client's select");
                    } catch (const AppServerError &e) {
                        failure = e.message();
                    }
                }
                if (!failure.isEmpty() && failed++ == 0)
                    firstFailure = failure;
            }
            // The bank answers the batches meanwhile.
            QDeadlineTimer answering(5000);
            int answered = 0;
            while (failed == 0 && answered < Rounds && !answering.hasExpired()) {
                try {
                    answered = victim->select(QStringLiteral("select count(*) as n from amt_search where "
                                                             "SendDate = '20260101' and sr_flag = '4'"))
                                   .valueInt(0, QStringLiteral("n"));
                } catch (const AppServerError &e) {
                    firstFailure = e.message();
                    ++failed;
                }
                QThread::msleep(10);
            }
            if (answered < Rounds && failed++ == 0)
                firstFailure = QStringLiteral("%1 of %2 batches answered").arg(answered).arg(Rounds);
            const int refusedForThePool = poolFull;
            stop = true;
            for (auto &t : threads)
                t.join();
            std::fprintf(stderr, "%d attackers, %d of their statements refused for the shared room; engine at "
                                 "most %lld bytes; %d of %d rounds failed%s%s\n",
                         Large + Small, refusedForThePool, most, failed, Rounds, failed ? ", first: " : "",
                         qPrintable(firstFailure));
            if (refusedForThePool == 0)
                return 5; // the attack never took the shared room
            if (failed > 0)
                return 10 + failed;
            // No refusal shows where the server keeps its database.
            for (const QString &e : attackerErrors)
                if (e.contains(server.dir()))
                    return 3;
            return 0;
        },
        // Address space for the threads' stacks and the allocator's arenas;
        // what is measured is what the child holds.
        6LL << 30);
    ASSERT_TRUE(peak.ended) << "signal " << peak.signal;
    EXPECT_EQ(peak.result, 0);
    // The engine's limit with the allocator's room around blocks that the
    // attackers make and drop again and again; the answers are small.
    std::fprintf(stderr, "the server's memory grew by %lld MiB\n", peak.growth >> 20);
    EXPECT_LT(peak.growth, limits.hardLimit * 2);
}

// At the level of the engine's allocator, without the timing of running
// statements: connections that each take all they may (the first ones up to
// their ceiling, the later ones what is left) leave a connection logged in
// before, and a new one, their floors; together they stay within what
// clients may hold.
TEST(EngineMemory, EveryConnectionKeepsItsFloorWhileOthersTakeAllTheyMay)
{
    namespace memory = qvx::sqlitememory;
    qvx::SqliteDatabase(QStringLiteral(":memory:")).serveClients(qvx::ServerOptions().maxConnections);
    const memory::Limits limits = memory::current();
    struct Held
    {
        memory::Share *share;
        std::vector<void *> blocks;
    };
    const auto take = [](Held &h, qint64 bytes, int block) {
        const memory::Scope scope(h.share);
        qint64 got = 0;
        while (got < bytes) {
            void *p = sqlite3_malloc(block);
            if (!p)
                break;
            h.blocks.push_back(p);
            got += block;
        }
        return got;
    };
    const auto release = [](Held &h) {
        for (void *p : h.blocks)
            sqlite3_free(p);
        h.blocks.clear();
        memory::releaseShare(h.share);
    };
    Held victim{memory::newShare(), {}};
    std::vector<Held> attackers;
    qint64 taken = 0;
    for (int i = 0; i < limits.connections - 2; ++i) {
        attackers.push_back({memory::newShare(), {}});
        taken += take(attackers.back(), 64LL << 20, 256 * 1024);
    }
    EXPECT_LE(taken, limits.clients);
    EXPECT_GE(taken, limits.clients - limits.floor * 2 - (1 << 20));
    // What an ordinary statement takes, in the engine's small blocks.
    const qint64 ordinary = limits.floor - 64 * 1024;
    EXPECT_EQ(take(victim, ordinary, 4096), ordinary);
    Held fresh{memory::newShare(), {}};
    EXPECT_EQ(take(fresh, ordinary, 4096), ordinary);
    // Past its floor, a connection finds the room the others took.
    EXPECT_EQ(take(victim, 1 << 20, 4096) < (1 << 20), true);
    EXPECT_EQ(memory::takeRefusal(victim.share).left(12), QStringLiteral("Server busy:"));
    for (Held &h : attackers)
        release(h);
    release(victim);
    release(fresh);
}

// A statement whose literals alone pass a connection's ceiling while it is
// prepared (a program of about 125 steps) is refused for its memory, not
// as too many steps.
TEST(EngineMemory, AStatementPastTheCeilingWhilePreparedIsRefusedForItsMemory)
{
    QTemporaryDir dir;
    qvx::SqliteDatabase db(dir.filePath(QStringLiteral("m.sqlite")));
    const auto c = db.connectForClient();
    for (int literals : {100, 120}) {
        QStringList values;
        for (int i = 0; i < literals; ++i)
            values << QStringLiteral("'%1' as c%2").arg(QString(120000, QLatin1Char('a' + i % 26))).arg(i);
        try {
            c->query(QStringLiteral("select ") + values.join(QStringLiteral(", ")));
            ADD_FAILURE() << literals << " literals were run";
        } catch (const qvx::DbError &e) {
            EXPECT_TRUE(e.message().contains(QLatin1String("more memory than one connection may use")))
                << literals << ": " << e.message().toStdString();
        }
        EXPECT_EQ(c->query(QStringLiteral("select 7 as n")).value(0, 0), QStringLiteral("7"));
    }
}

// A client's two connections (its transaction's and the one that reads what
// others committed) are one holder of the engine's memory: as many clients
// as the server serves each open both.
TEST(EngineMemory, AClientsSecondConnectionHoldsWithinTheSameShare)
{
    QTemporaryDir dir;
    qvx::SqliteDatabase db(dir.filePath(QStringLiteral("m.sqlite")));
    db.serveClients(4);
    std::vector<std::unique_ptr<qvx::DbConnection>> connections;
    for (int i = 0; i < 4; ++i) {
        connections.push_back(db.connectForClient());
        connections.push_back(connections.back()->connectBeside());
        ASSERT_TRUE(connections.back());
        EXPECT_EQ(connections.back()->query(QStringLiteral("select 7 as n")).value(0, 0), QStringLiteral("7"));
    }
    connections.clear();
    db.serveClients(qvx::ServerOptions().maxConnections);
}

// A client connection that closes while another connection of the server
// stays open (the bank's, once it has answered) leaves blocks the engine
// frees only when that other connection lets go of the file (its handle,
// whose closing would drop the other's lock). The place goes back all the
// same: as many clients as the server serves open again, round after round,
// and what outlived them counts to the server's reserve until it is freed.
TEST(EngineMemory, AClosedConnectionGivesItsPlaceBackWhateverOfItOutlivesIt)
{
    namespace memory = qvx::sqlitememory;
    QTemporaryDir dir;
    qvx::SqliteDatabase db(dir.filePath(QStringLiteral("m.sqlite")));
    constexpr int Places = 4;
    db.serveClients(Places);
    auto bank = db.connect();
    bank->query(QStringLiteral("select count(*) from sqlite_master"));
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<qvx::DbConnection>> clients;
        try {
            for (int i = 0; i < Places; ++i) {
                clients.push_back(db.connectForClient());
                clients.push_back(clients.back()->connectBeside());
                EXPECT_EQ(clients.back()->query(QStringLiteral("select 7 as n")).value(0, 0), QStringLiteral("7"));
            }
        } catch (const qvx::DbError &e) {
            ADD_FAILURE() << "round " << round << ", client " << clients.size() / 2 + 1 << ": "
                          << e.message().toStdString();
        }
        clients.clear();
    }
    EXPECT_GT(memory::outlived(), 0) << "nothing outlived the closed connections: the case is not made";
    bank.reset();
    EXPECT_EQ(memory::outlived(), 0);
    db.serveClients(qvx::ServerOptions().maxConnections);
}

// An office at the default options whose clients end together (the end of
// the day, a network cut), again and again, while the bank's connection and
// one clerk stay: every time, as many new clients as the server serves are
// served, and the clerk goes on.
TEST(EngineMemory, AnOfficeWhoseClientsEndTogetherFindsEveryPlaceAgain)
{
    constexpr int Burst = 40;
    constexpr int Rounds = 3;
    const int places = qvx::ServerOptions().maxConnections;
    const testing_support::PeakMemory peak = testing_support::MeasurePeakMemory(
        [&] {
            // Threads of their own for every connection: few arenas.
            mallopt(M_ARENA_MAX, 4);
            TestServer server(officeOnLoopback());
            auto clerk = server.newClient();
            if (!clientRound(*clerk, 0).isEmpty())
                return 1;
            // The bank answers, and keeps its connection from then on.
            QDeadlineTimer answered(10000);
            while (server.query(QStringLiteral("select count(*) as n from amt_search where SendDate = '20260101' "
                                               "and sr_flag = '4'"))
                       .valueInt(0, QStringLiteral("n"))
                   < 1) {
                if (answered.hasExpired())
                    return 2;
                QThread::msleep(10);
            }
            QString failure;
            int served = 0;
            for (int round = 0; round < Rounds && failure.isEmpty(); ++round) {
                // A burst of clients that open, read and end at the same moment.
                std::latch ending(Burst);
                std::vector<std::thread> burst;
                for (int i = 0; i < Burst; ++i)
                    burst.emplace_back([&] {
                        try {
                            auto c = server.newClient();
                            c->select(QStringLiteral("select count(*) from bank"));
                            ending.arrive_and_wait();
                        } catch (const AppServerError &) {
                            ending.count_down();
                        }
                    });
                for (auto &t : burst)
                    t.join();
                // Every place but the clerk's, at once; a place the server
                // is still giving back may be a moment late.
                std::vector<std::unique_ptr<qvx::TcpAppServer>> clients;
                QDeadlineTimer deadline(15000);
                QString last;
                while (int(clients.size()) < places - 1 && !deadline.hasExpired()) {
                    try {
                        auto c = server.newClient();
                        if (c->select(QStringLiteral("select 1 as one")).valueInt(0, QStringLiteral("one")) == 1)
                            clients.push_back(std::move(c));
                    } catch (const AppServerError &e) {
                        last = e.message();
                        QThread::msleep(20);
                    }
                }
                served = int(clients.size());
                if (served < places - 1)
                    failure = QStringLiteral("round %1: %2 of %3 new clients served; %4")
                                  .arg(round + 1)
                                  .arg(served)
                                  .arg(places - 1)
                                  .arg(last);
                else if (const QString clerkFailure = clientRound(*clerk, round + 1); !clerkFailure.isEmpty())
                    failure = QStringLiteral("round %1: the clerk: %2").arg(round + 1).arg(clerkFailure);
                clients.clear(); // and these end together too
            }
            std::fprintf(stderr, "engine at %lld bytes, %lld of them outliving closed connections%s%s\n",
                         qint64(sqlite3_memory_used()), qvx::sqlitememory::outlived(),
                         failure.isEmpty() ? "" : "; ", qPrintable(failure));
            return failure.isEmpty() ? 0 : 3;
        },
        6LL << 30);
    ASSERT_TRUE(peak.ended) << "signal " << peak.signal;
    EXPECT_EQ(peak.result, 0);
    std::fprintf(stderr, "the server's memory grew by %lld MiB\n", peak.growth >> 20);
    EXPECT_LT(peak.growth, qvx::sqlitememory::limitsFor(places).hardLimit);
}

// The engine's limit, the connections' floors and their page caches fit
// together whatever --max-connections is.
TEST(EngineMemory, FloorsPageCachesAndTheEngineLimitFitTogether)
{
    for (int connections : {1, 16, 256, 1000, 100000}) {
        const qvx::sqlitememory::Limits l = qvx::sqlitememory::limitsFor(connections);
        EXPECT_GE(l.floor, qvx::sqlitememory::MinFloorBytes) << connections;
        EXPECT_LE(l.floor, qvx::sqlitememory::MaxFloorBytes) << connections;
        EXPECT_GE(l.clients - l.floor * connections, qvx::sqlitememory::SharedRoomBytes) << connections;
        EXPECT_EQ(l.hardLimit, l.clients + qvx::sqlitememory::ServerReserveBytes) << connections;
        EXPECT_GE(l.hardLimit, qvx::sqlitememory::BaseHardLimitBytes) << connections;
        EXPECT_LE(qint64(l.pageCacheKiB) * 1024, l.floor / 2) << connections;
    }
    EXPECT_EQ(qvx::sqlitememory::limitsFor(256).hardLimit, qvx::sqlitememory::BaseHardLimitBytes);
}
