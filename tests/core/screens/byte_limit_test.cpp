// The byte limit of a text field: what would pass it is refused whole, what
// the program sets is cut without splitting a Korean character.
#include "core/screens/ByteLimit.h"

#include "core/TextUtils.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QTextDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }

void Commit(QWidget *field, const QString &text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(field, &commit);
}

} // namespace

TEST(ByteLimit, ALineEditRefusesWhatWouldPassAndCutsWhatTheProgramSets)
{
    QLineEdit edit;
    LimitBytes(&edit, 12);
    Commit(&edit, S("가나다라마"));
    Commit(&edit, S("바사")); // 14 bytes: refused whole
    EXPECT_EQ(edit.text(), S("가나다라마"));
    Commit(&edit, S("a"));
    Commit(&edit, S("바"));   // 13 bytes
    EXPECT_EQ(edit.text(), S("가나다라마a"));
    edit.setCursorPosition(0);
    QTest::keyClick(&edit, Qt::Key_B);
    EXPECT_EQ(edit.text(), S("b가나다라마a"));
    QTest::keyClick(&edit, Qt::Key_C);
    EXPECT_EQ(edit.text(), S("b가나다라마a"));
    EXPECT_EQ(edit.cursorPosition(), 1);

    // A name from the payee book longer than the field: its whole characters that fit.
    edit.setText(S("가a나다라마바사"));
    EXPECT_EQ(edit.text(), S("가a나다라마"));
    EXPECT_EQ(Cp949Length(edit.text()), 11);
}

TEST(ByteLimit, AMemoTakesBackAChangeThatWouldPassAndKeepsItsCaret)
{
    QPlainTextEdit memo;
    LimitBytes(&memo, 6);
    Commit(&memo, S("가나다"));
    QTextCursor c = memo.textCursor();
    c.setPosition(1);
    memo.setTextCursor(c);
    Commit(&memo, S("x"));
    EXPECT_EQ(memo.toPlainText(), S("가나다"));
    EXPECT_EQ(memo.textCursor().position(), 1);
    QTest::keyClick(&memo, Qt::Key_Backspace);
    Commit(&memo, S("xy"));
    EXPECT_EQ(memo.toPlainText(), S("xy나다"));
    EXPECT_TRUE(FitsBytes(S("xy나다"), 6));
    EXPECT_FALSE(FitsBytes(S("xy나다!"), 6));
}

// A refused paste, key or commit leaves the memo's undo history as it was:
// undo then takes back what was typed before it, step by step.
TEST(ByteLimit, AMemoKeepsItsUndoHistoryThroughARefusal)
{
    QPlainTextEdit memo;
    LimitBytes(&memo, 8);
    memo.show();
    QTest::keyClicks(&memo, QStringLiteral("ab"));
    Commit(&memo, S("가나"));
    ASSERT_EQ(memo.toPlainText(), S("ab가나"));
    ASSERT_TRUE(memo.document()->isUndoAvailable());

    QGuiApplication::clipboard()->setText(S("다라"));
    QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo.toPlainText(), S("ab가나"));
    QTest::keyClicks(&memo, QStringLiteral("xyz"));
    EXPECT_EQ(memo.toPlainText(), S("ab가나xy"));
    Commit(&memo, S("마"));
    EXPECT_EQ(memo.toPlainText(), S("ab가나xy"));

    memo.undo();
    EXPECT_EQ(memo.toPlainText(), S("ab가나"));
    memo.undo();
    EXPECT_EQ(memo.toPlainText(), S("ab"));
    memo.redo();
    memo.redo();
    EXPECT_EQ(memo.toPlainText(), S("ab가나xy"));
    // A step that would pass the limit again, brought back by redo, is taken back.
    memo.redo();
    EXPECT_EQ(memo.toPlainText(), S("ab가나xy"));
    memo.undo();
    EXPECT_EQ(memo.toPlainText(), S("ab가나"));
}

// A full memo refuses a typed tab, but one where Tab moves on lets it go.
TEST(ByteLimit, AFullMemoStillLetsTabMoveOn)
{
    QWidget form;
    auto *memo = new QPlainTextEdit(&form);
    auto *next = new QLineEdit(&form);
    next->move(0, 120);
    LimitBytes(memo, 4);
    form.show();
    memo->setFocus();
    Commit(memo, S("가나"));
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_EQ(memo->toPlainText(), S("가나"));
    memo->setTabChangesFocus(true);
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
}
