// The first config.ini that the run command writes into a fresh program
// folder: the local server, and every list screen's column section, so the
// screen settings list the columns of every screen on a fresh install.

#include "core/ScreenSections.h"
#include "platform/Cp949.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

bool runScript(const char *name, const QString &home, const QString &port, const QString &relay)
{
    QProcess script;
    script.start(QStringLiteral("bash"), {QStringLiteral(QVX_SOURCE_DIR "/scripts/") + QLatin1String(name), home, port, relay});
    return script.waitForFinished(30000) && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}

bool writeFirstConfig(const QString &home)
{
    return runScript("first-config.sh", home, QStringLiteral("50211"), QStringLiteral("20001"));
}

QByteArray contentsOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(FirstConfig, EveryListScreenHasItsColumnsShown)
{
    QTemporaryDir home;
    ASSERT_TRUE(writeFirstConfig(home.path()));
    qvx::IniFile ini(home.filePath(QStringLiteral("config.ini")));
    EXPECT_EQ(ini.readString(QStringLiteral("Network"), QStringLiteral("IP Address")), QStringLiteral("127.0.0.1:50211"));
    EXPECT_EQ(ini.readString(QStringLiteral("Network"), QStringLiteral("RecvPort")), QStringLiteral("20001"));

    // Every section the screen settings offer, with its number of shown columns.
    const std::pair<const char *, int> sections[] = {
        {"QV_ICHEMAKE_FRM", 16},     {"QV_ICHEMAKEJURU_FRM", 16}, {"QV_ICHEVIEW_FRM", 21},
        {"QV_J_ICHEVIEW_FRM", 21},   {"QV_ICHEERRVIEW_FRM", 17},  {"QV_TICHEERRT_FRM", 17},
        {"QV_DEPOSIT_FRM", 18},      {"QV_DRAFT_FRM", 23},        {"QV_TRSUM_FRM", 20},
        {"QV_ICHESEARCH_FRM", 21},   {"QV_J_ICHESEARCH_FRM", 21}, {"QV_TICHENAMESEARCH_FRM", 9},
        {"QV_AMTSEARCH_FRM", 6}};
    for (const auto &[name, columns] : sections) {
        const QString section = QString::fromLatin1(name);
        ASSERT_TRUE(ini.sectionExists(section)) << name;
        for (int key = 1; key <= columns; ++key) {
            const QString value = ini.readString(section, QString::number(key));
            EXPECT_TRUE(value.startsWith(u'1') && value.size() > 1) << name << " key " << key;
        }
        EXPECT_FALSE(ini.valueExists(section, QString::number(columns + 1))) << name;
    }
    EXPECT_EQ(ini.readString(QStringLiteral("QV_ICHEMAKE_FRM"), QStringLiteral("8")), QStringLiteral("1이체금액"));
    EXPECT_EQ(ini.readString(QStringLiteral("QV_AMTSEARCH_FRM"), QStringLiteral("1")), QStringLiteral("1거래 은행"));
    EXPECT_EQ(ini.readString(QStringLiteral("QV_DEPOSIT_FRM"), QStringLiteral("14")), QStringLiteral("1어음/수표번호"));
}

TEST(FirstConfig, AnExistingConfigIsLeftAsItIs)
{
    QTemporaryDir home;
    QFile existing(home.filePath(QStringLiteral("config.ini")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("[Network]\r\nIP Address=10.1.2.3:211\r\n");
    existing.close();
    ASSERT_TRUE(writeFirstConfig(home.path()));
    qvx::IniFile ini(home.filePath(QStringLiteral("config.ini")));
    EXPECT_EQ(ini.readString(QStringLiteral("Network"), QStringLiteral("IP Address")), QStringLiteral("10.1.2.3:211"));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("QV_ICHEMAKE_FRM")));
}

