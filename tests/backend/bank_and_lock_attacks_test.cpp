// A careless or hostile peer against the server at its default options, each
// attack in a forked child (its memory measured there): a peer registering
// batches the bank can never answer, a bank failing for a passing reason
// under a backlog, a peer keeping a write transaction busy. Meanwhile another
// client is served, and what the server holds stays bounded.

#include "backend/BatchRegistry.h"
#include "backend/ServerContext.h"
#include "support/PeakMemory.h"
#include "tests/backend/request_tables.h"
#include "tests/support/TestServer.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>

using qvx::AppServerError;
using qvx::TcpAppServer;
using qvx::test::TestServer;

namespace {

// A balance request of the 국민은행 account numbered n (a text: the
// column takes what a client writes), made by `user`.
QString balanceRequest(const QString &n, const QString &user)
{
    return qvx::testing::requestInsert(
        QStringLiteral("amt_search"),
        {{"SendDate", "20261213"}, {"SendTime", "101500"}, {"Service", "DY1"}, {"SeqNo", n}, {"SendID", "QVX0000001"},
         {"RecvID", "KBK0400"}, {"FirmID", "HB0401"}, {"BankID", "04"}, {"USERID", user}, {"SendFlag", "1"},
         {"BankNo", "123401234567"}, {"sr_flag", "1"}, {"up_gubuncode", "0600300"}});
}

int count(TestServer &server, const QString &where)
{
    return server.query(QStringLiteral("select count(*) as n from amt_search where ") + where)
        .valueInt(0, QStringLiteral("n"));
}

// Waits until the condition holds; false when it did not within the time.
bool eventually(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// Another user's balance request, committed and registered on a connection
// of its own: what it answered (1 taken), and its number.
int otherUsersBatch(TestServer &server, const QString &user, QString *number)
{
    auto other = server.newClient();
    const qint64 base = other->maxSeqNo(1);
    *number = QString::number(base + 1);
    other->execute(balanceRequest(*number, user));
    other->execute(QStringLiteral("commit"));
    return other->sendDesc(QStringLiteral("0600300"), user, *number, *number, QStringLiteral("000000"));
}

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The child ran every check (its code names the first that failed, its
// output says more) and grew by less than 128 MiB.
void expectServedWithinBounds(const testing_support::PeakMemory &peak)
{
    ::testing::Test::RecordProperty("growth_kib", std::to_string(peak.growth / 1024));
    ASSERT_TRUE(peak.ended) << "signal " << peak.signal;
    EXPECT_EQ(peak.result, 0);
    EXPECT_LT(peak.growth, 128LL << 20);
}

#define CHILD_CHECK(condition, code)                                                                                   \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "child: %s failed\n", #condition);                                                    \
            return code;                                                                                               \
        }                                                                                                              \
    } while (0)

} // namespace

// One peer registers 300 batches the bank can never answer (a row numbered
// x.5 in each range). It gets no more than its share of the bank's places,
// another user's batch is taken and answered meanwhile, every batch of the
// attack ends as send errors and leaves no registration behind.
TEST(PeerAttacks, BatchesTheBankCanNeverAnswerEndAndLeaveOthersTheirPlaces)
{
    const testing_support::PeakMemory peak = testing_support::MeasurePeakMemory([]() -> int {
        TestServer::Config config;
        config.bank = true;
        TestServer server(config);
        constexpr int Batches = 300; // beyond one user's share of the default 1,000 places
        auto peer = server.newClient();
        const qint64 base = peer->maxSeqNo(2 * Batches);
        for (int i = 0; i < Batches; ++i)
            peer->execute(balanceRequest(QStringLiteral("%1.5").arg(base + 2 * i + 1), QStringLiteral("MAKER")));
        peer->execute(QStringLiteral("commit"));
        int taken = 0;
        for (int i = 0; i < Batches; ++i)
            if (peer->sendDesc(QStringLiteral("0600300"), QStringLiteral("MAKER"), QString::number(base + 2 * i + 1),
                               QString::number(base + 2 * i + 2), QStringLiteral("000000"))
                == 1)
                ++taken;
        std::fprintf(stderr, "child: the peer's batches taken: %d of %d\n", taken, Batches);
        CHILD_CHECK(taken > 0 && taken < Batches, 1);

        QElapsedTimer served;
        served.start();
        QString number;
        CHILD_CHECK(otherUsersBatch(server, QStringLiteral("JURU"), &number) == 1, 2);
        CHILD_CHECK(eventually([&] { return count(server, QStringLiteral("sr_flag = '4' and seqno = ") + number) == 1; },
                               30000),
                    3);
        std::fprintf(stderr, "child: another user's batch answered after %lld ms\n", served.elapsed());

        CHILD_CHECK(eventually([&] { return count(server, QStringLiteral("userid = 'MAKER' and sr_flag = '3'")) == taken; },
                               60000),
                    4);
        CHILD_CHECK(eventually([&] { return server.context().batchRegistry().pending().isEmpty(); }, 10000), 5);
        return 0;
    });
    expectServedWithinBounds(peak);
}

