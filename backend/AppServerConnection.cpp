#include "backend/AppServerConnection.h"

#include "backend/ClientSocket.h"
#include "backend/ServerContext.h"
#include "backend/ServerSession.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <QtEndian>

#include <cstdio>
#include <utility>

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace qvx {

namespace {

// A request is an id, a method and a few arguments; its parsed form takes
// 16 bytes or more for every value, so a frame of small numbers would take
// many times its length.
constexpr int MaxRequestValues = 256;
// While a request is parsed and run, its texts are held again as parsed
// values, as arguments and as the statement given to the database: it
// counts this many times its length more in the room for requests.
constexpr qint64 ParsedCostPerByte = ServerContext::ParsedCostPerByte;

// How many values the JSON text holds at most: its commas and opening
// brackets outside strings, and one.
qint64 jsonValueBound(const QByteArray &json)
{
    qint64 bound = 1;
    bool inString = false;
    for (const char *p = json.constData(), *end = p + json.size(); p < end; ++p) {
        if (inString) {
            if (*p == '\\')
                ++p;
            else if (*p == '"')
                inString = false;
        } else if (*p == '"') {
            inString = true;
        } else if (*p == ',' || *p == '[' || *p == '{') {
            ++bound;
        }
    }
    return bound;
}

// A connection's share of the room for requests, given back when it goes
// out of scope.
class HeldInput
{
public:
    HeldInput(ServerContext &context, SharedPool::Holder &holder, qint64 bytes)
        : m_context(context), m_holder(holder), m_bytes(bytes)
    {
    }
    ~HeldInput() { m_context.releaseInput(m_holder, m_bytes); }
    HeldInput(const HeldInput &) = delete;
    HeldInput &operator=(const HeldInput &) = delete;

private:
    ServerContext &m_context;
    SharedPool::Holder &m_holder;
    qint64 m_bytes;
};

// The room an answer takes while it is made, in the connection's share of
// the server's room for answers: what its buffer really holds, refused once
// that would pass what the connection may have. Given back when the answer
// is not made or is queued (the bytes queued are counted from then on).
class AnswerRoom : public AnswerMeter
{
public:
    AnswerRoom(ServerContext &context, SharedPool::Holder &holder) : m_context(context), m_holder(holder) {}
    ~AnswerRoom() override { m_context.answerRoom().give(m_holder, m_taken); }
    AnswerRoom(const AnswerRoom &) = delete;
    AnswerRoom &operator=(const AnswerRoom &) = delete;

    void grown(qint64 bytes) override
    {
        if (bytes <= m_taken)
            return;
        const SharedPool::Refusal refusal = m_context.answerRoom().take(m_holder, bytes - m_taken);
        if (refusal != SharedPool::None) {
            // Its buffer goes as the refusal leaves the answer, before the
            // database has read and dropped the rest of the rows (on MariaDB
            // that takes as long as the rows take to come): the room goes
            // back now, for the answers made beside it.
            m_context.answerRoom().give(m_holder, std::exchange(m_taken, 0));
            if (refusal == SharedPool::Ceiling)
                throw DbError(QStringLiteral("Answer too large for this server: one connection's answers may hold "
                                             "at most %1 bytes of its room for answers (--max-answer-bytes %2)")
                                  .arg(m_context.answerRoom().limits().ceiling)
                                  .arg(m_context.options().maxAnswerBytes));
            throw DbError(QStringLiteral("Server busy: the answers being made or waiting to be read on all "
                                         "connections take the server's room for answers (%1 bytes); the "
                                         "statement was stopped, try again shortly")
                              .arg(m_context.options().maxAnswerBytes));
        }
        m_taken = bytes;
    }

private:
    ServerContext &m_context;
    SharedPool::Holder &m_holder;
    qint64 m_taken = 0;
};

} // namespace

AppServerConnection::AppServerConnection(std::shared_ptr<ServerContext> context, qintptr socketDescriptor, quint64 id,
                                         std::shared_ptr<std::atomic<bool>> opened)
    : m_context(std::move(context)), m_descriptor(socketDescriptor), m_id(id),
      m_opened(opened ? std::move(opened) : std::make_shared<std::atomic<bool>>(false))
{
}

AppServerConnection::~AppServerConnection()
{
    dropBuffer();
    m_session.reset();
    delete m_socket;
}

void AppServerConnection::onWrote(qint64 bytes)
{
    SharedPool &room = m_context->answerRoom();
    room.give(m_answerHold, qMin(bytes, m_answerHold.held()));
    m_writtenBytes += bytes;
    const bool oldestWasRead = !m_unread.empty() && m_unread.front().end <= m_writtenBytes;
    while (!m_unread.empty() && m_unread.front().end <= m_writtenBytes)
        m_unread.pop_front();
    if (oldestWasRead)
        timeOldestUnread();
    if (m_readPaused && !answersWaitUnread())
        QMetaObject::invokeMethod(this, &AppServerConnection::resumeReading, Qt::QueuedConnection);
}

// The send time-out runs for the oldest answer not read whole: a client
// that reads a little now and then still has to read each answer in time.
void AppServerConnection::timeOldestUnread()
{
    if (m_unread.empty() || m_finished || m_draining) {
        m_sendTimer->stop();
        return;
    }
    const qint64 left = m_unread.front().queuedAtMs + m_context->options().sendTimeoutMs - m_clock.elapsed();
    m_sendTimer->start(int(qMax<qint64>(0, left)));
}

bool AppServerConnection::answersWaitUnread() const
{
    return m_socket && !m_context->stopping() && m_socket->bytesToWrite() > m_context->readPauseBytes();
}

void AppServerConnection::resumeReading()
{
    if (!m_readPaused || m_finished || m_draining || answersWaitUnread())
        return;
    m_readPaused = false;
    m_socket->setReading(true);
    readOnce();
}

// The client does not read its answers in time: it is given no room for more.
void AppServerConnection::closeUnreadConnection()
{
    if (m_finished || m_draining || !m_socket || m_unread.empty())
        return;
    if (m_clock.elapsed() - m_unread.front().queuedAtMs < m_context->options().sendTimeoutMs) {
        timeOldestUnread(); // a coarse timer fired early
        return;
    }
    std::fprintf(stderr, "QVXServer: connection %s: an answer not read whole within %s s (%lld bytes waiting); "
                         "connection closed\n",
                 qPrintable(peerName()), qPrintable(QString::number(m_context->options().sendTimeoutMs / 1000.0)),
                 qint64(m_socket->bytesToWrite()));
    std::fflush(stderr);
    stop();
}

QString AppServerConnection::refusedInput(SharedPool::Refusal refusal) const
{
    if (refusal == SharedPool::Ceiling)
        return QStringLiteral("Request too large for this server: one connection may hold %1 bytes of requests "
                              "being read and run (--max-buffered-bytes %2)")
            .arg(m_context->inputRoom().limits().ceiling)
            .arg(m_context->options().maxBufferedBytes);
    return QStringLiteral("Server busy: the requests being read and run on all connections exceed the server's "
                          "buffer (%1 bytes)")
        .arg(m_context->options().maxBufferedBytes);
}

void AppServerConnection::dropBuffer()
{
    m_context->releaseInput(m_inputHold, m_buffer.size());
    m_buffer.clear();
}

QByteArray AppServerConnection::frame(const QJsonObject &answer)
{
    const QByteArray body = QJsonDocument(answer).toJson(QJsonDocument::Compact);
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(body.size()), out.data());
    out.append(body);
    return out;
}

