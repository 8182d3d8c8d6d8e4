// The server program as an operator runs it: its options, and a clean stop on
// SIGTERM or SIGINT (connections and database closed, exit code 0).

#include "backend/ServerOptions.h"
#include "backend/SqliteDatabase.h"
#include "platform/AppServer.h"
#include "support/TestServer.h"
#include "tests/backend/backend_databases.h"
#include "tests/backend/request_tables.h"
#include "support/Eventually.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>
#include <vector>

namespace {

struct ProgramRun
{
    int exitCode = -1;
    QString errors; // what it wrote on standard error
};

// QVXServer run to its end with these arguments.
ProgramRun runServerProgram(const QStringList &arguments)
{
    QProcess program;
    program.start(QStringLiteral(QVX_SERVER_PROGRAM), arguments);
    const bool ended = program.waitForFinished(60000);
    EXPECT_TRUE(ended) << arguments.join(QLatin1Char(' ')).toStdString();
    return {ended ? program.exitCode() : -1, QString::fromUtf8(program.readAllStandardError())};
}

ProgramRun initDemo(const QString &file)
{
    return runServerProgram({QStringLiteral("--db"), file, QStringLiteral("--init-demo")});
}

QByteArray frame(const QByteArray &json)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(json.size()), out.data());
    return out + json;
}

// QVXServer on a fresh demo database, on free loopback ports.
class ServerProgram
{
public:
    // `database`: an existing database file to serve (default: a fresh demo
    // database); `options`: further options.
    explicit ServerProgram(const QStringList &options = {}, const QString &database = QString())
    {
        const QString program = QStringLiteral(QVX_SERVER_PROGRAM);
        // A MariaDB database named in the options is served instead (the server refuses both).
        const bool mariaDb = options.contains(QStringLiteral("--mariadb"));
        m_db = database.isEmpty() ? m_dir.filePath(QStringLiteral("qvx.sqlite")) : database;
        if (database.isEmpty() && !mariaDb) {
            const ProgramRun init = initDemo(m_db);
            EXPECT_EQ(init.exitCode, 0) << init.errors.toStdString();
        }
        const QStringList served = mariaDb ? QStringList() : QStringList{QStringLiteral("--db"), m_db};
        m_process.start(program, served + QStringList{QStringLiteral("--port"), QStringLiteral("0"),
                                                         QStringLiteral("--relay-port"), QStringLiteral("0")}
                                     + options);
        // The port it took is in its first line.
        QDeadlineTimer deadline(30000);
        static const QRegularExpression listening(QStringLiteral("listening on [0-9.]+:(\\d+)"));
        while (m_port == 0 && !deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(100);
            m_output += QString::fromUtf8(m_process.readAllStandardOutput());
            const auto match = listening.match(m_output);
            if (match.hasMatch())
                m_port = quint16(match.captured(1).toUInt());
        }
    }
    ~ServerProgram()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    quint16 port() const { return m_port; }
    QString dbFile() const { return m_db; }
    QString dir() const { return m_dir.path(); }
    QProcess &process() { return m_process; }
    QString output() { return m_output += QString::fromUtf8(m_process.readAllStandardOutput()); }

private:
    QTemporaryDir m_dir;
    QString m_db;
    QProcess m_process;
    QString m_output;
    quint16 m_port = 0;
};

void stopsCleanlyOn(int signalNumber)
{
    ServerProgram server;
    ASSERT_NE(server.port(), 0) << server.output().toStdString();
    qvx::TcpAppServer client;
    client.open(QStringLiteral("127.0.0.1"), server.port());
    client.execute(QStringLiteral("insert into error (bankid, errcode, errcontents) values ('ZZ', 'S01', 'never committed')"));

    ASSERT_EQ(::kill(pid_t(server.process().processId()), signalNumber), 0);
    ASSERT_TRUE(server.process().waitForFinished(30000));
    EXPECT_EQ(server.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.process().exitCode(), 0) << server.process().readAllStandardError().toStdString();
    EXPECT_TRUE(server.output().contains(QStringLiteral("shutting down")));

    // The database was closed: its write-ahead log is folded in and gone, and
    // the open transaction was rolled back.
    EXPECT_FALSE(QFile::exists(server.dbFile() + QStringLiteral("-wal")));
    qvx::SqliteDatabase database(server.dbFile());
    EXPECT_EQ(database.connect()->query(QStringLiteral("select count(*) as n from error where errcode = 'S01'"))
                  .valueInt(0, QStringLiteral("n")),
              0);
    EXPECT_THROW(client.select(QStringLiteral("select 1")), qvx::AppServerError);
}

} // namespace

TEST(ServerProgram, StopsCleanlyOnSigterm)
{
    stopsCleanlyOn(SIGTERM);
}

TEST(ServerProgram, StopsCleanlyOnSigint)
{
    stopsCleanlyOn(SIGINT);
}

