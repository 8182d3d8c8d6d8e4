#include "core/screens/ByteLimit.h"

#include "core/TextUtils.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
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

void LimitBytes(QPlainTextEdit *edit, int bytes)
{
    // The last text that fitted and its caret, to go back to.
    struct Kept
    {
        QString text;
        int caret = 0;
    };
    auto kept = std::make_shared<Kept>(Kept{edit->toPlainText(), edit->textCursor().position()});
    if (!FitsBytes(kept->text, bytes)) {
        kept->text = LeftBytes(kept->text, bytes);
        edit->setPlainText(kept->text);
        kept->caret = 0;
    }
    QObject::connect(edit, &QPlainTextEdit::cursorPositionChanged, edit, [edit, kept] {
        if (edit->toPlainText() == kept->text)
            kept->caret = edit->textCursor().position();
    });
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, bytes, kept] {
        const QString text = edit->toPlainText();
        if (FitsBytes(text, bytes)) {
            kept->text = text;
            kept->caret = edit->textCursor().position();
            return;
        }
        const QSignalBlocker block(edit);
        edit->setPlainText(kept->text);
        QTextCursor c = edit->textCursor();
        c.setPosition(qMin(kept->caret, int(kept->text.size())));
        edit->setTextCursor(c);
    });
}
