// Every dialog the screens open, on the general and the liquor side, stays
// within the screen's free area and every button of it can be reached: on
// the test platform's screen, on a small one and at a scale factor of 2.

#include "ScreenWalk.h"

#include "controls/panels/DDButton.h"
#include "controls/panels/KitWindowFit.h"
#include "core/screens/IcheSearchSubUnit.h"
#include "core/screens/LoginUnit.h"
#include "core/screens/ModPasswordUnit.h"
#include "core/screens/ScreenRegistry.h"
#include "core/screens/SearchUnit.h"
#include "core/screens/StartUnit.h"
#include "core/screens/SubLoginUnit.h"
#include "core/screens/TextFileViewer.h"
#include "core/screens/TransSelectUnit.h"
#include "liquor/screens/CatchIcheEx.h"
#include "liquor/screens/CatchIcheJ.h"
#include "liquor/screens/IcheMakeJuruSubunit.h"
#include "transfers/conversion/CatchIcheG.h"
#include "transfers/screens/AcceptDetailUnit.h"
#include "transfers/screens/AcceptUserUnit.h"
#include "transfers/screens/IcheModifyUnit.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

namespace {

using MakeDialog = std::function<QDialog *(const ScreenContext &, QWidget *owner)>;

template <class T> MakeDialog made()
{
    return [](const ScreenContext &context, QWidget *owner) { return new T(context, owner); };
}

// The dialogs the screens make for themselves (the registered screens that
// are dialogs are taken from the registry).
std::vector<std::pair<const char *, MakeDialog>> ownDialogs(const QString &textFile)
{
    return {
        {"login", made<Tqv_login_frm>()},
        {"sublogin", made<Tqv_sublogin_frm>()},
        {"modpassword", made<Tqv_modpassword_frm>()},
        {"search", made<Tqv_search_frm>()},
        {"alert", made<Tqv_AlertMsg_Frm>()},
        {"transselect", made<Tqv_transselect_frm>()},
        {"acceptuser", made<Tqv_acceptuser_frm>()},
        {"acceptdetail",
         [](const ScreenContext &context, QWidget *owner) { return new Tqv_acceptdetail_frm(context, owner, {}); }},
        {"ichesearchsub", made<Tqv_ichesearchsub_frm>()},
        {"j_ichesearchsub",
         [](const ScreenContext &context, QWidget *owner) {
             return new Tqv_ichesearchsub_frm(context, owner, ResultDetailKind::Liquor);
         }},
        {"general conversion", made<TFrmCatchG>()},
        {"general row edit", made<Tqv_icheModify_frm>()},
        {"liquor conversion", made<TFrmCatchJ>()},
        {"liquor Excel conversion", made<TFrmCatchEx>()},
        {"liquor row edit", made<Tqv_juruicheModify_frm>()},
        {"text file", [textFile](const ScreenContext &, QWidget *owner) { return new TTextFileViewer(textFile, owner); }},
        // Qt's own, as the file chooser and the message boxes make them.
        {"file chooser",
         [](const ScreenContext &, QWidget *owner) {
             auto *files = new QFileDialog(owner, QStringLiteral("파일 선택"));
             files->setOption(QFileDialog::DontUseNativeDialog);
             return files;
         }},
        {"message box",
         [](const ScreenContext &, QWidget *owner) {
             return new QMessageBox(QMessageBox::Information, QStringLiteral("알림"),
                                    QStringLiteral("자료변환이 완료되었습니다. ").repeated(12), QMessageBox::Ok, owner);
         }},
    };
}

// The part of the dialog where its controls can be seen: the scroll area's
// view when its controls were moved into one.
QRect viewOf(QDialog *dialog)
{
    if (QScrollArea *scroller = TKitWindowFit::Scroller(dialog))
        return QRect(scroller->viewport()->mapTo(dialog, QPoint(0, 0)), scroller->viewport()->size());
    return dialog->rect();
}

// A button is reached when, scrolled to, it lies whole in the dialog's view.
// One the design puts beyond the dialog's own edge (a part folded away) is
// out of sight on any screen.
void expectButtonsReachable(QDialog *dialog)
{
    QScrollArea *scroller = TKitWindowFit::Scroller(dialog);
    QWidget *surface = scroller ? scroller->widget() : dialog;
    QList<QWidget *> buttons;
    for (TDDButton *b : dialog->findChildren<TDDButton *>())
        buttons << b;
    for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
        if (!qobject_cast<QScrollArea *>(b->parentWidget()) && b->parentWidget() != nullptr)
            buttons << b;
    for (QWidget *b : std::as_const(buttons)) {
        if (!b->isVisibleTo(dialog) || b->objectName().isEmpty()
            || !surface->rect().contains(QRect(b->mapTo(surface, QPoint(0, 0)), b->size())))
            continue;
        if (scroller)
            scroller->ensureWidgetVisible(b, 0, 0);
        const QRect at(b->mapTo(dialog, QPoint(0, 0)), b->size());
        EXPECT_TRUE(viewOf(dialog).contains(at))
            << "button out of reach: " << qPrintable(b->objectName()) << " at " << at.x() << "," << at.y() << " "
            << at.width() << "x" << at.height();
    }
}

void expectFitsAndReachable(QDialog *dialog, const QRect &room)
{
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    const QRect frame = dialog->frameGeometry();
    EXPECT_TRUE(room.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height() << " on " << room.width() << "x" << room.height();
    if (TKitWindowFit::Scroller(dialog)) {
        // Fitted to the room, it stands in the middle of it.
        EXPECT_LE(std::abs((frame.left() - room.left()) - (room.right() - frame.right())), 1);
        EXPECT_LE(std::abs((frame.top() - room.top()) - (room.bottom() - frame.bottom())), 1);
    }
    expectButtonsReachable(dialog);
}

} // namespace

// The client of one side logged in at its main window: the general side as
// ADMIN, the liquor-trade side as JURU.
class DialogWalk : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        const bool liquor = std::string(GetParam()) == "liquor";
        ClientFixture::Options options;
        options.general = !liquor;
        client = std::make_unique<ClientFixture>(options);
        StartAtMainWindow(*client, liquor ? QStringLiteral("JURU") : QStringLiteral("ADMIN"),
                          liquor ? QStringLiteral("4444") : QStringLiteral("9999"), main);
    }

    std::unique_ptr<ClientFixture> client;
    Tqv_frm *main = nullptr;
};