// One connection registers 500 batches, each under a made-up user id. The
// bank's places are counted to the connection: it gets no more than its
// share, and another clerk's batches are each taken and answered.
TEST(PeerAttacks, RegistrationsUnderMadeUpNamesLeaveOtherClerksTheirPlaces)
{
    const testing_support::PeakMemory peak = testing_support::MeasurePeakMemory([]() -> int {
        TestServer::Config config;
        config.bank = true;
        TestServer server(config);
        constexpr int Names = 500, Others = 20;
        auto peer = server.newClient();
        const qint64 base = peer->maxSeqNo(Names);
        for (int i = 1; i <= Names; ++i)
            peer->execute(balanceRequest(QString::number(base + i), QStringLiteral("NAME%1").arg(i)));
        peer->execute(QStringLiteral("commit"));
        int taken = 0;
        for (int i = 1; i <= Names; ++i)
            if (peer->sendDesc(QStringLiteral("0600300"), QStringLiteral("NAME%1").arg(i), QString::number(base + i),
                               QString::number(base + i), QStringLiteral("000000"))
                == 1)
                ++taken;
        int othersTaken = 0;
        QStringList numbers;
        for (int i = 0; i < Others; ++i) {
            QString number;
            if (otherUsersBatch(server, QStringLiteral("JURU"), &number) == 1)
                ++othersTaken;
            numbers << number;
        }
        std::fprintf(stderr, "child: the peer's batches taken: %d of %d; another clerk's: %d of %d\n", taken, Names,
                     othersTaken, Others);
        CHILD_CHECK(taken > 0 && taken <= 252, 1); // one connection's share of the default 1,000 places
        CHILD_CHECK(othersTaken == Others, 2);
        CHILD_CHECK(eventually([&] {
                        return count(server, QStringLiteral("sr_flag = '4' and seqno in (%1)").arg(numbers.join(','))) == Others;
                    },
                               30000),
                    3);
        return 0;
    });
    expectServedWithinBounds(peak);
}

// The bank's answers fail for a reason that touches every batch (here the
// write lock, held outside the server) under a backlog of 200 batches: they
// are tried again without burning a core, another client is served, and
// once the lock is given back every batch is answered.
TEST(PeerAttacks, ABacklogTheBankCannotAnswerForNowCostsLittle)
{
    const testing_support::PeakMemory peak = testing_support::MeasurePeakMemory([]() -> int {
        TestServer::Config config;
        config.bank = true;
        TestServer server(config);
        constexpr int Batches = 200;
        auto peer = server.newClient();
        const qint64 base = peer->maxSeqNo(Batches);
        for (int i = 1; i <= Batches; ++i)
            peer->execute(balanceRequest(QString::number(base + i), QStringLiteral("APPR2")));
        peer->execute(QStringLiteral("commit"));
        server.db().begin();
        server.exec(QStringLiteral("update bank set bankname = bankname"));
        for (int i = 1; i <= Batches; ++i)
            CHILD_CHECK(peer->sendDesc(QStringLiteral("0600300"), QStringLiteral("APPR2"), QString::number(base + i),
                                       QString::number(base + i), QStringLiteral("000000"))
                            == 1,
                        1);
        const double before = cpuSeconds();
        QThread::msleep(3000);
        const double spent = cpuSeconds() - before;
        std::fprintf(stderr, "child: %.3f s of CPU in 3 s of failing answers\n", spent);
        CHILD_CHECK(spent < 0.75, 3);
        CHILD_CHECK(server.newClient()->select(QStringLiteral("select 7 as n")).value(0, 0) == QLatin1String("7"), 4);
        CHILD_CHECK(count(server, QStringLiteral("userid = 'APPR2' and sr_flag = '4'")) == 0, 2);

        server.db().rollback();
        CHILD_CHECK(eventually([&] { return count(server, QStringLiteral("userid = 'APPR2' and sr_flag = '4'")) == Batches; },
                               60000),
                    5);
        return 0;
    });
    expectServedWithinBounds(peak);
}

