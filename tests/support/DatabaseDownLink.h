#pragma once
// The link a client has while the server's database cannot be reached: the
// server is up and answers every query and statement with its refusal (what
// QVXServer says while MariaDB is down); the time still comes.

#include "platform/AppServer.h"
#include "platform/ResultSet.h"

namespace qvx::test {

inline const QString DatabaseDownReason =
    QStringLiteral("데이터베이스에 접속할 수 없습니다. 잠시 후 다시 시도하시기 바랍니다.");

class DatabaseDownLink : public qvx::AppServer
{
public:
    explicit DatabaseDownLink(qvx::AppServer &inner) : m_inner(inner) {}

    qvx::ResultSet select(const QString &) override { throw refusal(); }
    qvx::ResultSet select2(const QString &) override { throw refusal(); }
    void execute(const QString &) override { throw refusal(); }
    int maxSeqNo(int) override { return -2; }
    int sendDesc(const QString &, const QString &, const QString &, const QString &, const QString &) override
    {
        throw refusal();
    }
    QString serverTime() override { return m_inner.serverTime(); }
    QString commMsg(int) override { throw refusal(); }
    QString bankState(const QString &, const QString &, const QString &) override { throw refusal(); }
    bool isOpen() const override { return m_inner.isOpen(); }

private:
    static qvx::AppServerError refusal()
    {
        return qvx::AppServerError(qvx::AppServerError::Kind::Server, DatabaseDownReason);
    }
    qvx::AppServer &m_inner;
};

} // namespace qvx::test
