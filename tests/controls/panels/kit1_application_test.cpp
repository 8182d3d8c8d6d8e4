#include "controls/panels/KitApplication.h"
#include "controls/panels/KitInstanceMark.h"
#include "platform/EditGuard.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

#include <QSysInfo>

#include <memory>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

TEST(KitTimerPool, IntervalsMustBeMultiplesOfMinIntervalAndFireByDivisor)
{
    TKitTimerPool pool(nullptr, 50);
    EXPECT_THROW(pool.AddItem(1, 125, nullptr), EKitTimerError);
    EXPECT_THROW(pool.AddItem(1, 25, nullptr), EKitTimerError);
    int fast = 0, slow = 0;
    pool.AddItem(1, 50, [&](QObject *) { ++fast; });
    pool.AddItem(2, 150, [&](QObject *) { ++slow; });
    EXPECT_THROW(pool.AddItem(2, 50, nullptr), EKitTimerError); // duplicate identifier
    EXPECT_TRUE(pool.Running());
    for (int i = 0; i < 6; ++i)
        pool.Tick();
    EXPECT_EQ(fast, 6);
    EXPECT_EQ(slow, 2);
    pool.RemoveItem(1);
    pool.RemoveItem(2);
    EXPECT_FALSE(pool.Running());
    EXPECT_EQ(pool.Count(), 0);
}

TEST(KitTimerPool, CallLimitStopsTheItemAndPoolEventGetsTheCount)
{
    TKitTimerPool pool(nullptr, 50);
    std::vector<int> counts;
    pool.OnTimer = [&](QObject *, quint16 id, int count) {
        EXPECT_EQ(id, 7);
        counts.push_back(count);
    };
    pool.AddItem(7, 50, nullptr);
    pool.FindItem(7)->CallLimit = 3;
    for (int i = 0; i < 5; ++i)
        pool.Tick();
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(pool.FindItem(7)->Enabled());
    pool.FindItem(7)->CallLimit = 0;
    pool.FindItem(7)->SetEnabled(true); // a limit of 0 cannot be enabled
    EXPECT_FALSE(pool.FindItem(7)->Enabled());
}

TEST(KitTimerPool, ItemIntervalChangesKeepToMultiples)
{
    TKitTimerPool pool(nullptr, 50);
    pool.AddItem(1, 100, nullptr);
    TKitTimerItem *t = pool.FindItem(1);
    EXPECT_EQ(t->Divisor(), 2);
    t->SetInterval(120);
    EXPECT_EQ(t->Interval(), 100);
    t->SetInterval(0);
    EXPECT_EQ(t->Interval(), 50);
    EXPECT_EQ(t->Divisor(), 1);
    EXPECT_THROW(TKitTimerItem(nullptr, 3, nullptr), EInvalidOperation);
}

TEST(KitApplication, TimerSlotsRunOutWithAnErrorNotIdZero)
{
    TKitApplication app;
    std::vector<quint16> ids;
    for (int i = 0; i < 250; ++i)
        ids.push_back(app.AddTimer(50, nullptr));
    EXPECT_EQ(ids.front(), 0xFD01);
    EXPECT_EQ(ids.back(), 0xFD00 + 250);
    EXPECT_THROW(app.AddTimer(50, nullptr), EKitTimerError);
    app.RemoveTimer(0xFD05);
    EXPECT_EQ(app.GetTimer(0xFD05), nullptr);
    EXPECT_EQ(app.AddTimer(100, nullptr), 0xFD05); // the freed slot is used again
    // An interval the pool refuses gives 0 and uses no slot.
    app.RemoveTimer(0xFD06);
    EXPECT_EQ(app.AddTimer(75, nullptr), 0);
    EXPECT_EQ(app.AddTimer(50, nullptr), 0xFD06);
    app.RemoveTimer(0); // ignored
    app.RemoveTimer(0xFD00 + 251);
}