TEST(ServerProgram, LimitsAreTakenFromTheCommandLine)
{
    qvx::ServerOptions options;
    QString error;
    ASSERT_TRUE(qvx::parseServerOptions({QStringLiteral("QVXServer"), QStringLiteral("--max-connections"), QStringLiteral("8"),
                                         QStringLiteral("--transaction-timeout"), QStringLiteral("90"),
                                         QStringLiteral("--open-timeout"), QStringLiteral("2000")},
                                        options, &error))
        << error.toStdString();
    EXPECT_EQ(options.maxConnections, 8);
    EXPECT_EQ(qvx::ServerOptions().statementTimeoutMs, 60000);
    ASSERT_TRUE(qvx::parseServerOptions({QStringLiteral("QVXServer"), QStringLiteral("--statement-timeout"), QStringLiteral("1500"),
                                         QStringLiteral("--max-buffered-bytes"), QStringLiteral("1048576"),
                                         QStringLiteral("--max-queued-bytes"), QStringLiteral("65536"),
                                         QStringLiteral("--max-answer-bytes"), QStringLiteral("2097152"),
                                         QStringLiteral("--relay-login-timeout"), QStringLiteral("2500"),
                                         QStringLiteral("--relay-max-connections"), QStringLiteral("50")},
                                        options, &error))
        << error.toStdString();
    EXPECT_EQ(options.statementTimeoutMs, 1500);
    EXPECT_EQ(options.maxBufferedBytes, 1048576);
    EXPECT_EQ(options.maxQueuedBytes, 65536);
    EXPECT_EQ(options.maxAnswerBytes, 2097152);
    EXPECT_EQ(qvx::ServerOptions().maxAnswerBytes, 2LL << 30);
    EXPECT_EQ(options.relayLoginTimeoutMs, 2500);
    EXPECT_EQ(options.relayMaxConnections, 50);
    QProcess help;
    help.start(QStringLiteral(QVX_SERVER_PROGRAM), {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(10000));
    const QString helpText = QString::fromUtf8(help.readAllStandardOutput());
    for (const char *option : {"--statement-timeout", "--max-buffered-bytes", "--max-queued-bytes", "--max-answer-bytes",
                               "--relay-login-timeout",
                               "--relay-max-connections", "--relay-max-logins-per-address",
                               "--max-connections-per-address"})
        EXPECT_TRUE(helpText.contains(QLatin1String(option))) << option;
    // A full relay closes the oldest login of the address holding the most, as
    // the relay does; the help said the new login was refused.
    const QString relayHelp = helpText.simplified();
    EXPECT_TRUE(relayHelp.contains(QLatin1String("the new login closes the oldest login of the peer address holding "
                                                 "the most")))
        << relayHelp.toStdString();
    EXPECT_FALSE(relayHelp.contains(QLatin1String("the new one refused"))) << relayHelp.toStdString();
    ASSERT_TRUE(qvx::parseServerOptions({QStringLiteral("QVXServer"), QStringLiteral("--max-connections-per-address"),
                                         QStringLiteral("3")},
                                        options, &error));
    EXPECT_EQ(options.maxConnectionsPerAddress, 3);
    EXPECT_EQ(options.transactionTimeoutMs, 90000);
    EXPECT_EQ(options.openTimeoutMs, 2000);
    EXPECT_EQ(qvx::ServerOptions().transactionTimeoutMs, 60000);
    // The whole life of a transaction: in seconds, 10 minutes by default, named in the help.
    EXPECT_TRUE(helpText.contains(QLatin1String("--transaction-max-life")));
    EXPECT_EQ(qvx::ServerOptions().transactionMaxLifeMs, 600000);
    ASSERT_TRUE(qvx::parseServerOptions({QStringLiteral("QVXServer"), QStringLiteral("--transaction-max-life"),
                                         QStringLiteral("120")},
                                        options, &error));
    EXPECT_EQ(options.transactionMaxLifeMs, 120000);
    // Two databases named: refused, not one of them silently ignored.
    EXPECT_FALSE(qvx::parseServerOptions({QStringLiteral("QVXServer"), QStringLiteral("--db"), QStringLiteral("a.sqlite"),
                                          QStringLiteral("--mariadb"), QStringLiteral("socket=/tmp/s;database=quvex")},
                                         options, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("--db and --mariadb"))) << error.toStdString();
    EXPECT_FALSE(qvx::parseServerOptions({QStringLiteral("QVXServer"), QStringLiteral("--max-connections"), QStringLiteral("0")},
                                         options, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("max-connections")));
}

// A room whose floors could not hold an ordinary request or an answer's
// first buffer would refuse even a select of one value: refused at start,
// naming the least for the connections served.
TEST(ServerProgram, ARoomTooSmallForItsConnectionsIsRefusedNamingTheLeast)
{
    const auto parse = [](QStringList arguments, QString &error) {
        arguments.prepend(QStringLiteral("QVXServer"));
        qvx::ServerOptions options;
        return qvx::parseServerOptions(arguments, options, &error);
    };
    QString error;
    EXPECT_FALSE(parse({"--max-answer-bytes", "65536"}, error));
    EXPECT_TRUE(error.contains(QStringLiteral("at least 33554432"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("256 connections"))) << error.toStdString();
    EXPECT_FALSE(parse({"--max-answer-bytes", "33554431"}, error));
    EXPECT_TRUE(parse({"--max-answer-bytes", "33554432"}, error)) << error.toStdString();
    EXPECT_TRUE(parse({"--max-connections", "8", "--max-answer-bytes", "1048576"}, error)) << error.toStdString();
    EXPECT_FALSE(parse({"--max-connections", "100000"}, error));
    EXPECT_TRUE(error.contains(QStringLiteral("--max-buffered-bytes"))) << error.toStdString();
    EXPECT_FALSE(parse({"--max-buffered-bytes", "1048576"}, error));
    EXPECT_TRUE(error.contains(QStringLiteral("--max-buffered-bytes 1048576 is too small for 256 connections: at "
                                              "least 8388608")))
        << error.toStdString();
    EXPECT_TRUE(parse({"--max-buffered-bytes", "8388608"}, error)) << error.toStdString();

    // The least a server accepts serves a select.
    qvx::test::TestServer server(qvx::test::TestServer::Config{true, [](qvx::ServerOptions &o) {
                                                                  o.maxAnswerBytes = 33554432;
                                                                  o.maxBufferedBytes = 8388608;
                                                              }});
    auto &app = server.client();
    EXPECT_EQ(app.select(QStringLiteral("select 'x' as x")).value(0, 0), QStringLiteral("x"));
    EXPECT_EQ(app.select(QStringLiteral("select * from bank")).recordCount(),
              server.query(QStringLiteral("select count(*) as n from bank")).valueInt(0, QStringLiteral("n")));
}

TEST(ServerProgram, PortsAndByteLimitsAreCheckedAgainstTheirRanges)
{
    const auto parse = [](QStringList arguments, qvx::ServerOptions &options, QString &error) {
        arguments.prepend(QStringLiteral("QVXServer"));
        return qvx::parseServerOptions(arguments, options, &error);
    };
    qvx::ServerOptions options;
    QString error;
    ASSERT_TRUE(parse({"--port", "2111", "--relay-port", "0", "--max-queued-bytes", "1099511627776"}, options, error))
        << error.toStdString();
    EXPECT_EQ(options.port, 2111);
    EXPECT_EQ(options.relayPort, 0);
    EXPECT_EQ(options.maxQueuedBytes, qint64(1) << 40);
    for (const QStringList &bad : {QStringList{"--port", "65536"}, QStringList{"--relay-port", "-1"},
                                   QStringList{"--max-queued-bytes", "1099511627777"},
                                   QStringList{"--max-buffered-bytes", "1023"}, QStringList{"--bank-delay", "x"},
                                   QStringList{"--lock-timeout", "4294967296"}}) {
        qvx::ServerOptions untouched;
        EXPECT_FALSE(parse(bad, untouched, error)) << bad.join(' ').toStdString();
        EXPECT_EQ(error, QStringLiteral("Bad value for %1: %2").arg(bad.at(0), bad.at(1)));
        EXPECT_EQ(untouched.port, qvx::ServerOptions().port);
    }
}

namespace {

// A released transfer of the 기업은행 account, final approver APPR2.
QString releasedTransfer(const QString &date, const QString &time, int seqNo)
{
    return qvx::testing::requestInsert(
        QStringLiteral("giche"),
        {{"SendDate", date}, {"SendTime", time}, {"Service", "DY1"}, {"SeqNo", QString::number(seqNo)},
         {"SendID", "QVX0000001"}, {"RecvID", "IBK0300"}, {"FirmID", "HB0301"}, {"BankID", "03"}, {"USERID", "MAKER"},
         {"CFMID", "APPR2"}, {"SendFlag", "1"}, {"MoBankNo", "12301234567890"}, {"Gubun", "30"},
         {"Price", "0000000150000"}, {"TRANS_BankID", "20"}, {"BankNo", "1002345678901"}, {"Name", "한빛상사"},
         {"sr_flag", "1"}, {"up_gubuncode", "0100100"}});
}

// A liquor collection (cmsjiche102) of user JURU, written as sent: sr_flag '1'.
QString liquorTransfer(const QString &date, const QString &time, int seqNo)
{
    return qvx::testing::requestInsert(
        QStringLiteral("cmsjiche102"),
        {{"SendDate", date}, {"SendTime", time}, {"Service", "DY1"}, {"SeqNo", QString::number(seqNo)},
         {"SendID", "QVX0000001"}, {"RecvID", "IBK0300"}, {"FirmID", "HB0301"}, {"BankID", "03"}, {"USERID", "JURU"},
         {"SendFlag", "1"}, {"bankNo", "1002345678901"}, {"Gubun", "20"}, {"Price", "0000000050000"},
         {"TRANS_BankID", "20"}, {"MoBankNo", "12301234567890"}, {"Name", "서울주류"}, {"JuFlag", "1"},
         {"JuMoney", "40000"}, {"nonJuMoney", "10000"}, {"sr_flag", "1"}, {"up_gubuncode", "0102100"}});
}

QString flagOf(qvx::TcpAppServer &client, const QString &table, int seqNo)
{
    return client.select(QStringLiteral("select sr_flag from %1 where seqno = %2").arg(table).arg(seqNo)).value(0, 0);
}

QString flagsOf(qvx::TcpAppServer &client, const QString &time)
{
    const qvx::ResultSet rs = client.select(
        QStringLiteral("select sr_flag from giche where cfmid = 'APPR2' and sendtime = '%1' order by seqno").arg(time));
    QString flags;
    for (int r = 0; r < rs.recordCount(); ++r)
        flags += rs.value(r, 0);
    return flags;
}

} // namespace

TEST(ServerProgram, ABatchRegisteredJustBeforeACrashIsAnsweredAfterTheRestart)
{
    QString dbFile;
    QTemporaryDir keep;
    {
        // The bank would answer in ten minutes: the server is killed long before.
        ServerProgram server({QStringLiteral("--bank-delay"), QStringLiteral("600000")});
        ASSERT_NE(server.port(), 0) << server.output().toStdString();
        qvx::TcpAppServer client;
        client.open(QStringLiteral("127.0.0.1"), server.port());
        const QString today = client.serverTime().left(8);
        // Registered and answered 1.
        client.execute(releasedTransfer(today, QStringLiteral("101000"), 901));
        client.execute(releasedTransfer(today, QStringLiteral("101000"), 902));
        // Released, but the registration never came: the approver was not told it went out.
        client.execute(releasedTransfer(today, QStringLiteral("102000"), 903));
        // A liquor batch registered, and one committed whose registration never came.
        client.execute(liquorTransfer(today, QStringLiteral("103000"), 904));
        client.execute(liquorTransfer(today, QStringLiteral("104000"), 905));
        client.execute(liquorTransfer(today, QStringLiteral("104000"), 906));
        // A balance inquiry committed and never registered.
        client.execute(qvx::testing::requestInsert(
            QStringLiteral("amt_search"),
            {{"SendDate", today}, {"SendTime", "105000"}, {"Service", "DY1"}, {"SeqNo", "907"}, {"BankID", "04"},
             {"USERID", "MAKER"}, {"BankNo", "123401234567"}, {"sr_flag", "1"}, {"up_gubuncode", "0600300"}}));
        client.execute(QStringLiteral("commit"));
        ASSERT_EQ(client.sendDesc(QStringLiteral("0100100"), QStringLiteral("APPR2"), QStringLiteral("0"),
                                  QStringLiteral("0"), QStringLiteral("101000")),
                  1);
        ASSERT_EQ(client.sendDesc(QStringLiteral("0102100"), QStringLiteral("JURU"), QStringLiteral("904"),
                                  QStringLiteral("904"), QStringLiteral("103000")),
                  1);
        ASSERT_EQ(::kill(pid_t(server.process().processId()), SIGKILL), 0);
        ASSERT_TRUE(server.process().waitForFinished(10000));
        // The database outlives this server's folder.
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                      QStringLiteral("-batches"), QStringLiteral("-batches-wal"),
                                      QStringLiteral("-batches-shm")})
            if (QFile::exists(server.dbFile() + suffix)) {
                ASSERT_TRUE(QFile::copy(server.dbFile() + suffix, keep.filePath(QStringLiteral("qvx.sqlite")) + suffix));
            }
        dbFile = keep.filePath(QStringLiteral("qvx.sqlite"));
    }
    ServerProgram restarted({QStringLiteral("--bank-delay"), QStringLiteral("0")}, dbFile);
    ASSERT_NE(restarted.port(), 0) << restarted.output().toStdString();
    qvx::TcpAppServer client;
    client.open(QStringLiteral("127.0.0.1"), restarted.port());
    QDeadlineTimer deadline(10000);
    while (flagsOf(client, QStringLiteral("101000")) != QStringLiteral("44") && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(flagsOf(client, QStringLiteral("101000")), QStringLiteral("44"));
    // Back on APPR2's list of batches to send.
    EXPECT_EQ(flagsOf(client, QStringLiteral("102000")), QStringLiteral("0"));
    // The registered liquor batch is answered; the rest, whose senders were
    // told the send failed, are send errors the bank never answers.
    deadline.setRemainingTime(10000);
    while (flagOf(client, QStringLiteral("cmsjiche102"), 904) != QStringLiteral("4") && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(flagOf(client, QStringLiteral("cmsjiche102"), 904), QStringLiteral("4"));
    EXPECT_EQ(flagOf(client, QStringLiteral("cmsjiche102"), 905), QStringLiteral("3"));
    EXPECT_EQ(flagOf(client, QStringLiteral("cmsjiche102"), 906), QStringLiteral("3"));
    EXPECT_EQ(flagOf(client, QStringLiteral("amt_search"), 907), QStringLiteral("3"));

    // A result inquiry that names a row of the failed batch finds no such
    // transfer at the bank, and does not have the bank process it now.
    const QString today = client.serverTime().left(8);
    client.execute(qvx::testing::requestInsert(
        QStringLiteral("icheresult_102"),
        {{"SendDate", today}, {"SendTime", "110000"}, {"Service", "DY1"}, {"SeqNo", "908"}, {"BankID", "03"},
         {"USERID", "JURU"}, {"ICHE_SendDate", today}, {"ORG_SEQNO", "905"}, {"sr_flag", "1"},
         {"up_gubuncode", "0601100"}}));
    client.execute(QStringLiteral("commit"));
    ASSERT_EQ(client.sendDesc(QStringLiteral("0601100"), QStringLiteral("JURU"), QStringLiteral("908"),
                              QStringLiteral("908"), QStringLiteral("000000")),
              1);
    deadline.setRemainingTime(10000);
    while (flagOf(client, QStringLiteral("icheresult_102"), 908) != QStringLiteral("4") && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(client.select(QStringLiteral("select errcode from icheresult_102 where seqno = 908")).value(0, 0),
              QStringLiteral("0041"));
    EXPECT_EQ(flagOf(client, QStringLiteral("cmsjiche102"), 905), QStringLiteral("3"));
}

TEST(ServerProgram, SigtermAnswersWhatWasReceivedAndEndsWithinSecondsUnderLoad)
{
    // No statement time limit to speak of: the endless statement below ends only by the shutdown.
    ServerProgram server({QStringLiteral("--statement-timeout"), QStringLiteral("600000")});
    ASSERT_NE(server.port(), 0) << server.output().toStdString();

    // One client runs a statement that would take days.
    QTcpSocket endless;
    endless.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(endless.waitForConnected(5000));
    endless.write(frame(R"({"id":1,"method":"open","args":["QVXServer.QVSERVER01"]})"));
    endless.write(frame(R"({"id":2,"method":"cms_select1","args":["select count(*) as n from error a, error b, error c, error d, error e, error f"]})"));
    endless.flush();

    // Writers commit as fast as they can, each counting the commits answered.
    constexpr int Writers = 32;
    std::vector<int> acknowledged(Writers, 0);
    std::vector<std::thread> threads;
    std::atomic<int> started{0};
    std::atomic<int> committed{0};
    for (int t = 0; t < Writers; ++t) {
        threads.emplace_back([&, t] {
            qvx::TcpAppServer client;
            try {
                client.open(QStringLiteral("127.0.0.1"), server.port());
                ++started;
                for (int n = 0;; ++n) {
                    client.execute(QStringLiteral("insert into error (bankid, errcode, errcontents) values ('ZZ', 'W%1-%2', 'x')")
                                       .arg(t)
                                       .arg(n));
                    client.execute(QStringLiteral("commit"));
                    ++acknowledged[size_t(t)];
                    ++committed;
                }
            } catch (const qvx::AppServerError &) {
            }
        });
    }
    QDeadlineTimer ready(10000);
    while (started < Writers && !ready.hasExpired())
        QThread::msleep(10);
    // Stop only once the writers are under way: on a loaded machine the first commits can take a while.
    QDeadlineTimer underWay(20000);
    while (committed < Writers && !underWay.hasExpired())
        QThread::msleep(10);
    QThread::msleep(100);

    QElapsedTimer stopping;
    stopping.start();
    ASSERT_EQ(::kill(pid_t(server.process().processId()), SIGTERM), 0);
    ASSERT_TRUE(server.process().waitForFinished(30000));
    EXPECT_LT(stopping.elapsed(), 10000); // not held until the statement's time limit
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(server.process().exitCode(), 0) << server.process().readAllStandardError().toStdString();

    // The endless statement was stopped and answered.
    QByteArray answers;
    while (endless.waitForReadyRead(1000))
        answers += endless.readAll();
    answers += endless.readAll();
    EXPECT_TRUE(answers.contains("\"id\":2")) << answers.toStdString();

    // Every commit that was stored was answered, and none that was answered is missing.
    qvx::SqliteDatabase database(server.dbFile());
    auto db = database.connect();
    int total = 0;
    for (int t = 0; t < Writers; ++t) {
        const int stored = db->query(QStringLiteral("select count(*) as n from error where errcode like 'W%1-%'").arg(t))
                               .valueInt(0, QStringLiteral("n"));
        EXPECT_EQ(stored, acknowledged[size_t(t)]) << "writer " << t;
        total += stored;
    }
    EXPECT_GT(total, 0);
}

namespace {

// The server program on this run's back end: a fresh SQLite demo file, or a
// scratch MariaDB database served through --mariadb.
class ServerProgramOnBackend : public qvx::testing::BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped())
            return;
        if (onMariaDb()) {
            m_mariaDb = qvx::testing::ScratchMariaDb::create();
            m_options = {QStringLiteral("--mariadb"), m_mariaDb->connection()};
        }
    }
    // Started on the same database as every earlier start of this test.
    std::unique_ptr<ServerProgram> start(QStringList options)
    {
        auto program = std::make_unique<ServerProgram>(options + m_options, m_dbFile);
        if (m_dbFile.isEmpty() && !onMariaDb())
            m_dbFile = program->dbFile();
        return program;
    }
    void twoBatchesOfTheSameNumbersStoppedBy(int signal);

private:
    std::shared_ptr<qvx::testing::ScratchMariaDb> m_mariaDb;
    QStringList m_options;
    QString m_dbFile;
};

QString approverFlags(qvx::TcpAppServer &client, const QString &approver, const QString &time)
{
    const qvx::ResultSet rs = client.select(
        QStringLiteral("select sr_flag from giche where cfmid = '%1' and sendtime = '%2' order by seqno").arg(approver, time));
    QString flags;
    for (int r = 0; r < rs.recordCount(); ++r)
        flags += rs.value(r, 0);
    return flags;
}

QString releasedBy(const QString &approver, const QString &date, const QString &time, int seqNo)
{
    return releasedTransfer(date, time, seqNo).replace(QStringLiteral("'APPR2'"), qvx::sqlQuote(approver));
}

} // namespace