void AppServerConnection::start()
{
    m_partialTimer = new QTimer(this);
    m_partialTimer->setSingleShot(true);
    connect(m_partialTimer, &QTimer::timeout, this,
            [this] { refuseAndClose(QStringLiteral("Incomplete request: the rest did not arrive in time")); });
    const ServerOptions &options = m_context->options();
    m_openTimer = new QTimer(this);
    m_openTimer->setSingleShot(true);
    connect(m_openTimer, &QTimer::timeout, this, [this] {
        if (!m_session || !m_session->isOpened())
            refuseAndClose(QStringLiteral("No server object opened within %1 ms: the connection is closed")
                               .arg(m_context->options().openTimeoutMs));
    });
    m_idleTimer = new QTimer(this);
    m_idleTimer->setSingleShot(true);
    connect(m_idleTimer, &QTimer::timeout, this, &AppServerConnection::closeIdleTransaction);
    m_lifeTimer = new QTimer(this);
    m_lifeTimer->setSingleShot(true);
    connect(m_lifeTimer, &QTimer::timeout, this, [this] {
        const QString seconds = QString::number(m_context->options().transactionMaxLifeMs / 1000.0);
        closeTransaction(QStringLiteral("open for %1 s").arg(seconds),
                         QStringLiteral("it stayed open longer than %1 s, the longest a transaction may last").arg(seconds));
    });
    m_sendTimer = new QTimer(this);
    m_sendTimer->setSingleShot(true);
    m_clock.start();
    connect(m_sendTimer, &QTimer::timeout, this, &AppServerConnection::closeUnreadConnection);
    m_socket = new ClientSocket(m_descriptor);
    m_openTimer->start(options.openTimeoutMs);
    m_session = std::make_unique<ServerSession>(*m_context);
    // Runs on this thread while a statement runs: a client gone, or the
    // server stopping, stops the statement rather than let it run on.
    m_session->setCancelCheck([this]() -> QString {
        if (m_context->stopping())
            return QStringLiteral("Statement stopped: the server is shutting down");
        // A client that only ended its sending side still reads: what ends
        // soon after is answered; one gone for good stops its statement
        // within the grace.
        if (peerClosed()) {
            if (!m_peerClosedSeen.isValid())
                m_peerClosedSeen.start();
            if (m_peerClosedSeen.elapsed() >= PeerClosedGraceMs)
                return QStringLiteral("Statement stopped: its client closed the connection");
        }
        return QString();
    });
    connect(m_socket, &ClientSocket::readyRead, this, &AppServerConnection::onReadyRead);
    connect(m_socket, &ClientSocket::broken, this, &AppServerConnection::finish);
    // The room of answers goes back to the server as the client reads them.
    connect(m_socket, &ClientSocket::wrote, this, &AppServerConnection::onWrote);
    onReadyRead();
}

