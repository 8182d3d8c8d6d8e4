#include "backend/DemoDatabase.h"

#include "backend/BankSimulator.h"
#include "backend/MariaDbDatabase.h"
#include "backend/ServiceTables.h"
#include "backend/SqliteDatabase.h"

#include <QFile>
#include <QRegularExpression>

#include <cstdio>

static void initBackendResources()
{
    Q_INIT_RESOURCE(backend);
}

namespace qvx {

namespace {

QString readResource(const QString &name)
{
    initBackendResources();
    QFile f(QStringLiteral(":/backend/") + name);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Missing built-in script %1").arg(name));
    return QString::fromUtf8(f.readAll());
}

void runInTransaction(DbConnection &c, const QString &script)
{
    c.begin();
    try {
        c.execScript(script);
        c.commit();
    } catch (...) {
        c.rollback();
        throw;
    }
}

} // namespace

QString schemaScript() { return readResource(QStringLiteral("schema.sql")); }
QString demoScript() { return readResource(QStringLiteral("demo.sql")); }
QString serverTablesScript() { return readResource(QStringLiteral("server_tables.sql")); }
QString serverDemoScript() { return readResource(QStringLiteral("server_demo.sql")); }

void ensureServerTables(DbConnection &c)
{
    for (const QString &statement : splitSqlScript(serverTablesScript())) {
        static const QRegularExpression created(QStringLiteral("^CREATE TABLE (\\w+)"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = created.match(statement);
        if (!match.hasMatch())
            throw DbError(QStringLiteral("Unreadable built-in script server_tables.sql: %1").arg(statement.left(40)));
        c.createTableIfMissing(match.captured(1), statement);
    }
    BankSimulator::ensureTables(c);
    // Every commit and registration looks for the rows waiting to be sent
    // (sr_flag '1'): an index keeps that to the few waiting rows however many
    // answered ones a table holds. A database made before it gets it now.
    // An account without the INDEX privilege (MariaDB) still serves, slower.
    for (const QString &table : requestTables()) {
        const QString index = QStringLiteral("ix_%1_waiting").arg(table.toLower());
        try {
            if (c.tableExists(table))
                c.createIndexIfMissing(table, index, QStringLiteral("SR_FLAG, SEQNO"));
        } catch (const DbError &e) {
            std::fprintf(stderr, "QVXServer: index %s not made (%s); commits read the whole table %s until it is: "
                                 "CREATE INDEX %s ON %s (SR_FLAG, SEQNO)\n",
                         qPrintable(index), qPrintable(e.message()), qPrintable(table), qPrintable(index),
                         qPrintable(table));
        }
    }
    c.begin();
    try {
        if (c.query(QStringLiteral("select count(*) as n from srv_seqno")).valueInt(0, QStringLiteral("n")) == 0) {
            // Start above every number already in use.
            qint64 last = 0;
            for (const QString &table : requestTables()) {
                if (!c.tableExists(table))
                    continue;
                const ResultSet rs = c.query(QStringLiteral("select max(SeqNo) as m from %1").arg(table));
                last = qMax(last, rs.valueInt64(0, QStringLiteral("m")));
            }
            c.exec(QStringLiteral("insert into srv_seqno (lastno) values (%1)").arg(last));
        }
        c.commit();
    } catch (...) {
        c.rollback();
        throw;
    }
}

QString tablesFound(DbConnection &c)
{
    const ResultSet rs = c.query(QStringLiteral("show tables"));
    QStringList names;
    for (int r = 0; r < rs.recordCount(); ++r)
        names << rs.value(r, 0).toLower();
    if (names.isEmpty())
        return QString();
    names.sort();
    const bool ours = names.contains(QLatin1String("srv_seqno")) || names.contains(QLatin1String("giche"));
    const qsizetype count = names.size();
    constexpr qsizetype Named = 6;
    if (count > Named) {
        names = names.mid(0, Named);
        names << QStringLiteral("...");
    }
    return QStringLiteral("%1 %2%3 (%4)")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("table") : QStringLiteral("tables"),
             ours ? QStringLiteral(" of this system") : QString(), names.join(QStringLiteral(", ")));
}

void createDemoDatabase(const QString &sqliteFile)
{
    // The registrations file (BatchRegistry) belongs to the database beside
    // it: either of them holding anything is a database in use.
    QStringList present;
    for (const QString &file : {sqliteFile, sqliteFile + QStringLiteral("-batches")})
        if (QFile::exists(file))
            present << file;
    const QString afresh = QStringLiteral("--init-demo makes a new database and replaces none; to start afresh, move "
                                          "or remove %1 first")
                               .arg(present.join(QStringLiteral(" and ")));
    for (const QString &file : present) {
        QString found;
        try {
            SqliteDatabase existing(file);
            found = tablesFound(*existing.connect());
        } catch (const DbError &e) {
            found = QStringLiteral("something that is no database (%1)").arg(e.message());
        }
        if (!found.isEmpty())
            throw DbError(QStringLiteral("%1 already holds %2: %3").arg(file, found, afresh));
    }
    // What is left of a database removed by hand (its journals) is not
    // carried into the new one.
    for (const QString &file : {sqliteFile, sqliteFile + QStringLiteral("-batches")}) {
        for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
            const QString left = file + suffix;
            if (!QFile::exists(file) && QFile::exists(left) && !QFile::remove(left))
                throw DbError(QStringLiteral("Cannot remove %1, left by an earlier database").arg(left));
        }
    }
    SqliteDatabase db(sqliteFile);
    loadDemoData(*db.connect());
}

void loadDemoData(DbConnection &c)
{
    const QString found = tablesFound(c);
    if (!found.isEmpty()) {
        const QString name = c.query(QStringLiteral("show tables")).columnNames().value(0).section(QLatin1Char('_'), 2);
        throw DbError(QStringLiteral("The database %1 already holds %2: --init-demo makes a new database and replaces "
                                     "none; to start afresh, drop the database and create it again (DROP DATABASE "
                                     "%1; CREATE DATABASE %1 CHARACTER SET utf8mb4; README.md)")
                          .arg(name, found));
    }
    runInTransaction(c, schemaScript());
    runInTransaction(c, demoScript());
    ensureServerTables(c);
    runInTransaction(c, serverDemoScript());
}

} // namespace qvx