// Stopped (`signal`) while batch X of APPR1 (numbers 1-3) is registered and
// unanswered, batch Y of APPR2 with the same numbers and one row numbered 2
// of APPR3 are committed and never registered: after the restart X is paid
// whole, Y and the lone row are back on their approvers' lists.
void ServerProgramOnBackend::twoBatchesOfTheSameNumbersStoppedBy(int signal)
{
    auto server = start({QStringLiteral("--bank-delay"), QStringLiteral("600000")});
    ASSERT_NE(server->port(), 0) << server->output().toStdString();
    {
        qvx::TcpAppServer x, y;
        x.open(QStringLiteral("127.0.0.1"), server->port());
        y.open(QStringLiteral("127.0.0.1"), server->port());
        const QString today = x.serverTime().left(8);
        for (int n = 1; n <= 3; ++n)
            x.execute(releasedBy(QStringLiteral("APPR1"), today, QStringLiteral("101500"), n));
        x.execute(QStringLiteral("commit"));
        for (int n = 1; n <= 3; ++n)
            y.execute(releasedBy(QStringLiteral("APPR2"), today, QStringLiteral("101600"), n));
        y.execute(releasedBy(QStringLiteral("APPR3"), today, QStringLiteral("101700"), 2));
        y.execute(QStringLiteral("commit"));
        ASSERT_EQ(x.sendDesc(QStringLiteral("0100100"), QStringLiteral("APPR1"), QStringLiteral("0"), QStringLiteral("0"),
                             QStringLiteral("101500")),
                  1);
        ASSERT_EQ(::kill(pid_t(server->process().processId()), signal), 0);
        ASSERT_TRUE(server->process().waitForFinished(10000));
    }
    auto restarted = start({QStringLiteral("--bank-delay"), QStringLiteral("0")});
    ASSERT_NE(restarted->port(), 0) << restarted->output().toStdString();
    qvx::TcpAppServer client;
    client.open(QStringLiteral("127.0.0.1"), restarted->port());
    QDeadlineTimer deadline(15000);
    while (approverFlags(client, QStringLiteral("APPR1"), QStringLiteral("101500")) != QStringLiteral("444")
           && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(approverFlags(client, QStringLiteral("APPR1"), QStringLiteral("101500")), QStringLiteral("444"));
    EXPECT_EQ(approverFlags(client, QStringLiteral("APPR2"), QStringLiteral("101600")), QStringLiteral("000"));
    EXPECT_EQ(approverFlags(client, QStringLiteral("APPR3"), QStringLiteral("101700")), QStringLiteral("0"));
}

TEST_P(ServerProgramOnBackend, TwoBatchesOfTheSameNumbersAfterAKill)
{
    twoBatchesOfTheSameNumbersStoppedBy(SIGKILL);
}

TEST_P(ServerProgramOnBackend, TwoBatchesOfTheSameNumbersAfterSigterm)
{
    twoBatchesOfTheSameNumbersStoppedBy(SIGTERM);
}

QVX_ON_EVERY_BACKEND(ServerProgramOnBackend);

// --init-demo replaced whatever was at --db, a database in use included: it
// now makes a new database only and says what it found and how to start afresh.
TEST(ServerProgram, InitDemoReplacesNoDatabase)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("qvx.sqlite"));
    ASSERT_EQ(initDemo(db).exitCode, 0);
    {
        qvx::SqliteDatabase database(db);
        database.connect()->exec(
            QStringLiteral("insert into error (bankid, errcode, errcontents) values ('ZZ', 'K01', 'kept')"));
    }
    const ProgramRun again = initDemo(db);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.errors.contains(db + QStringLiteral(" already holds ")) && again.errors.contains(QStringLiteral("tables of this system"))
                && again.errors.contains(QStringLiteral("move or remove ") + db))
        << again.errors.toStdString();
    qvx::SqliteDatabase database(db);
    EXPECT_EQ(database.connect()->query(QStringLiteral("select count(*) as n from error where errcode = 'K01'"))
                  .valueInt(0, QStringLiteral("n")),
              1);

    // A file that is no database is left as it is.
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a database\n");
    notes.close();
    const ProgramRun onText = initDemo(text);
    EXPECT_EQ(onText.exitCode, 1);
    EXPECT_TRUE(onText.errors.contains(QStringLiteral("no database"))) << onText.errors.toStdString();
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), QByteArray("not a database\n"));
    notes.close();

    // The registrations of a database whose file was removed by hand are
    // not taken over by a new one; with both removed the demo is made.
    ASSERT_TRUE(QFile::copy(db, db + QStringLiteral("-moved")));
    ASSERT_TRUE(QFile::rename(db + QStringLiteral("-moved"), dir.filePath(QStringLiteral("new.sqlite-batches"))));
    const QString fresh = dir.filePath(QStringLiteral("new.sqlite"));
    const ProgramRun besideRegistrations = initDemo(fresh);
    EXPECT_EQ(besideRegistrations.exitCode, 1);
    EXPECT_TRUE(besideRegistrations.errors.contains(fresh + QStringLiteral("-batches already holds")))
        << besideRegistrations.errors.toStdString();
    EXPECT_FALSE(QFile::exists(fresh));
    ASSERT_TRUE(QFile::remove(fresh + QStringLiteral("-batches")));
    EXPECT_EQ(initDemo(fresh).exitCode, 0);
}