TEST_P(DialogWalk, EveryDialogFitsTheScreenWithItsButtonsInReach)
{
    QTemporaryDir dir;
    const QString textFile = dir.filePath(QStringLiteral("day.log"));
    {
        QFile f(textFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(400, 'x') + "\r\n");
    }
    const QRect room = main->screen()->availableGeometry();
    std::cout << "screen " << room.width() << "x" << room.height() << std::endl;
    int dialogs = 0;
    for (const auto &[what, make] : ownDialogs(textFile)) {
        SCOPED_TRACE(what);
        std::unique_ptr<QDialog> dialog(make(client->context(), main));
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        expectFitsAndReachable(dialog.get(), room);
        ++dialogs;
    }
    for (const QString &name : ScreenRegistry::instance().names()) {
        std::unique_ptr<QWidget> screen(ScreenRegistry::instance().create(name, main, client->context()));
        auto *dialog = qobject_cast<QDialog *>(screen.get());
        if (!dialog)
            continue;
        SCOPED_TRACE(name.toStdString());
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        expectFitsAndReachable(dialog, room);
        ++dialogs;
    }
    EXPECT_GE(dialogs, 20);
}

INSTANTIATE_TEST_SUITE_P(Sides, DialogWalk, ::testing::Values("general", "liquor"));

// The same walk on a screen of 800x600, and on one of 1600x1000 at a scale
// factor of 2 (800x500 of the dialogs' own units): runs of this program of
// their own, as the screen and the factor are taken at start.
TEST(DialogFit, EveryDialogFitsSmallAndScaledScreens)
{
    if (qEnvironmentVariableIsSet("QUVEX_DIALOG_WALK_SCREEN"))
        GTEST_SKIP() << "this is a run on a chosen screen";
    QTemporaryDir dir;
    for (const auto &[width, height, scale] : {std::tuple{800, 600, 1}, std::tuple{1600, 1000, 2}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " at scale " + std::to_string(scale));
        const QString config = dir.filePath(QStringLiteral("screen%1.json").arg(scale));
        {
            QFile f(config);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("{\"screens\": [{\"name\": \"small\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                   "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                        .arg(width)
                        .arg(height)
                        .toUtf8());
        }
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUVEX_DIALOG_WALK_SCREEN"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=Sides/DialogWalk.EveryDialogFitsTheScreenWithItsButtonsInReach/*")});
        ASSERT_TRUE(run.waitForFinished(240000));
        const QString out = QString::fromLocal8Bit(run.readAll());
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 2 tests"))) << out.toStdString();
        // The run stood on the screen it was given.
        EXPECT_TRUE(out.contains(QStringLiteral("screen %1x%2").arg(width / scale).arg(height / scale)))
            << out.toStdString();
    }
}