TEST(KitApplication, LogFileCheckerAndSettings)
{
    TKitApplication app;
    app.SetLogFile("trace");
    EXPECT_EQ(QFileInfo(app.LogFile()).fileName(), "trace.LOG");
    EXPECT_EQ(QFileInfo(app.LogFile()).absolutePath(), QFileInfo(QCoreApplication::applicationFilePath()).absolutePath());
    const QImage &c = app.CheckerBitmap(clRed);
    EXPECT_EQ(c.size(), QSize(8, 8));
    EXPECT_EQ(c.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(c.pixel(1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(c.pixel(1, 1), qRgb(255, 255, 255));
    TKitIniCtrl ini;
    ini.SetMaxEntries(40);
    ini.SetAlphaCounter(true);
    EXPECT_EQ(ini.MaxEntries(), 26);
    ini.SetMaxEntries(30);
    EXPECT_EQ(ini.MaxEntries(), 26);
    ini.SetIniFile("quvex");
    EXPECT_EQ(ini.IniFile(), "quvex.INI");
    EXPECT_EQ(ini.EffectiveTarget(), itRegistry);
}

// An exception in a timer's handler reaches the program's event guard (its
// message box and log line) and the pool keeps running.
TEST(KitTimerPool, AHandlerErrorReachesTheEventGuard)
{
    QStringList seen;
    SetEditHandlerGuard([&](const QString &where, const std::function<void()> &action) {
        try {
            action();
            return true;
        } catch (const std::exception &e) {
            seen << where + QStringLiteral(": ") + QString::fromUtf8(e.what());
            return false;
        }
    });
    TKitTimerPool pool(nullptr, 50);
    int ticks = 0;
    pool.AddItem(1, 50, [&](QObject *) {
        if (++ticks == 1)
            throw std::runtime_error("타이머 처리 오류");
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 5000));
    SetEditHandlerGuard(nullptr);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.first(), QStringLiteral("TKitTimerPool.Timer: 타이머 처리 오류"));
    EXPECT_TRUE(pool.Running());
}

TEST(KitApplication, TheDisplaysColourDepth)
{
    const int bits = KitSIColorDepth();
    EXPECT_TRUE(bits == 1 || bits == 4 || bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32) << bits;
}

TEST(KitApplication, PrevInstanceWhileAnyCopyHoldsTheMark)
{
    const QString name = QStringLiteral("kit-test-%1").arg(QCoreApplication::applicationPid());
    auto first = std::make_unique<TKitApplication>(name, nullptr);
    EXPECT_FALSE(first->PrevInstance());
    auto second = std::make_unique<TKitApplication>(name, nullptr);
    EXPECT_TRUE(second->PrevInstance());
    // the first copy ends; the second still runs, so a third finds it
    first.reset();
    auto third = std::make_unique<TKitApplication>(name, nullptr);
    EXPECT_TRUE(third->PrevInstance());
    second.reset();
    third.reset();
    // every copy gone: the next is the first again
    TKitApplication fourth(name, nullptr);
    EXPECT_FALSE(fourth.PrevInstance());
    EXPECT_EQ(fourth.PerformanceFrequency(), 1000000000); // the monotonic clock's nanoseconds
    const QString other = QStringLiteral("kit-test-other-%1").arg(QCoreApplication::applicationPid());
    EXPECT_FALSE(TKitApplication(other, nullptr).PrevInstance());
    QFile::remove(TKitInstanceMark::MarkFile(name));
    QFile::remove(TKitInstanceMark::MarkFile(other));
}

TEST(KitApplication, PrevInstanceSeesACopyInAnotherProcessUntilItEnds)
{
    const QString name = QStringLiteral("kit-test-child-%1").arg(QCoreApplication::applicationPid());
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TKitInstanceMark mark(name);
        char c = 'r';
        (void)!write(ready[1], &c, 1);
        (void)!read(release[0], &c, 1);
        _exit(mark.AlreadyExisted() ? 1 : 0);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_TRUE(TKitInstanceMark(name).AlreadyExisted());
    (void)!write(release[1], &c, 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(TKitInstanceMark(name).AlreadyExisted()); // the system let go of the ended copy's mark
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        close(fd);
    QFile::remove(TKitInstanceMark::MarkFile(name));
}

TEST(KitApplication, SystemFoldersAndUser)
{
    EXPECT_EQ(PathFor(ppWindows, true), "/etc/");
    EXPECT_EQ(PathFor(ppWindows, false), WindowsDir());
    EXPECT_EQ(PathFor(ppSystem, true), "/usr/lib/");
    EXPECT_EQ(PathFor(ppSystem, false), SystemDir());
    EXPECT_TRUE(QFileInfo(WindowsDir()).isDir());
    EXPECT_TRUE(QFileInfo(SystemDir()).isDir());
    EXPECT_EQ(PathFor(ppFixed, true), "");
    EXPECT_EQ(PathFor(ppProgram, false), QCoreApplication::applicationDirPath());

    // the account, not what the environment claims
    const QByteArray saved = qgetenv("USER");
    qputenv("USER", "someone-else");
    const QString user = SystemUserName();
    qputenv("USER", saved);
    EXPECT_NE(user, "someone-else");
    EXPECT_FALSE(user.isEmpty());
    EXPECT_LE(user.size(), 63);

    const QStringList kernel = QSysInfo::kernelVersion().split('.');
    ASSERT_GE(kernel.size(), 2);
    EXPECT_EQ(WindowsMinorVersion(), kernel[1].toInt());
}
