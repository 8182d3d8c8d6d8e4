#pragma once
// An edit that takes the focus back whenever another control would take it,
// as a field does that refuses its text with a message; it counts how often
// it was asked. A pop-up or another window only borrows the focus.

#include <QFocusEvent>
#include <QLineEdit>

class RefusingEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    int refusals = 0;

protected:
    void focusOutEvent(QFocusEvent *e) override
    {
        QLineEdit::focusOutEvent(e);
        if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
            return;
        ++refusals;
        setFocus();
    }
};