// With its relay port taken the server started without its relay, and the
// clients logged in to whatever held the port: it refuses to start, as it
// does for a taken application port.
TEST(ServerProgram, ATakenRelayPortIsRefused)
{
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    const QString port = QString::number(taken.serverPort());
    ServerProgram server({QStringLiteral("--relay-port"), port});
    ASSERT_TRUE(server.process().state() == QProcess::NotRunning || server.process().waitForFinished(30000));
    EXPECT_EQ(server.process().exitCode(), 1);
    EXPECT_EQ(server.port(), 0) << server.output().toStdString();
    const QString errors = QString::fromUtf8(server.process().readAllStandardError());
    EXPECT_TRUE(errors.contains(QStringLiteral("127.0.0.1:") + port + QStringLiteral(" (relay port)"))) << errors.toStdString();
}

namespace {

// A connection from a loopback address of its own that opens a server
// object; `error` is the answer's error, empty when it opened.
struct PeerConnection
{
    std::unique_ptr<QTcpSocket> socket = std::make_unique<QTcpSocket>();
    QString error;
};

PeerConnection openFrom(const QString &address, quint16 port)
{
    PeerConnection c;
    QTcpSocket &s = *c.socket;
    if (!s.bind(QHostAddress(address))) {
        c.error = QStringLiteral("cannot bind ") + address;
        return c;
    }
    s.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!s.waitForConnected(5000)) {
        c.error = QStringLiteral("not connected");
        return c;
    }
    s.write(frame(R"({"id":1,"method":"open","args":["QVXServer.QVSERVER01"]})"));
    QByteArray answer;
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        answer += s.readAll();
        if (answer.size() >= 4 && answer.size() >= 4 + qint64(qFromBigEndian<quint32>(answer.constData())))
            break;
        if (!s.waitForReadyRead(100) && s.state() != QAbstractSocket::ConnectedState && s.bytesAvailable() == 0)
            break;
    }
    const QJsonObject o = QJsonDocument::fromJson(answer.mid(4)).object();
    if (!o.value(QStringLiteral("ok")).toBool())
        c.error = o.isEmpty() ? QStringLiteral("no answer") : o.value(QStringLiteral("error")).toString();
    return c;
}

} // namespace

