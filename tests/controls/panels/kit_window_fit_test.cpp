// Dialogs larger than the screen's free area (the offscreen screen, 800x800)
// are fitted to it and scrolled, centred; smaller ones are kept inside it.
#include "controls/panels/KitAlignLayout.h"
#include "controls/panels/KitWindowFit.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

QRect room() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// A form as the screens build them: a title band, a button bar at the
// bottom with its last button at the right edge, a body filling the rest.
struct DesignedDialog
{
    QDialog dialog;
    QWidget *band = nullptr;
    QWidget *bar = nullptr;
    QWidget *body = nullptr;
    QPushButton *close = nullptr;
    QLineEdit *field = nullptr;

    explicit DesignedDialog(QSize design)
    {
        KitFitDialogsToScreen();
        dialog.setFixedSize(design);
        band = new QWidget(&dialog);
        band->resize(design.width(), 28);
        SetAlign(band, alTop);
        bar = new QWidget(&dialog);
        bar->resize(design.width(), 42);
        SetAlign(bar, alBottom);
        body = new QWidget(&dialog);
        SetAlign(body, alClient);
        close = new QPushButton(QStringLiteral("닫 기"), bar);
        close->setObjectName(QStringLiteral("btnExit"));
        close->setGeometry(design.width() - 100, 8, 84, 26);
        field = new QLineEdit(body);
        field->setGeometry(20, 20, 100, 21);
        field->setFocus();
    }

    void show()
    {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
};

void expectCentredInRoom(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(room().contains(frame));
    EXPECT_LE(std::abs((frame.left() - room().left()) - (room().right() - frame.right())), 1);
    EXPECT_LE(std::abs((frame.top() - room().top()) - (room().bottom() - frame.bottom())), 1);
}

} // namespace

TEST(KitWindowFit, SizesAndPlacesForTheRoom)
{
    const QRect screen(0, 0, 800, 600);
    const QMargins frame(2, 20, 2, 2);
    // Fits: as designed.
    EXPECT_EQ(TKitWindowFit::FittedSize(QSize(600, 400), screen, frame, 16), QSize(600, 400));
    // Too wide: the width of the room, and the height takes the bar that comes across the bottom.
    EXPECT_EQ(TKitWindowFit::FittedSize(QSize(820, 537), screen, frame, 16), QSize(796, 553));
    // Too high: the bar down the side takes width, as far as there is room.
    EXPECT_EQ(TKitWindowFit::FittedSize(QSize(600, 700), screen, frame, 16), QSize(616, 578));
    EXPECT_EQ(TKitWindowFit::FittedSize(QSize(790, 700), screen, frame, 16), QSize(796, 578));
    EXPECT_EQ(TKitWindowFit::CentredIn(QSize(796, 553), screen, frame), QPoint(0, 12));
    EXPECT_EQ(TKitWindowFit::CentredIn(QSize(400, 300), QRect(100, 50, 800, 600), frame), QPoint(298, 189));
    // Kept inside: moved back as little as needed.
    EXPECT_EQ(TKitWindowFit::KeptInside(QPoint(500, -10), QSize(400, 300), screen, frame), QPoint(396, 0));
    EXPECT_EQ(TKitWindowFit::KeptInside(QPoint(10, 20), QSize(400, 300), screen, frame), QPoint(10, 20));
}

TEST(KitWindowFit, ADialogLargerThanTheScreenScrollsItsDesign)
{
    const QSize design(1000, 900);
    DesignedDialog d(design);
    d.show();
    QScrollArea *scroller = TKitWindowFit::Scroller(&d.dialog);
    ASSERT_NE(scroller, nullptr);
    expectCentredInRoom(d.dialog);
    // The controls keep the design's places: the bar at the bottom of the
    // design, the body between band and bar.
    EXPECT_EQ(scroller->widget()->size(), design);
    EXPECT_EQ(d.bar->geometry(), QRect(0, 900 - 42, 1000, 42));
    EXPECT_EQ(d.body->geometry(), QRect(0, 28, 1000, 900 - 28 - 42));
    EXPECT_TRUE(d.field->hasFocus() || d.dialog.focusWidget() == d.field);
    // The button at the design's bottom right corner is scrolled to.
    EXPECT_FALSE(d.close->visibleRegion().boundingRect() == d.close->rect());
    scroller->ensureWidgetVisible(d.close, 0, 0);
    EXPECT_EQ(d.close->visibleRegion().boundingRect(), d.close->rect());
    EXPECT_TRUE(scroller->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(scroller->verticalScrollBar()->isVisible());
}

TEST(KitWindowFit, ShownAgainItIsFittedFromItsDesign)
{
    DesignedDialog d(QSize(1000, 500));
    d.show();
    d.dialog.hide();
    d.dialog.move(-300, -300);
    d.show();
    ASSERT_NE(TKitWindowFit::Scroller(&d.dialog), nullptr);
    EXPECT_EQ(TKitWindowFit::Scroller(&d.dialog)->widget()->size(), QSize(1000, 500));
    expectCentredInRoom(d.dialog);
    EXPECT_EQ(d.dialog.findChildren<QScrollArea *>().size(), 1);
}

TEST(KitWindowFit, AFixedSizeTheDialogSetsLaterIsItsNewDesign)
{
    DesignedDialog d(QSize(1000, 900));
    d.show();
    // The dialog folds its lower part away, as a form with a settings part does.
    d.dialog.setFixedHeight(300);
    QScrollArea *scroller = TKitWindowFit::Scroller(&d.dialog);
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->widget()->size(), QSize(1000, 300));
    EXPECT_EQ(d.bar->geometry(), QRect(0, 300 - 42, 1000, 42));
    EXPECT_TRUE(room().contains(d.dialog.frameGeometry()));
    EXPECT_LT(d.dialog.height(), 340);
}

TEST(KitWindowFit, ADialogThatFitsStaysAsDesignedWithinTheScreen)
{
    KitFitDialogsToScreen();
    QWidget owner;
    owner.setGeometry(room().right() - 200, 100, 300, 200);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    QDialog dialog(&owner);
    dialog.setFixedSize(400, 300);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(TKitWindowFit::Scroller(&dialog), nullptr);
    EXPECT_EQ(dialog.size(), QSize(400, 300));
    EXPECT_TRUE(room().contains(dialog.frameGeometry()));
}

TEST(KitWindowFit, ADialogWithItsOwnLayoutShrinks)
{
    KitFitDialogsToScreen();
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QPlainTextEdit(&dialog));
    dialog.resize(1200, 300);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(TKitWindowFit::Scroller(&dialog), nullptr);
    EXPECT_TRUE(room().contains(dialog.frameGeometry()));
    EXPECT_EQ(dialog.height(), 300);
}