TEST(FirstConfig, TheClientAddsTheColumnSectionsAConfigLacks)
{
    // A config.ini as the login dialog's server registration leaves it, with
    // one screen's section already set by the user.
    QTemporaryDir home;
    const QString name = home.filePath(QStringLiteral("config.ini"));
    QFile existing(name);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("[Network]\r\nIP Address=10.1.2.3:211\r\n[QV_AMTSEARCH_FRM]\r\n1=0X");
    existing.close();
    ASSERT_TRUE(WriteMissingScreenSections(name));

    // Every other section as the run command writes it.
    QTemporaryDir fresh;
    ASSERT_TRUE(writeFirstConfig(fresh.path()));
    const qvx::IniFile expected(fresh.filePath(QStringLiteral("config.ini")));
    const qvx::IniFile ini(name);
    EXPECT_EQ(ini.readString(QStringLiteral("Network"), QStringLiteral("IP Address")), QStringLiteral("10.1.2.3:211"));
    EXPECT_EQ(ini.keys(QStringLiteral("QV_AMTSEARCH_FRM")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(ini.readString(QStringLiteral("QV_AMTSEARCH_FRM"), QStringLiteral("1")), QStringLiteral("0X"));
    int sections = 0;
    for (const QString &section : expected.sections()) {
        if (!section.startsWith(QLatin1String("QV_")) || section == u"QV_AMTSEARCH_FRM")
            continue;
        ++sections;
        ASSERT_EQ(ini.keys(section), expected.keys(section)) << section.toStdString();
        for (const QString &key : expected.keys(section))
            EXPECT_EQ(ini.readString(section, key), expected.readString(section, key));
    }
    EXPECT_EQ(sections, 12);
    EXPECT_EQ(ini.readString(QStringLiteral("QV_ICHEMAKE_FRM"), QStringLiteral("8")), QStringLiteral("1이체금액"));

    // Nothing more to add the second time; no file is made where there is none.
    EXPECT_TRUE(WriteMissingScreenSections(name));
    EXPECT_TRUE(WriteMissingScreenSections(home.filePath(QStringLiteral("none.ini"))));
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("none.ini"))));
}

// Run again with other ports (QVX_PORT, QVX_RELAY_PORT), the run command left
// config.ini on the old ones and the login could not reach the server: the
// ports follow the server it starts, and nothing else of the file changes.
TEST(FirstConfig, TheRunCommandsPortsAreKeptInStep)
{
    QTemporaryDir home;
    const QString name = home.filePath(QStringLiteral("config.ini"));
    const auto cp949 = [](const char *text) { return qvx::Cp949::encode(QString::fromUtf8(text)); };
    const QByteArray before = cp949("; 사용자 설정\r\n[INIT]\r\nName=한빛상사\r\n[network]\r\n RecvPort = 20001\r\n"
                                    "ip address=127.0.0.1:50211\r\n[Other]\r\nRecvPort=1\r\n[Network]\r\nRecvPort=5");
    writeFile(name, before);
    ASSERT_TRUE(runScript("config-ports.sh", home.path(), QStringLiteral("50999"), QStringLiteral("21001")));
    EXPECT_EQ(contentsOf(name), cp949("; 사용자 설정\r\n[INIT]\r\nName=한빛상사\r\n[network]\r\n RecvPort = 21001\r\n"
                                      "ip address=127.0.0.1:50999\r\n[Other]\r\nRecvPort=1\r\n[Network]\r\nRecvPort=5"));
    const qvx::IniFile ini(name);
    EXPECT_EQ(ini.readString(QStringLiteral("Network"), QStringLiteral("IP Address")), QStringLiteral("127.0.0.1:50999"));
    EXPECT_EQ(ini.readString(QStringLiteral("Network"), QStringLiteral("RecvPort")), QStringLiteral("21001"));

    // A first config.ini is already on the ports it was written with.
    QTemporaryDir fresh;
    ASSERT_TRUE(writeFirstConfig(fresh.path()));
    const QByteArray first = contentsOf(fresh.filePath(QStringLiteral("config.ini")));
    ASSERT_TRUE(runScript("config-ports.sh", fresh.path(), QStringLiteral("50211"), QStringLiteral("20001")));
    EXPECT_EQ(contentsOf(fresh.filePath(QStringLiteral("config.ini"))), first);

    // A client pointed at another server is left pointed at it.
    const QByteArray elsewhere("[Network]\r\nIP Address=10.1.2.3:211\r\nRecvPort=20001\r\n");
    writeFile(name, elsewhere);
    ASSERT_TRUE(runScript("config-ports.sh", home.path(), QStringLiteral("50999"), QStringLiteral("21001")));
    EXPECT_EQ(contentsOf(name), elsewhere);
}