// 255 opened idle connections of one peer kept every other client out for
// as long as it held them. At the defaults a peer address holds its share of
// the places; the clients of every other address are served meanwhile, and
// no opened connection is closed for it.
TEST(ServerProgram, OnePeerAddressHoldsNoMoreThanItsShareOfThePlaces)
{
    ServerProgram server;
    ASSERT_NE(server.port(), 0) << server.output().toStdString();
    const int share = qvx::ServerOptions().maxConnectionsPerAddress;
    ASSERT_GT(share, 0);
    ASSERT_LT(share, qvx::ServerOptions().maxConnections);
    std::vector<PeerConnection> held;
    for (int i = 0; i < share; ++i) {
        held.push_back(openFrom(QStringLiteral("127.0.0.2"), server.port()));
        ASSERT_EQ(held.back().error, QString()) << "connection " << i;
    }
    const PeerConnection beyond = openFrom(QStringLiteral("127.0.0.2"), server.port());
    EXPECT_TRUE(beyond.error.startsWith(QStringLiteral("Too many connections from this address"))) << beyond.error.toStdString();

    // The clerks elsewhere get in.
    qvx::TcpAppServer clerk;
    clerk.open(QStringLiteral("127.0.0.1"), server.port());
    EXPECT_EQ(clerk.select(QStringLiteral("select 1 as one")).valueInt(0, QStringLiteral("one")), 1);
    EXPECT_EQ(openFrom(QStringLiteral("127.0.0.3"), server.port()).error, QString());

    // Every one of the peer's connections is still served, and a place it
    // gives back is its own again.
    for (PeerConnection &c : held)
        ASSERT_EQ(c.socket->state(), QAbstractSocket::ConnectedState);
    held.front().socket->abort();
    QString again = QStringLiteral("not tried");
    for (QDeadlineTimer deadline(10000); !again.isEmpty() && !deadline.hasExpired(); QThread::msleep(50))
        again = openFrom(QStringLiteral("127.0.0.2"), server.port()).error;
    EXPECT_EQ(again, QString());

    ASSERT_EQ(::kill(pid_t(server.process().processId()), SIGTERM), 0);
    ASSERT_TRUE(server.process().waitForFinished(30000));
    const QString errors = QString::fromUtf8(server.process().readAllStandardError());
    EXPECT_EQ(errors.count(QStringLiteral("127.0.0.2 holds %1 connections").arg(share)), 1) << errors.toStdString();
}