// One user's answers are refused for good (a trigger: a failure of that
// user's batches alone). Another user's 30 batches are answered meanwhile;
// the refused batch is tried a few times on its own, then ends as send
// errors, said in one line.
TEST(PeerAttacks, ABatchWhoseAnswerFailsForGoodHoldsNoOtherBatch)
{
    const testing_support::PeakMemory peak = testing_support::MeasurePeakMemory([]() -> int {
        TestServer::Config config;
        config.bank = true;
        TestServer server(config);
        server.exec(QStringLiteral("create trigger qvx_refuse_answer before update of sr_flag on amt_search when "
                                   "new.sr_flag = '4' and new.userid = 'MAKER' begin select raise(abort, 'the test "
                                   "refuses the answer'); end"));
        ::testing::internal::CaptureStderr();
        QElapsedTimer served;
        served.start();
        QString refused;
        CHILD_CHECK(otherUsersBatch(server, QStringLiteral("MAKER"), &refused) == 1, 1);
        constexpr int Batches = 30;
        auto other = server.newClient();
        const qint64 base = other->maxSeqNo(Batches);
        for (int i = 1; i <= Batches; ++i)
            other->execute(balanceRequest(QString::number(base + i), QStringLiteral("JURU")));
        other->execute(QStringLiteral("commit"));
        for (int i = 1; i <= Batches; ++i)
            CHILD_CHECK(other->sendDesc(QStringLiteral("0600300"), QStringLiteral("JURU"), QString::number(base + i),
                                        QString::number(base + i), QStringLiteral("000000"))
                            == 1,
                        2);
        const bool answered = eventually(
            [&] { return count(server, QStringLiteral("userid = 'JURU' and sr_flag = '4'")) == Batches; }, 60000);
        const qint64 answeredMs = served.elapsed();
        const bool ended = eventually(
            [&] { return count(server, QStringLiteral("sr_flag = '3' and seqno = ") + refused) == 1; }, 60000);
        const bool forgotten = eventually([&] { return server.context().batchRegistry().pending().isEmpty(); }, 10000);
        const QString log = QString::fromStdString(::testing::internal::GetCapturedStderr());
        std::fprintf(stderr, "%s", qPrintable(log));
        std::fprintf(stderr, "child: the other user's %d batches answered after %lld ms\n", Batches, answeredMs);
        CHILD_CHECK(answered, 3);
        CHILD_CHECK(ended && forgotten, 4);
        CHILD_CHECK(log.count(QStringLiteral("can never be answered")) == 1, 5);
        CHILD_CHECK(log.count(QStringLiteral("QVXServer bank:")) == 1, 6);
        return 0;
    });
    expectServedWithinBounds(peak);
}

// A peer opens a write transaction and keeps it busy (a select every 100
// ms, never idle). At the default options but for the transaction's whole
// life, scaled from 10 minutes to 3 s: the transaction is rolled back at its
// bound, and another client's numbers, commit and registration go through
// once it is; the batch is answered.
TEST(PeerAttacks, AWriteTransactionKeptBusyEndsAtItsLifeAndOthersGoOn)
{
    const testing_support::PeakMemory peak = testing_support::MeasurePeakMemory([]() -> int {
        TestServer server(TestServer::Config{
            .adjust = [](qvx::ServerOptions &o) { o.transactionMaxLifeMs = 3000; }, .bank = true});
        std::atomic<bool> refused{false};
        std::atomic<qint64> heldMs{0};
        std::thread peer([&] {
            auto c = server.newClient();
            c->execute(QStringLiteral("update bank set bankname = bankname"));
            QElapsedTimer open;
            open.start();
            try {
                while (open.elapsed() < 20000) {
                    c->select(QStringLiteral("select 1 as n"));
                    QThread::msleep(100);
                }
            } catch (const AppServerError &e) {
                refused = e.message().contains(QStringLiteral("rolled back"));
            }
            heldMs = open.elapsed();
        });
        QThread::msleep(300);
        QElapsedTimer served;
        served.start();
        auto other = server.newClient();
        qint64 base = -1;
        while (base < 0 && served.elapsed() < 15000)
            base = other->maxSeqNo(1);
        int sent = 0;
        QString number;
        try {
            number = QString::number(base + 1);
            other->execute(balanceRequest(number, QStringLiteral("JURU")));
            other->execute(QStringLiteral("commit"));
            sent = other->sendDesc(QStringLiteral("0600300"), QStringLiteral("JURU"), number, number,
                                   QStringLiteral("000000"));
        } catch (const AppServerError &e) {
            std::fprintf(stderr, "child: %s\n", qPrintable(e.message()));
        }
        const qint64 servedMs = served.elapsed();
        peer.join();
        std::fprintf(stderr, "child: the busy transaction lasted %lld ms; the other client was served in %lld ms\n",
                     qint64(heldMs), servedMs);
        CHILD_CHECK(refused, 1);
        CHILD_CHECK(heldMs >= 2700 && heldMs < 10000, 2); // a coarse timer may fire 5% early
        CHILD_CHECK(base >= 0 && sent == 1, 3);
        CHILD_CHECK(servedMs < 10000, 4);
        CHILD_CHECK(eventually([&] { return count(server, QStringLiteral("sr_flag = '4' and seqno = ") + number) == 1; },
                               15000),
                    5);
        return 0;
    });
    expectServedWithinBounds(peak);
}
