#pragma once
// An edit that takes the focus back whenever it loses it, as a field does
// that refuses its text with a message; it counts how often it was asked.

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
        ++refusals;
        setFocus();
    }
};
