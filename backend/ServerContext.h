#pragma once

#include "backend/BatchRegistry.h"
#include "backend/BatchSink.h"
#include "backend/Database.h"
#include "backend/ServerOptions.h"
#include "backend/SharedPool.h"

#include <QDateTime>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace qvx {

// What every client connection of the application server shares: the
// options, the database, the message-number lock, the batch hook and the
// clock. Thread-safe.
class ServerContext
{
public:
    ServerContext(ServerOptions options, std::shared_ptr<Database> database);

    const ServerOptions &options() const { return m_options; }
    Database &database() const { return *m_database; }
    std::shared_ptr<Database> sharedDatabase() const { return m_database; }

    // The registrations cms_senddesc stored and the bank has not answered.
    BatchRegistry &batchRegistry() const { return *m_registry; }
    std::shared_ptr<BatchRegistry> sharedBatchRegistry() const { return m_registry; }

    // The hook that takes registered batches (default: NullBatchSink).
    void setBatchSink(std::shared_ptr<BatchSink> sink);
    std::shared_ptr<BatchSink> batchSink() const;

    // The server's clock (default: the computer's); tests may replace it.
    void setClock(std::function<QDateTime()> clock);
    QDateTime now() const;

    // Shutting down: every statement running or waiting for a lock stops,
    // and requests are answered without being run.
    void requestStop() { m_stopping = true; }
    bool stopping() const { return m_stopping; }

    // Room for the requests still arriving or being run on all connections
    // (options().maxBufferedBytes in all): each connection holds its
    // unfinished request's bytes and, while a request is parsed and run,
    // ParsedCostPerByte times its length more. Each has a floor of it
    // whatever the others hold: InputFloorBytes, or less where the floors of
    // options().maxConnections would take more than half the room, never
    // less than LeastInputFloorBytes (an ordinary request, parsed: a smaller
    // room is refused at start).
    static constexpr qint64 InputFloorBytes = 256 * 1024;
    static constexpr qint64 LeastInputFloorBytes = 16 * 1024;
    static qint64 leastBufferedBytes(int maxConnections) { return 2 * LeastInputFloorBytes * qMax(1, maxConnections); }
    static constexpr qint64 ParsedCostPerByte = 3;
    static SharedPool::Limits inputRoomLimits(const ServerOptions &options);
    // Counts n more bytes of requests to the connection: None when they fit.
    SharedPool::Refusal reserveInput(SharedPool::Holder &holder, qint64 n);
    void releaseInput(SharedPool::Holder &holder, qint64 n);
    SharedPool &inputRoom() { return m_inputRoom; }
    // What the connections hold of it together.
    qint64 bufferedBytes() const { return m_bufferedBytes; }

    // Room for the answers of all connections, being made or waiting to be
    // read (options().maxAnswerBytes in all): each connection holds what its
    // answers really take and gives it back as they are written, and has a
    // floor of it whatever the others hold: AnswerFloorBytes, or less where
    // the floors of options().maxConnections would take more than half the
    // room, never less than LeastAnswerFloorBytes (the first buffer of an
    // answer: a smaller room is refused at start). Above its floor one
    // connection holds at most the longest answer a client reads, and never
    // more than half the room the floors leave.
    static constexpr qint64 AnswerFloorBytes = 2LL * 1024 * 1024;
    static constexpr qint64 LeastAnswerFloorBytes = 64 * 1024;
    static SharedPool::Limits answerRoomLimits(const ServerOptions &options);
    // The least options().maxAnswerBytes that gives `maxConnections` their
    // least floors in half of it.
    static qint64 leastAnswerBytes(int maxConnections) { return 2 * LeastAnswerFloorBytes * qMax(1, maxConnections); }
    SharedPool &answerRoom() { return m_answerRoom; }
    // Unread answers past which a connection's further requests wait: its
    // floor (cut where many connections share a small room), at least 64 KiB.
    qint64 readPauseBytes() const { return qMax<qint64>(64 * 1024, m_answerRoom.limits().floor); }

    // max_seqno: reserves n numbers in a short transaction of its own on its
    // own connection. Returns the base, -1 when the lock could not be had in
    // options().seqLockTimeoutMs, -2 on a database error.
    qint64 reserveSeqNo(int n);

private:
    ServerOptions m_options;
    std::shared_ptr<Database> m_database;
    std::shared_ptr<BatchRegistry> m_registry;
    mutable std::mutex m_mutex; // sink and clock
    std::shared_ptr<BatchSink> m_sink;
    std::function<QDateTime()> m_clock;

    std::atomic<bool> m_stopping{false};
    std::atomic<qint64> m_bufferedBytes{0};
    SharedPool m_inputRoom;
    SharedPool m_answerRoom;

    std::timed_mutex m_seqMutex;
    std::unique_ptr<DbConnection> m_seqConnection; // guarded by m_seqMutex
};

} // namespace qvx
