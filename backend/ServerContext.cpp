#include "backend/ServerContext.h"

#include "backend/ClientSocket.h"
#include "platform/AppServer.h"
#include "platform/JsonWriter.h"
#include "platform/Clock.h"

namespace qvx {

BatchSink::~BatchSink() = default;

namespace {

// A floor for each of `holders` within half of `capacity`, at most `floor`;
// above it a holder takes at most `above`, and never more than half of what
// the floors leave, so no one holder's ceiling reaches the room the others
// share.
SharedPool::Limits floorsAndCeiling(qint64 capacity, int holders, qint64 floor, qint64 above)
{
    SharedPool::Limits l;
    l.capacity = capacity;
    l.maxHolders = qMax(1, holders);
    l.floor = qMin(floor, capacity / 2 / l.maxHolders);
    const qint64 shared = capacity - l.floor * l.maxHolders;
    l.ceiling = l.floor + qMin(above, shared / 2);
    return l;
}

} // namespace

// The longest answer's buffer (the writer grows it no further than that)
// beside the connection's floor of answers left unread.
SharedPool::Limits ServerContext::answerRoomLimits(const ServerOptions &options)
{
    static_assert(JsonWriter::QuarterGrowthLimit >= AppServer::MaxAnswerBytes);
    return floorsAndCeiling(options.maxAnswerBytes, options.maxConnections, AnswerFloorBytes,
                            JsonWriter::QuarterGrowthLimit);
}

// A request of the longest length being run (counted with its parsed
// cost) and the next read beside it.
SharedPool::Limits ServerContext::inputRoomLimits(const ServerOptions &options)
{
    const qint64 running = (qint64(options.maxRequestBytes) + 4) * (1 + ParsedCostPerByte);
    return floorsAndCeiling(options.maxBufferedBytes, options.maxConnections, InputFloorBytes,
                            running + ClientSocket::MaxReadBytes);
}

ServerContext::ServerContext(ServerOptions options, std::shared_ptr<Database> database)
    : m_options(std::move(options)), m_database(std::move(database)),
      m_registry(std::make_shared<BatchRegistry>(m_database)), m_sink(std::make_shared<NullBatchSink>()),
      m_inputRoom(inputRoomLimits(m_options)), m_answerRoom(answerRoomLimits(m_options))
{
    m_database->serveClients(m_options.maxConnections);
}

void ServerContext::setBatchSink(std::shared_ptr<BatchSink> sink)
{
    std::lock_guard lock(m_mutex);
    m_sink = sink ? std::move(sink) : std::make_shared<NullBatchSink>();
}

std::shared_ptr<BatchSink> ServerContext::batchSink() const
{
    std::lock_guard lock(m_mutex);
    return m_sink;
}

void ServerContext::setClock(std::function<QDateTime()> clock)
{
    std::lock_guard lock(m_mutex);
    m_clock = std::move(clock);
}

QDateTime ServerContext::now() const
{
    std::function<QDateTime()> clock;
    {
        std::lock_guard lock(m_mutex);
        clock = m_clock;
    }
    return clock ? clock() : Clock::now();
}

SharedPool::Refusal ServerContext::reserveInput(SharedPool::Holder &holder, qint64 n)
{
    const SharedPool::Refusal refusal = m_inputRoom.take(holder, n);
    if (refusal == SharedPool::None)
        m_bufferedBytes += n;
    return refusal;
}

void ServerContext::releaseInput(SharedPool::Holder &holder, qint64 n)
{
    // A connection that has left the room (closed while a request was run)
    // gave back all it held then.
    m_bufferedBytes -= n;
    m_inputRoom.give(holder, n);
}

qint64 ServerContext::reserveSeqNo(int n)
{
    std::unique_lock lock(m_seqMutex, std::defer_lock);
    if (!lock.try_lock_for(std::chrono::milliseconds(m_options.seqLockTimeoutMs)))
        return -1;
    try {
        if (!m_seqConnection) {
            m_seqConnection = m_database->connect();
            m_seqConnection->setBusyTimeout(m_options.seqLockTimeoutMs);
            m_seqConnection->setStatementGuard({m_options.statementTimeoutMs, [this] {
                                                    return m_stopping ? QStringLiteral("The server is shutting down")
                                                                      : QString();
                                                }});
        }
        DbConnection &c = *m_seqConnection;
        c.begin();
        c.exec(QStringLiteral("update srv_seqno set lastno = lastno + %1").arg(n));
        const ResultSet rs = c.query(QStringLiteral("select lastno from srv_seqno"));
        if (rs.recordCount() != 1) {
            c.rollback();
            return -2;
        }
        const qint64 last = rs.valueInt64(0, QStringLiteral("lastno"));
        c.commit();
        return last - n;
    } catch (const DbError &e) {
        try {
            if (m_seqConnection)
                m_seqConnection->rollback();
        } catch (const DbError &) {
            m_seqConnection.reset(); // start over with a fresh connection
        }
        return e.busy() ? -1 : -2;
    } catch (const std::exception &) {
        m_seqConnection.reset();
        return -2;
    }
}

} // namespace qvx