namespace {

// `rows` released transfers of APPR2 at 10:30:00 of `date`, numbered from
// `first`, one in ten to a closed account (the bank answers each of those
// with a failure notice), written straight to the database.
void insertReleasedTransfers(const QString &dbFile, const QString &date, int first, int rows)
{
    qvx::SqliteDatabase database(dbFile);
    database.connect()->exec(
        QStringLiteral("insert into giche (SendDate, SendTime, Service, SeqNo, SendID, RecvID, FirmID, BankID, USERID, "
                       "CFMID, SendFlag, MoBankNo, Gubun, Price, TRANS_BankID, BankNo, Name, sr_flag, up_gubuncode) "
                       "with recursive s(n) as (select %2 union all select n + 1 from s where n < %3) "
                       "select '%1', '103000', 'DY1', n, 'QVX0000001', 'IBK0300', 'HB0301', '03', 'MAKER', 'APPR2', "
                       "'1', '12301234567890', '30', '0000000150000', '20', case when n % 10 = 0 then '999000000001' "
                       "else '1002345678901' end, '한빛상사', '1', '0100100' from s")
            .arg(date)
            .arg(first)
            .arg(first + rows - 1));
}

// What a count answers on a connection of its own; -1 when it failed.
int countOf(const QString &dbFile, const QString &sql)
{
    try {
        qvx::SqliteDatabase database(dbFile);
        return database.connect()->query(sql).value(0, 0).toInt();
    } catch (const qvx::TextError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return -1;
    }
}

} // namespace