void AppServerConnection::stop()
{
    if (m_socket)
        m_socket->abort();
    finish();
}

void AppServerConnection::shutdown()
{
    if (m_finished)
        return;
    if (m_socket && !m_draining) {
        // What has arrived (a client that goes on sending is not read for
        // longer than this).
        QElapsedTimer reading;
        reading.start();
        while (readOnce() && reading.elapsed() < 1000) {
        }
        if (!m_finished)
            m_socket->flush(1000);
    }
    finish();
}

// A connection takes its place among the answers' room's holders with its
// first request, and among the requests' room's with its first bytes, so
// silent connections hold none. One accepted while the one it
// replaces was still closing may find no place at first; that one leaves
// within moments, on its own thread, so the request waits for the place
// rather than being refused as busy.
bool AppServerConnection::joinRoom(SharedPool &room, SharedPool::Holder &holder)
{
    QElapsedTimer waited;
    waited.start();
    while (!holder.joined() && !room.join(holder) && waited.elapsed() < JoinWaitMs && !m_context->stopping())
        QThread::msleep(2);
    return holder.joined();
}

void AppServerConnection::evictIfUnopened(quint64 id)
{
    if (id != m_id || m_finished || m_draining || (m_session && m_session->isOpened()))
        return;
    refuseAndClose(QStringLiteral("Too many connections: this one had opened no server object and was closed "
                                  "to make room"));
}

void AppServerConnection::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    dropBuffer();
    for (QTimer *timer : {m_partialTimer, m_openTimer, m_idleTimer, m_lifeTimer, m_sendTimer})
        if (timer)
            timer->stop();
    m_session.reset(); // rolls back what was not committed
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    m_context->answerRoom().leave(m_answerHold);
    m_context->inputRoom().leave(m_inputHold);
    m_unread.clear();
    emit finished();
}

void AppServerConnection::onReadyRead()
{
    readOnce();
}

