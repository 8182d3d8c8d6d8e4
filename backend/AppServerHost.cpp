#include "backend/AppServerHost.h"

#include "backend/AppServerConnection.h"

#include <QDeadlineTimer>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <sys/socket.h>

#include <cstdio>
#include <map>
#include <set>

namespace qvx {

namespace {

// The peer's address of an accepted socket, an IPv4 peer of a dual-stack
// listener as IPv4, so that one peer counts as one address however it came.
QString peerAddressOf(qintptr descriptor)
{
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(int(descriptor), reinterpret_cast<sockaddr *>(&peer), &length) != 0)
        return QString();
    const QHostAddress address(reinterpret_cast<const sockaddr *>(&peer));
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : address.toString();
}

// Answers a connection that gets no place and closes it.
void refuse(qintptr descriptor, const QString &reason)
{
    QTcpSocket refused;
    if (!refused.setSocketDescriptor(descriptor))
        return;
    refused.write(AppServerConnection::frame(
        {{QStringLiteral("id"), QJsonValue::Null}, {QStringLiteral("ok"), false}, {QStringLiteral("error"), reason}}));
    refused.waitForBytesWritten(1000);
    refused.disconnectFromHost();
}

} // namespace

class AppServerListener : public QTcpServer
{
public:
    AppServerListener(AppServerHost &host, std::shared_ptr<ServerContext> context)
        : m_host(host), m_context(std::move(context))
    {
    }

    ~AppServerListener() override { closeAll(); }

    int connectionCount() const { return int(m_connections.size()); }

    // Stops every connection at once: each answers what it has received,
    // rolls back and closes, and its thread ends; the connection object is
    // destroyed on its own thread as the thread finishes. Waits for the
    // threads up to the shutdown time-out; false when one did not end.
    bool closeAll()
    {
        close();
        if (m_connections.empty())
            return true;
        m_context->requestStop();
        emit m_host.shutdownRequested();
        QDeadlineTimer deadline(m_context->options().shutdownTimeoutMs);
        auto connections = std::move(m_connections);
        m_connections.clear();
        bool allEnded = true;
        for (auto &[id, c] : connections) {
            if (!c.thread->wait(deadline)) {
                allEnded = false; // stuck in a call that cannot be stopped: left to the process's end
                continue;
            }
            delete c.thread;
        }
        return allEnded;
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        const QString address = peerAddressOf(descriptor);
        // A peer at one address has its share of the places and no more: what
        // it holds cannot keep the clients of other addresses out. Its own
        // silent connections make room for it first.
        const int share = m_context->options().maxConnectionsPerAddress;
        if (share > 0 && placesHeldBy(address) >= share && !evictOneUnopened(&address)) {
            if (m_addressesAtShare.insert(address).second) {
                std::fprintf(stderr, "QVXServer: %s holds %d connections, its share "
                                     "(--max-connections-per-address); further ones from it are refused\n",
                             qPrintable(address), share);
                std::fflush(stderr);
            }
            refuse(descriptor, QStringLiteral("Too many connections from this address (%1, at most %2 at once)")
                                   .arg(address)
                                   .arg(share));
            return;
        }
        if (connectionCount() - int(m_evicting.size()) >= m_context->options().maxConnections && !evictOneUnopened()) {
            refuse(descriptor, QStringLiteral("Too many connections"));
            return;
        }
        auto *thread = new QThread;
        thread->setObjectName(QStringLiteral("qvx-appserver-connection"));
        const quint64 id = ++m_lastId;
        auto opened = std::make_shared<std::atomic<bool>>(false);
        auto *connection = new AppServerConnection(m_context, descriptor, id, opened);
        connection->moveToThread(thread);
        connect(thread, &QThread::started, connection, &AppServerConnection::start);
        // Direct: quit() is thread-safe, and closeAll waits for the thread
        // without running this thread's event loop.
        connect(connection, &AppServerConnection::finished, thread, &QThread::quit, Qt::DirectConnection);
        connect(thread, &QThread::finished, connection, &QObject::deleteLater);
        connect(&m_host, &AppServerHost::shutdownRequested, connection, &AppServerConnection::shutdown,
                Qt::QueuedConnection);
        connect(&m_host, &AppServerHost::evictRequested, connection, &AppServerConnection::evictIfUnopened,
                Qt::QueuedConnection);
        connect(thread, &QThread::finished, this, [this, id] {
            m_evicting.erase(id);
            auto it = m_connections.find(id);
            if (it == m_connections.end())
                return; // closeAll took it
            QThread *finished = it->second.thread;
            const QString left = it->second.address;
            m_connections.erase(it);
            if (placesHeldBy(left) < m_context->options().maxConnectionsPerAddress)
                m_addressesAtShare.erase(left);
            finished->wait();
            finished->deleteLater();
        }, Qt::QueuedConnection);
        m_connections.emplace(id, Connection{thread, std::move(opened), address});
        thread->start();
    }

private:
    struct Connection
    {
        QThread *thread = nullptr;
        std::shared_ptr<std::atomic<bool>> opened; // set by the connection
        QString address;                            // the peer's
    };

    // The places the peer address holds (those closing to make room no longer count).
    int placesHeldBy(const QString &address) const
    {
        int n = 0;
        for (const auto &[id, c] : m_connections)
            n += c.address == address && !m_evicting.count(id);
        return n;
    }

    // Silent connections must not keep clients out: the oldest connection
    // (of `address` when given) that has not opened a server object makes
    // room. False when every such connection has opened one.
    bool evictOneUnopened(const QString *address = nullptr)
    {
        for (const auto &[id, c] : m_connections) {
            if (*c.opened || m_evicting.count(id) || (address && c.address != *address))
                continue;
            m_evicting.insert(id);
            emit m_host.evictRequested(id);
            return true;
        }
        return false;
    }

    AppServerHost &m_host;
    std::shared_ptr<ServerContext> m_context;
    std::map<quint64, Connection> m_connections; // by connection number, oldest first
    std::set<quint64> m_evicting;                // closing to make room, no longer counted
    std::set<QString> m_addressesAtShare;        // addresses whose refusals were logged
    quint64 m_lastId = 0;
};

AppServerHost::AppServerHost(std::shared_ptr<ServerContext> context, QObject *parent)
    : QObject(parent), m_context(std::move(context)), m_listener(std::make_unique<AppServerListener>(*this, m_context))
{
}

AppServerHost::~AppServerHost()
{
    m_listener->closeAll();
}

bool listenAddress(const QString &text, QHostAddress *address, QString *error)
{
    if (text.isEmpty() || text == QLatin1String("*") || text == QLatin1String("any"))
        *address = QHostAddress::Any;
    else if (text.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        *address = QHostAddress::LocalHost;
    else if (!address->setAddress(text)) {
        if (error)
            *error = QStringLiteral("Not an address: %1").arg(text);
        return false;
    }
    return true;
}

bool AppServerHost::listen(QString *error)
{
    QHostAddress address;
    if (!listenAddress(m_context->options().listenAddress, &address, error))
        return false;
    if (!m_listener->listen(address, m_context->options().port)) {
        if (error)
            *error = m_listener->errorString();
        return false;
    }
    return true;
}

bool AppServerHost::close()
{
    return m_listener->closeAll();
}

bool AppServerHost::isListening() const
{
    return m_listener->isListening();
}

QHostAddress AppServerHost::address() const
{
    return m_listener->serverAddress();
}

quint16 AppServerHost::port() const
{
    return m_listener->serverPort();
}

int AppServerHost::connectionCount() const
{
    return m_listener->connectionCount();
}

} // namespace qvx