// A transfer batch of 10,000 rows at the default options: the bank answers it
// in parts (its first answered rows are seen well before the last) while
// another clerk's numbers and commits go through; a SIGTERM in the middle
// ends the server cleanly, and the next start answers the rest, each row
// once (one failure notice per row to a closed account).
TEST(ServerProgram, ALargeBatchCutBySigtermIsFinishedOnceAndWholeAtTheNextStart)
{
    constexpr int Rows = 10000, First = 500001;
    QTemporaryDir keep;
    const QString kept = keep.filePath(QStringLiteral("qvx.sqlite"));
    QString today;
    const QString answered = QStringLiteral("select count(*) from giche where cfmid = 'APPR2' and sendtime = '103000' "
                                            "and sr_flag = '4'");
    {
        ServerProgram server;
        ASSERT_NE(server.port(), 0) << server.output().toStdString();
        qvx::TcpAppServer client;
        client.open(QStringLiteral("127.0.0.1"), server.port());
        today = client.serverTime().left(8);
        insertReleasedTransfers(server.dbFile(), today, First, Rows);
        ASSERT_EQ(client.sendDesc(QStringLiteral("0100100"), QStringLiteral("APPR2"), QStringLiteral("0"),
                                  QStringLiteral("0"), QStringLiteral("103000")),
                  1);

        std::atomic<bool> stop{false};
        std::atomic<int> wrote{0}, failed{0};
        std::thread clerk([&] {
            qvx::TcpAppServer other;
            other.open(QStringLiteral("127.0.0.1"), server.port());
            while (!stop) {
                try {
                    const int no = other.maxSeqNo(1);
                    if (no < 0) {
                        ++failed;
                        continue;
                    }
                    other.execute(releasedTransfer(today, QStringLiteral("104500"), no + 1));
                    other.execute(QStringLiteral("commit"));
                    ++wrote;
                } catch (const qvx::AppServerError &) {
                    ++failed;
                    other.close();
                    other.open(QStringLiteral("127.0.0.1"), server.port());
                }
            }
        });
        int firstSeen = 0;
        QDeadlineTimer deadline(120000);
        while (firstSeen <= 0 && !deadline.hasExpired()) {
            firstSeen = countOf(server.dbFile(), answered);
            QThread::msleep(5);
        }
        stop = true;
        clerk.join();
        ASSERT_EQ(::kill(pid_t(server.process().processId()), SIGTERM), 0);
        ASSERT_TRUE(server.process().waitForFinished(30000));
        EXPECT_EQ(server.process().exitCode(), 0);
        const int atExit = countOf(server.dbFile(), answered);
        std::fprintf(stderr, "first seen answered: %d of %d rows; at the exit %d; the clerk wrote %d times, failed %d\n",
                     firstSeen, Rows, atExit, int(wrote), int(failed));
        EXPECT_GT(firstSeen, 0);
        EXPECT_LT(firstSeen, Rows) << "the batch was stored in one piece";
        EXPECT_GT(wrote, 0);
        EXPECT_EQ(failed, 0);
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                      QStringLiteral("-batches"), QStringLiteral("-batches-wal"),
                                      QStringLiteral("-batches-shm")})
            if (QFile::exists(server.dbFile() + suffix)) {
                ASSERT_TRUE(QFile::copy(server.dbFile() + suffix, kept + suffix));
            }
    }
    ServerProgram restarted({}, kept);
    ASSERT_NE(restarted.port(), 0) << restarted.output().toStdString();
    QDeadlineTimer deadline(120000);
    while (countOf(kept, answered) != Rows && !deadline.hasExpired())
        QThread::msleep(50);
    EXPECT_EQ(countOf(kept, answered), Rows);
    EXPECT_EQ(countOf(kept, QStringLiteral("select count(*) from giche where cfmid = 'APPR2' and sendtime = '103000' "
                                           "and sr_flag <> '4'")),
              0);
    const auto notices = [&](const char *counted) {
        return countOf(kept, QStringLiteral("select count(%1) from ta_iche_err where err_senddate = '%2' and "
                                            "cast(org_seqno as integer) between %3 and %4")
                                 .arg(QLatin1String(counted), today)
                                 .arg(First)
                                 .arg(First + Rows - 1));
    };
    EXPECT_EQ(notices("*"), Rows / 10);
    EXPECT_EQ(notices("distinct org_seqno"), Rows / 10);
    EXPECT_EVENTUALLY(countOf(kept + QStringLiteral("-batches"), QStringLiteral("select count(*) from srv_batch")) == 0);
}
