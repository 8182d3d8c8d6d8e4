// The rooms every connection shares, at the server's default options: peers
// that read their answers slowly or leave their requests unfinished take
// their share and no more, and another client is served meanwhile. Each runs
// in a forked child, whose memory is measured.

#include "backend/ServerContext.h"
#include "backend/SharedPool.h"
#include "support/PeakMemory.h"
#include "support/TestServer.h"
#include "tests/backend/raw_connection.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

using qvx::test::TestServer;
using namespace qvx::testing;

namespace {

// `rows` rows of 100,000 characters: about `rows` / 10 MB.
QString rowsOf100kB(int rows)
{
    return QStringLiteral("with recursive s(n) as (select 1 union all select n + 1 from s where n < %1) "
                          "select hex(zeroblob(50000)) as x from s")
        .arg(rows);
}

// Asks for one answer on an opened connection and reads it, dropping it as
// it comes: its length when it came whole and "ok", else -1 (*error: the
// head of what came).
qint64 askWhole(int fd, int id, const QString &sql, QByteArray *error)
{
    QByteArray head;
    const qint64 length =
        sendAll(fd, request(id, QStringLiteral("cms_select1"), sql)) ? readAnswerDropping(fd, &head) : -1;
    if (length > 0 && head.contains("\"ok\":true"))
        return length;
    *error = head.isEmpty() ? QByteArray("no answer") : head.left(200);
    return -1;
}

int openedSocket(quint16 port, int receiveBuffer = 0)
{
    const int fd = rawSocketTo(port, receiveBuffer);
    if (fd >= 0 && !sendAndReadAnswer(fd, openRequest()).contains("true")) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sleeps `ms` in steps, or less once `stop` is set.
void napUnless(const std::atomic<bool> &stop, int ms)
{
    for (int slept = 0; slept < ms && !stop; slept += 50)
        QThread::msleep(50);
}

} // namespace

// Slow readers: peers leave answers of 456, 36 and 36 MB unread (what once
// took the whole room above the floors), and five more of 36 MB, each
// reading 64 KiB every 2 s; one more leaves 100 MB unread and sends further
// requests. Beside them, another client's 56 MB result inquiry and a 5 MB
// answer, and a new client's select, are served every round; the one past
// --max-queued-bytes is closed at once. Before them an idle server answers
// 480 MB, under the 512 MiB a client reads (it was refused as busy).
TEST(RoomsAtTheDefaults, SlowReadersHoldNoOtherClientOut)
{
    const testing_support::PeakMemory peak = testing_support::MeasurePeakMemory(
        [] {
            mallopt(M_ARENA_MAX, 4);
            TestServer server;
            const qvx::SharedPool &room = server.context().answerRoom();
            const int victim = openedSocket(server.port());
            if (victim < 0)
                return 1;
            QByteArray error;
            QElapsedTimer clock;
            clock.start();
            if (askWhole(victim, 1, rowsOf100kB(4800), &error) < 480000000) {
                std::fprintf(stderr, "480 MB on an idle server: %s\n", error.constData());
                return 2;
            }
            std::fprintf(stderr, "480 MB answered on an idle server in %lld ms\n", clock.elapsed());

            std::atomic<bool> stop{false};
            std::vector<std::thread> peers;
            std::mutex mutex;
            std::vector<int> fds;
            const auto trickle = [&](int rows) {
                const int fd = openedSocket(server.port(), 32 * 1024);
                if (fd < 0)
                    return;
                {
                    std::lock_guard lock(mutex);
                    fds.push_back(fd);
                }
                sendAll(fd, request(1, QStringLiteral("cms_select1"), rowsOf100kB(rows)));
                char chunk[64 * 1024];
                while (!stop) {
                    napUnless(stop, 2000);
                    ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
                }
            };
            for (const int rows : {4560, 360, 360, 360, 360, 360, 360, 360})
                peers.emplace_back(trickle, rows);
            // 100 MB left unread, two more requests behind it.
            std::atomic<qint64> pastQueuedGot{-1}, pastQueuedEndedMs{-1};
            peers.emplace_back([&] {
                const int fd = openedSocket(server.port(), 32 * 1024);
                if (fd < 0)
                    return;
                QElapsedTimer since;
                since.start();
                sendAll(fd, request(1, QStringLiteral("cms_select1"), rowsOf100kB(1000))
                                + request(2, QStringLiteral("cms_select1"), QStringLiteral("select 1"))
                                + request(3, QStringLiteral("cms_select1"), QStringLiteral("select 2")));
                QThread::msleep(3000); // it reads nothing for a while
                qint64 got = 0;
                char chunk[64 * 1024];
                for (ssize_t n = 1; n > 0 && since.elapsed() < 30000;) {
                    n = ::recv(fd, chunk, sizeof chunk, 0);
                    got += qMax<ssize_t>(n, 0);
                }
                pastQueuedEndedMs = since.elapsed();
                pastQueuedGot = got;
                ::close(fd);
            });
            // The peers' answers are made and wait unread.
            QDeadlineTimer held(60000);
            while (room.heldAboveFloors() < (560LL << 20) && !held.hasExpired())
                QThread::msleep(20);
            const qint64 heldByPeers = room.heldAboveFloors();

            int failed = 0;
            QByteArray firstFailure;
            constexpr int Rounds = 3;
            for (int round = 0; round < Rounds; ++round) {
                QByteArray why;
                bool served = askWhole(victim, 10 + round, rowsOf100kB(560), &why) > 56000000
                    && askWhole(victim, 20 + round, rowsOf100kB(50), &why) > 5000000;
                if (served) {
                    const int other = openedSocket(server.port());
                    served = other >= 0 && askWhole(other, 1, QStringLiteral("select 1 as one"), &why) > 0;
                    if (other >= 0)
                        ::close(other);
                }
                if (!served && failed++ == 0)
                    firstFailure = why;
            }
            const qint64 mostHeld = qMax(heldByPeers, room.heldAboveFloors());
            stop = true;
            for (auto &t : peers)
                t.join();
            for (const int fd : fds)
                ::close(fd);
            ::close(victim);
            std::fprintf(stderr,
                         "peers held %lld MB of answers above the floors (room above them %lld MB, a connection's "
                         "ceiling %lld MB); %d of %d rounds failed%s%s; the peer past --max-queued-bytes got %lld "
                         "bytes and its end after %lld ms\n",
                         heldByPeers / 1000000, room.sharedRoom() / 1000000, room.limits().ceiling / 1000000,
                         failed, Rounds, failed ? ", first: " : "", firstFailure.constData(),
                         qint64(pastQueuedGot), qint64(pastQueuedEndedMs));
            if (heldByPeers < (560LL << 20) || mostHeld > room.sharedRoom())
                return 3;
            if (failed > 0)
                return 10 + failed;
            // Closed as soon as its further requests were seen, not at the
            // send time-out: what the network's buffers held, then the end.
            if (pastQueuedGot < 0 || pastQueuedGot >= 100000000 || pastQueuedEndedMs > 20000)
                return 4;
            return 0;
        },
        8LL << 30);
    ASSERT_TRUE(peak.ended) << "signal " << peak.signal;
    EXPECT_EQ(peak.result, 0);
    std::fprintf(stderr, "the test's memory (server and clients) grew by %lld MiB\n", peak.growth >> 20);
    // The peers' 0.8 GB and the answers served beside them, with what the
    // clients of this process read; never the whole room of 2 GiB.
    EXPECT_LT(peak.growth, 1800LL << 20);
}

// Requests left unfinished: 16 peers each send all but 8 bytes of a 16 MiB
// request and never finish it (together all but 128 bytes of the 256 MiB
// room: first come, they refused and closed every other client until the
// partial-request limit). Each connection keeps its floor: a client
// connected before and new clients are served; the peers past the room
// above the floors are refused.
TEST(RoomsAtTheDefaults, RequestsLeftUnfinishedKeepNoOtherClientOut)
{
    const testing_support::PeakMemory peak = testing_support::MeasurePeakMemory(
        [] {
            TestServer server;
            auto connected = server.newClient();
            if (connected->select(QStringLiteral("select 1 as one")).valueInt(0, QStringLiteral("one")) != 1)
                return 1;
            constexpr int Peers = 16;
            QByteArray part(4, '\0');
            qToBigEndian<quint32>(16u * 1024 * 1024, part.data());
            part += QByteArray(16 * 1024 * 1024 - 8, ' ');
            std::vector<int> fds(Peers, -1);
            std::vector<std::thread> peers;
            for (int i = 0; i < Peers; ++i) {
                peers.emplace_back([&, i] {
                    fds[i] = openedSocket(server.port());
                    if (fds[i] >= 0)
                        sendAll(fds[i], part);
                });
            }
            for (auto &t : peers)
                t.join();
            // What the peers sent has been read.
            qint64 last = -1;
            for (QDeadlineTimer settled(10000); !settled.hasExpired() && last != server.context().bufferedBytes();) {
                last = server.context().bufferedBytes();
                QThread::msleep(200);
            }
            int refused = 0;
            for (const int fd : fds) {
                const timeval briefly{0, 200 * 1000};
                ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &briefly, sizeof briefly);
                char c = 0;
                if (fd < 0 || ::recv(fd, &c, 1, MSG_PEEK) > 0)
                    ++refused;
            }
            int failed = 0;
            QString firstFailure;
            constexpr int Rounds = 5;
            for (int round = 0; round < Rounds; ++round) {
                try {
                    if (connected->select(QStringLiteral("select count(*) as n from bank")).valueInt(0, QStringLiteral("n")) <= 0
                        || server.newClient()->select(QStringLiteral("select 1 as one")).valueInt(0, QStringLiteral("one")) != 1)
                        throw qvx::AppServerError(qvx::AppServerError::Kind::Server, QStringLiteral("wrong answer"));
                } catch (const qvx::AppServerError &e) {
                    if (failed++ == 0)
                        firstFailure = e.message();
                }
            }
            const qint64 buffered = server.context().bufferedBytes();
            for (const int fd : fds)
                if (fd >= 0)
                    ::close(fd);
            std::fprintf(stderr,
                         "%d peers left 16 MiB requests unfinished, %d of them refused; the server held %lld MiB "
                         "of requests; %d of %d rounds of other clients failed%s%s\n",
                         Peers, refused, buffered >> 20, failed, Rounds, failed ? ", first: " : "",
                         qPrintable(firstFailure));
            if (failed > 0)
                return 10 + failed;
            if (refused == 0 || refused == Peers)
                return 2;
            if (buffered > server.context().options().maxBufferedBytes)
                return 3;
            return 0;
        },
        4LL << 30);
    ASSERT_TRUE(peak.ended) << "signal " << peak.signal;
    EXPECT_EQ(peak.result, 0);
    std::fprintf(stderr, "the test's memory (server and clients) grew by %lld MiB\n", peak.growth >> 20);
    EXPECT_LT(peak.growth, 600LL << 20);
}