// One read, up to ClientSocket::MaxReadBytes: what is left in the socket is
// read when its notifier calls again (it does while bytes wait), so only one
// read's bytes are held outside the buffer, however fast the client sends.
bool AppServerConnection::readOnce()
{
    if (m_finished || !m_socket)
        return false;
    if (m_readPaused && m_context->stopping())
        m_readPaused = false; // every request received is answered as the server stops
    bool ended = false;
    if (m_draining) {
        const bool full = m_socket->readAvailable(&ended).size() >= ClientSocket::MaxReadBytes;
        if (ended)
            finish();
        return full && !ended;
    }
    if (m_readPaused) {
        closeIfItAsksPastItsUnreadBound();
        return false;
    }
    // Memory is taken only for bytes that have arrived, each connection's
    // within its share of the room for requests.
    const QByteArray incoming = m_socket->readAvailable(&ended);
    if (!incoming.isEmpty() && !joinRoom(m_context->inputRoom(), m_inputHold)) {
        refuseAndClose(QStringLiteral("Server busy: as many connections as the server serves hold requests"));
        return false;
    }
    if (const SharedPool::Refusal refusal =
            incoming.isEmpty() ? SharedPool::None : m_context->reserveInput(m_inputHold, incoming.size());
        refusal != SharedPool::None) {
        refuseAndClose(refusedInput(refusal));
        return false;
    }
    m_buffer.append(incoming);
    const qint64 limit = m_context->options().maxRequestBytes;
    while (!m_finished && m_buffer.size() >= 4) {
        // A client that leaves its answers unread is slowed: its further
        // requests wait, unread, until it has read them.
        if (answersWaitUnread()) {
            pauseReading();
            break;
        }
        const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
        if (qint64(length) > limit) {
            refuseAndClose(QStringLiteral("Request too large (%1 bytes, at most %2)").arg(length).arg(limit));
            return false;
        }
        if (m_buffer.size() < qint64(length) + 4)
            break;
        m_partialTimer->stop();
        m_idleTimer->stop();
        // Parsed where it lies: the frame stays in the buffer, and counted in
        // the server's input cap, until it is answered. (handleRequest reads
        // the body only before it runs anything that could close the
        // connection and drop the buffer.)
        handleRequest(QByteArray::fromRawData(m_buffer.constData() + 4, qsizetype(length)));
        if (m_finished || m_draining)
            return false; // the buffer was dropped, and its share of the cap given back
        m_buffer.remove(0, qsizetype(length) + 4);
        m_context->releaseInput(m_inputHold, qint64(length) + 4);
        watchTransaction();
    }
    if (m_finished || m_draining)
        return false;
    if (!m_readPaused && answersWaitUnread())
        pauseReading();
    if (m_readPaused)
        return false; // what is buffered, and the end of the client's requests, wait until it reads
    if (ended) {
        answerAndCloseAfterPeerEnded();
        return false;
    }
    if (m_buffer.isEmpty()) {
        m_buffer = QByteArray(); // a large request's room is not kept while the connection idles
        m_partialTimer->stop();
    } else if (!m_partialTimer->isActive()) {
        m_partialTimer->start(m_context->options().partialRequestTimeoutMs);
    }
    return incoming.size() >= ClientSocket::MaxReadBytes;
}

// Reading is watched on: a further request that arrives while more than
// --max-queued-bytes of answers wait unread closes the connection.
void AppServerConnection::pauseReading()
{
    m_readPaused = true;
    m_partialTimer->stop(); // a request it was not let send in full is not late
    if (!m_buffer.isEmpty() && m_socket->bytesToWrite() > m_context->options().maxQueuedBytes)
        closeLeftUnread();
    else
        closeIfItAsksPastItsUnreadBound();
}

