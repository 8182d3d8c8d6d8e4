#pragma once
// A fresh demo database for a benchmark, on SQLite (a file in a temporary
// folder) or on MariaDB. The MariaDB runs need QVX_TEST_MARIADB
// ("socket=...;user=...;database=quvex", as scripts/ci.d/mariadb.sh sets it):
// a database of its own is made there and dropped afterwards.

#include "backend/DemoDatabase.h"
#include "backend/MariaDbDatabase.h"
#include "backend/SqliteDatabase.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace bench {

inline QString mariaDbConnection()
{
    return qEnvironmentVariable("QVX_TEST_MARIADB");
}

class DemoDatabase
{
public:
    explicit DemoDatabase(bool mariaDb, const QString &tag = QStringLiteral("bench"))
    {
        if (mariaDb) {
            m_scratch = QStringLiteral("qvx%1_%2").arg(tag).arg(QCoreApplication::applicationPid());
            auto admin = qvx::MariaDbDatabase(mariaDbConnection()).connect();
            admin->exec(QStringLiteral("drop database if exists %1").arg(m_scratch));
            admin->exec(QStringLiteral("create database %1 character set utf8mb4").arg(m_scratch));
            m_database = std::make_shared<qvx::MariaDbDatabase>(withDatabase(mariaDbConnection(), m_scratch));
            qvx::loadDemoData(*m_database->connect());
        } else {
            m_file = m_dir.filePath(QStringLiteral("bench.sqlite"));
            qvx::createDemoDatabase(m_file);
            m_database = std::make_shared<qvx::SqliteDatabase>(m_file);
        }
    }
    ~DemoDatabase()
    {
        m_database.reset();
        if (m_scratch.isEmpty())
            return;
        try {
            qvx::MariaDbDatabase(mariaDbConnection()).connect()->exec(QStringLiteral("drop database %1").arg(m_scratch));
        } catch (const qvx::DbError &e) {
            std::fprintf(stderr, "bench: %s\n", qPrintable(e.message()));
        }
    }
    DemoDatabase(const DemoDatabase &) = delete;
    DemoDatabase &operator=(const DemoDatabase &) = delete;

    const std::shared_ptr<qvx::Database> &database() const { return m_database; }
    QString file() const { return m_file; } // "" on MariaDB

private:
    // The MariaDB server's connection text with another database.
    static QString withDatabase(const QString &connection, const QString &database)
    {
        QStringList parts;
        for (const QString &part : connection.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (part.section(QLatin1Char('='), 0, 0).trimmed().toLower() != QLatin1String("database"))
                parts << part;
        parts << QStringLiteral("database=") + database;
        return parts.join(QLatin1Char(';'));
    }

    QTemporaryDir m_dir;
    QString m_file;
    QString m_scratch;
    std::shared_ptr<qvx::Database> m_database;
};

} // namespace bench
