// Asked how they are started, the client and the inspection tool print their
// usage and end, without opening a window (no display is needed); given an
// option they do not know, they say so with the usage and end with a failure.

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

struct ProgramRun
{
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

ProgramRun runProgram(const QString &program, const QStringList &arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no display a window could not open: the usage must come first.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    ProgramRun run;
    run.finished = p.waitForFinished(20000);
    if (!run.finished) {
        p.kill();
        p.waitForFinished(5000);
        return run;
    }
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

} // namespace

TEST(ProgramUsage, TheClientPrintsItsUsageAndEnds)
{
    for (const char *ask : {"--help", "-h"}) {
        const ProgramRun run = runProgram(QStringLiteral(QUVEX_CLIENT_PROGRAM), {QString::fromLatin1(ask)});
        ASSERT_TRUE(run.finished) << ask;
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("사용법: QUVEX_CLIENT [--home 폴더]\n"))) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("QUVEX_HOME")));
    }
}

TEST(ProgramUsage, TheInspectionToolPrintsItsUsageAndEnds)
{
    const ProgramRun run = runProgram(QStringLiteral(VANTOR_PROGRAM), {QStringLiteral("--help")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("사용법: Vantor [--server 주소[:포트]]\n"))) << run.out.toStdString();
}

TEST(ProgramUsage, AnOptionTheProgramsDoNotKnowEndsThemWithTheUsage)
{
    const ProgramRun client = runProgram(QStringLiteral(QUVEX_CLIENT_PROGRAM), {QStringLiteral("--hom"), QStringLiteral("run")});
    ASSERT_TRUE(client.finished);
    EXPECT_EQ(client.exitCode, 2);
    EXPECT_TRUE(client.out.isEmpty()) << client.out.toStdString();
    EXPECT_TRUE(client.err.startsWith(QStringLiteral("알 수 없는 인수입니다: --hom\n\n사용법: QUVEX_CLIENT [--home 폴더]\n")))
        << client.err.toStdString();

    const ProgramRun tool = runProgram(QStringLiteral(VANTOR_PROGRAM), {QStringLiteral("--sever"), QStringLiteral("x")});
    ASSERT_TRUE(tool.finished);
    EXPECT_EQ(tool.exitCode, 2);
    EXPECT_TRUE(tool.err.startsWith(QStringLiteral("알 수 없는 인수입니다: --sever\n\n사용법: Vantor [--server 주소[:포트]]\n")))
        << tool.err.toStdString();
}
