#include "backend/ServerContext.h"

#include "platform/AppServer.h"
#include "platform/Clock.h"

namespace qvx {

BatchSink::~BatchSink() = default;

namespace {

// One connection's answer may be as long as a client reads, beside its
// floor of answers left unread. The floors take at most half the room, so
// long answers keep the other half however many connections there are.
SharedPool::Limits answerRoomLimits(const ServerOptions &options)
{
    SharedPool::Limits l;
    l.capacity = options.maxAnswerBytes;
    l.floor = qMin(ServerContext::AnswerFloorBytes, options.maxAnswerBytes / 2 / qMax(1, options.maxConnections));
    l.ceiling = AppServer::MaxAnswerBytes + ServerContext::AnswerFloorBytes;
    l.maxHolders = options.maxConnections;
    return l;
}

} // namespace

ServerContext::ServerContext(ServerOptions options, std::shared_ptr<Database> database)
    : m_options(std::move(options)), m_database(std::move(database)),
      m_registry(std::make_shared<BatchRegistry>(m_database)), m_sink(std::make_shared<NullBatchSink>()),
      m_answerRoom(answerRoomLimits(m_options))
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

namespace {

// Adds n to `held` unless that would pass `cap`.
bool reserveUnder(std::atomic<qint64> &held, qint64 n, qint64 cap)
{
    qint64 now = held.load();
    do {
        if (now + n > cap)
            return false;
    } while (!held.compare_exchange_weak(now, now + n));
    return true;
}

} // namespace

bool ServerContext::reserveInput(qint64 n)
{
    return reserveUnder(m_bufferedBytes, n, m_options.maxBufferedBytes);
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
