#include "core/screens/ByteLimit.h"

#include "core/TextUtils.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include <memory>

namespace {

// The line edit undoes an edit whose text its validator calls invalid, so a
// refused key or paste leaves the text and the caret as they were.
class ByteLimitValidator : public QValidator
{
public:
    ByteLimitValidator(int bytes, QObject *parent) : QValidator(parent), m_bytes(bytes) {}

    State validate(QString &input, int &) const override
    {
        return FitsBytes(input, m_bytes) ? Acceptable : Invalid;
    }

private:
    int m_bytes;
};

} // namespace

bool FitsBytes(const QString &text, int bytes) { return Cp949Length(text) <= bytes; }

void LimitBytes(QLineEdit *edit, int bytes)
{
    edit->setValidator(new ByteLimitValidator(bytes, edit));
    // Only text set by the program gets past the validator.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, bytes](const QString &text) {
        if (!FitsBytes(text, bytes))
            edit->setText(LeftBytes(text, bytes));
    });
}

namespace {

// What a typed key would make of the memo's text: its characters in place of
// the selection. Null for a key that types nothing (a shortcut, a move).
QString typedText(const QPlainTextEdit *edit, const QKeyEvent *key)
{
    QString typed = key->text();
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && edit->tabChangesFocus())
        return QString();
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        typed = QStringLiteral("\n");
    if (typed.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return QString();
    for (QChar c : std::as_const(typed))
        if (!c.isPrint() && c != u'\n' && c != u'\t')
            return QString();
    const QTextCursor c = edit->textCursor();
    QString text = edit->toPlainText();
    return text.replace(c.selectionStart(), c.selectionEnd() - c.selectionStart(), typed);
}

// Refuses a typed key that would not fit before it changes anything: typed
// characters join the undo step of the ones before them, so taking back
// only the refused one afterwards is not possible.
class TypedKeyLimit : public QObject
{
public:
    TypedKeyLimit(QPlainTextEdit *edit, int bytes) : QObject(edit), m_edit(edit), m_bytes(bytes) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || m_edit->isReadOnly())
            return false;
        const QString after = typedText(m_edit, static_cast<QKeyEvent *>(event));
        return !after.isNull() && !FitsBytes(after, m_bytes);
    }

private:
    QPlainTextEdit *m_edit;
    int m_bytes;
};

// Back to the text that fitted by one edit of its own: the part between what
// both texts begin and end with is replaced.
void replaceDifference(QPlainTextEdit *edit, const QString &target)
{
    const QString now = edit->toPlainText();
    qsizetype head = 0;
    while (head < now.size() && head < target.size() && now[head] == target[head])
        ++head;
    qsizetype tail = 0;
    while (tail < now.size() - head && tail < target.size() - head
           && now[now.size() - 1 - tail] == target[target.size() - 1 - tail])
        ++tail;
    QTextCursor c(edit->document());
    c.setPosition(int(head));
    c.setPosition(int(now.size() - tail), QTextCursor::KeepAnchor);
    c.insertText(target.mid(head, target.size() - head - tail));
}

} // namespace

void LimitBytes(QPlainTextEdit *edit, int bytes)
{
    // The last text that fitted, its caret and the undo steps that led to it.
    struct Kept
    {
        QString text;
        int caret = 0;
        int undoSteps = 0;
    };
    QTextDocument *document = edit->document();
    auto kept = std::make_shared<Kept>(Kept{edit->toPlainText(), edit->textCursor().position(), 0});
    if (!FitsBytes(kept->text, bytes)) {
        kept->text = LeftBytes(kept->text, bytes);
        edit->setPlainText(kept->text);
        kept->caret = 0;
    }
    kept->undoSteps = document->availableUndoSteps();
    edit->installEventFilter(new TypedKeyLimit(edit, bytes));
    QObject::connect(edit, &QPlainTextEdit::cursorPositionChanged, edit, [edit, kept] {
        if (edit->toPlainText() == kept->text)
            kept->caret = edit->textCursor().position();
    });
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, document, bytes, kept] {
        const QString text = edit->toPlainText();
        if (FitsBytes(text, bytes)) {
            kept->text = text;
            kept->caret = edit->textCursor().position();
            kept->undoSteps = document->availableUndoSteps();
            return;
        }
        // A refused paste, drop or input-method commit is an undo step of
        // its own (a redo of one brings its step back): undoing it leaves the
        // history as it was before. What joined an earlier step is replaced.
        const QSignalBlocker block(edit);
        while (document->availableUndoSteps() > kept->undoSteps && document->isUndoAvailable())
            document->undo();
        if (edit->toPlainText() != kept->text)
            replaceDifference(edit, kept->text);
        kept->undoSteps = document->availableUndoSteps();
        QTextCursor c = edit->textCursor();
        c.setPosition(qMin(kept->caret, int(kept->text.size())));
        edit->setTextCursor(c);
    });
}