// Called while reading is paused, when the client's side of the socket has
// something: a further request closes a client that leaves more than
// --max-queued-bytes unread; otherwise it waits unread, and so does the end
// of the client's sending side.
void AppServerConnection::closeIfItAsksPastItsUnreadBound()
{
    if (m_finished || m_draining)
        return;
    char next = 0;
    const ssize_t n = ::recv(m_socket->descriptor(), &next, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n > 0 && m_socket->bytesToWrite() > m_context->options().maxQueuedBytes) {
        closeLeftUnread();
        return;
    }
    // Nothing has come yet: watched on. Otherwise it is read once the
    // client has read enough.
    m_socket->setReading(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
}

void AppServerConnection::closeLeftUnread()
{
    std::fprintf(stderr, "QVXServer: connection %s: %lld bytes of answers left unread and a further request sent; "
                         "connection closed\n",
                 qPrintable(peerName()), qint64(m_socket->bytesToWrite()));
    std::fflush(stderr);
    stop();
}

// The client has ended its sending side: every request it sent before is
// answered (above), the answers are sent as it reads them, and the
// connection closes. A request left unfinished never will be.
void AppServerConnection::answerAndCloseAfterPeerEnded()
{
    QElapsedTimer sending;
    sending.start();
    // A client that does not read is given as long as one that does not send;
    // a server that stops, as long as it gives every connection.
    const auto limitMs = [this] { return m_context->stopping() ? 1000 : m_context->options().partialRequestTimeoutMs; };
    while (!m_finished && !m_socket->flush(100) && m_socket->isOpen() && sending.elapsed() < limitMs()) {
    }
    finish();
}

void AppServerConnection::handleRequest(const QByteArray &body)
{
    if (jsonValueBound(body) > MaxRequestValues) {
        answer({{QStringLiteral("id"), QJsonValue::Null},
                {QStringLiteral("ok"), false},
                {QStringLiteral("error"), QStringLiteral("Malformed request: more than %1 values").arg(MaxRequestValues)}});
        return;
    }
    const qint64 parsedCost = body.size() * ParsedCostPerByte;
    if (const SharedPool::Refusal refusal = m_context->reserveInput(m_inputHold, parsedCost);
        refusal != SharedPool::None) {
        answer({{QStringLiteral("id"), QJsonValue::Null},
                {QStringLiteral("ok"), false},
                {QStringLiteral("error"), refusedInput(refusal) + QStringLiteral("; the request was not run")}});
        return;
    }
    const HeldInput parsed(*m_context, m_inputHold, parsedCost);
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        answer({{QStringLiteral("id"), QJsonValue::Null},
                {QStringLiteral("ok"), false},
                {QStringLiteral("error"), QStringLiteral("Malformed request: not a JSON object")}});
        return;
    }
    const QJsonObject request = doc.object();
    const QJsonValue id = request.value(QStringLiteral("id"));
    const QJsonValue method = request.value(QStringLiteral("method"));
    const QJsonValue args = request.value(QStringLiteral("args"));
    auto error = [&](const QString &message) {
        answer({{QStringLiteral("id"), id.isUndefined() ? QJsonValue(QJsonValue::Null) : id},
                {QStringLiteral("ok"), false},
                {QStringLiteral("error"), message}});
    };
    if (m_context->stopping()) {
        error(QStringLiteral("The server is shutting down: the request was not run"));
        return;
    }
    if (!method.isString()) {
        error(QStringLiteral("Malformed request: no method"));
        return;
    }
    if (!args.isUndefined() && !args.isNull() && !args.isArray()) {
        error(QStringLiteral("Malformed request: args must be a list"));
        return;
    }
    joinRoom(m_context->answerRoom(), m_answerHold);
    try {
        QByteArray rows;
        bool query = false;
        {
            AnswerRoom room(*m_context, m_answerHold);
            query = m_session->callQuery(method.toString(), args.toArray(), &rows, &room);
        }
        if (query) {
            answerRaw(id, rows);
            return;
        }
        const QJsonValue result = m_session->call(method.toString(), args.toArray());
        answer({{QStringLiteral("id"), id}, {QStringLiteral("ok"), true}, {QStringLiteral("result"), result}});
    } catch (const MethodError &e) {
        error(e.message());
    } catch (const std::exception &e) {
        error(QStringLiteral("Server error: %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        error(QStringLiteral("Server error"));
    }
}

void AppServerConnection::answer(const QJsonObject &answer)
{
    send({frame(answer)});
}

void AppServerConnection::send(std::initializer_list<QByteArray> pieces)
{
    if (!m_socket || m_finished || m_draining)
        return;
    if (m_socket->bytesToWrite() > m_context->options().maxQueuedBytes) {
        closeLeftUnread();
        return;
    }
    qint64 bytes = 0;
    for (const QByteArray &piece : pieces)
        bytes += piece.size();
    // Counted before they go: what the socket sends at once is given back.
    m_context->answerRoom().force(m_answerHold, bytes);
    m_queuedBytes += bytes;
    m_unread.push_back({m_queuedBytes, m_clock.elapsed()});
    if (m_unread.size() == 1)
        timeOldestUnread();
    m_socket->write(pieces);
}

void AppServerConnection::answerRaw(const QJsonValue &id, const QByteArray &resultJson)
{
    // {"id":<id>,"ok":true,"result":<result>} without a document around
    // the result, which may be tens of megabytes of rows.
    QByteArray idJson = QJsonDocument(QJsonArray{id}).toJson(QJsonDocument::Compact);
    idJson = idJson.mid(1, idJson.size() - 2);
    QByteArray head(4, '\0');
    head += QByteArrayLiteral("{\"id\":") + idJson + QByteArrayLiteral(",\"ok\":true,\"result\":");
    qToBigEndian<quint32>(quint32(head.size() - 4 + resultJson.size() + 1), head.data());
    // The rows are not copied into one frame: the head, the rows and the
    // closing brace are queued as they are and leave in one send.
    send({head, resultJson, QByteArrayLiteral("}")});
}

void AppServerConnection::refuseAndClose(const QString &message)
{
    if (!m_socket || m_finished || m_draining)
        return;
    // Answer, end the sending side, then read and drop what the client still
    // sends until it closes (closing at once with unread input would reset
    // the connection and could lose the answer on the way).
    m_draining = true;
    for (QTimer *timer : {m_partialTimer, m_openTimer, m_idleTimer, m_lifeTimer, m_sendTimer})
        if (timer)
            timer->stop();
    dropBuffer();
    // It answers no more: its room goes back, and its last words are not counted.
    m_context->answerRoom().leave(m_answerHold);
    m_context->inputRoom().leave(m_inputHold);
    m_unread.clear();
    m_socket->write(frame({{QStringLiteral("id"), QJsonValue::Null},
                           {QStringLiteral("ok"), false},
                           {QStringLiteral("error"), message}}));
    m_socket->flush(1000);
    // Rolled back only once the reason is on its way, so a client that finds
    // the lock free again also finds why its transaction is gone.
    m_session.reset();
    m_socket->shutdownWrite();
    bool ended = false;
    m_socket->readAvailable(&ended);
    QTimer::singleShot(2000, this, [this] { finish(); });
}

void AppServerConnection::watchTransaction()
{
    if (m_finished || m_draining || !m_session)
        return;
    if (m_session->isOpened()) {
        m_openTimer->stop();
        *m_opened = true;
    }
    const int timeout = m_context->options().transactionTimeoutMs;
    const bool open = m_session->inTransaction();
    if (timeout > 0 && open)
        m_idleTimer->start(timeout);
    // The whole life, timed from the request that opened the transaction: a
    // client that keeps it busy is never idle.
    const int life = m_context->options().transactionMaxLifeMs;
    if (!open)
        m_lifeTimer->stop();
    else if (life > 0 && !m_lifeTimer->isActive())
        m_lifeTimer->start(life);
}

// A client that keeps a transaction open without going on, or for longer
// than any batch takes, holds the database's write lock (on SQLite every
// other writer waits for it), so the transaction is rolled back and the
// connection closed; the client's next call finds the reason waiting for it.
void AppServerConnection::closeIdleTransaction()
{
    const QString seconds = QString::number(m_context->options().transactionTimeoutMs / 1000.0);
    closeTransaction(QStringLiteral("idle for %1 s").arg(seconds),
                     QStringLiteral("it stayed open for %1 s without a request").arg(seconds));
}

void AppServerConnection::closeTransaction(const QString &logged, const QString &toClient)
{
    if (m_finished || m_draining || !m_session || !m_session->inTransaction())
        return;
    std::fprintf(stderr, "QVXServer: connection %s: transaction %s rolled back, connection closed\n",
                 qPrintable(peerName()), qPrintable(logged));
    std::fflush(stderr);
    refuseAndClose(QStringLiteral("Transaction rolled back: %1; the connection is closed").arg(toClient));
}

bool AppServerConnection::peerClosed() const
{
    if (!m_socket)
        return true;
    pollfd p{};
    p.fd = m_socket->descriptor();
    p.events = POLLRDHUP;
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

QString AppServerConnection::peerName() const
{
    if (!m_socket)
        return QStringLiteral("?");
    return m_socket->peerName();
}

} // namespace qvx
