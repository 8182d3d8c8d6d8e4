#pragma once
// Blocking loopback connections to the application server without Qt, for
// tests that play peers on threads of their own: frames, requests, and
// answers read whole or dropped as they come.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qvx::testing {

inline QByteArray framed(const QByteArray &body)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(body.size()), out.data());
    return out + body;
}

inline QByteArray request(int id, const QString &method, const QString &arg)
{
    return framed(QJsonDocument(QJsonObject{{QStringLiteral("id"), id},
                                            {QStringLiteral("method"), method},
                                            {QStringLiteral("args"), QJsonArray{arg}}})
                      .toJson(QJsonDocument::Compact));
}

inline QByteArray openRequest()
{
    return request(0, QStringLiteral("open"), QStringLiteral("QVXServer.QVSERVER01"));
}

// A blocking loopback connection. `receiveBuffer` (bytes, 0: the system's):
// a small one keeps what the client does not read with the server, not in
// the network's buffers.
inline int rawSocketTo(quint16 port, int receiveBuffer = 0)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBuffer > 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const timeval timeout{30, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends all the bytes; false when the connection broke first.
inline bool sendAll(int fd, const QByteArray &bytes)
{
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// Sends the bytes (a refusal may close the connection halfway) and reads one
// answer frame's body; empty when none came.
inline QByteArray sendAndReadAnswer(int fd, const QByteArray &bytes)
{
    sendAll(fd, bytes);
    QByteArray in;
    char chunk[65536];
    while (in.size() < 4 || in.size() < 4 + qint64(qFromBigEndian<quint32>(in.constData()))) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            return {};
        in.append(chunk, qsizetype(n));
    }
    return in.mid(4, qFromBigEndian<quint32>(in.constData()));
}

// Reads one answer frame, keeping only its first 256 bytes in *head and
// dropping the rest as it comes; the frame's whole length, or -1 when the
// connection ended first.
inline qint64 readAnswerDropping(int fd, QByteArray *head)
{
    head->clear();
    qint64 length = -1, got = 0;
    char chunk[65536];
    while (length < 0 || got < length) {
        // Never past this frame: what follows is the next answer's.
        const size_t want = length < 0 ? 4 - size_t(qMin<qint64>(got, 4)) : size_t(qMin<qint64>(length - got, sizeof chunk));
        const ssize_t n = ::recv(fd, chunk, want, 0);
        if (n <= 0)
            return -1;
        if (head->size() < 256)
            head->append(chunk, qsizetype(qMin<qint64>(n, 256 - head->size())));
        got += n;
        if (length < 0 && got == 4)
            length = 4 + qint64(qFromBigEndian<quint32>(head->constData()));
    }
    return length;
}

} // namespace qvx::testing
