#pragma once
// A text field that holds at most a number of CP949 bytes (a Korean
// character takes two). A key, a paste or a drop that would take the text
// past them is refused whole: the text stays as it was, caret included, and
// nothing already there is ever cut to make room.
//
//   LimitBytes(edt_sendname, TransferNameBytes);
//   LimitBytes(me_Message, SmsMessageBytes);

#include <QString>

class QLineEdit;
class QPlainTextEdit;

// True when the text fits in `bytes` CP949 bytes.
bool FitsBytes(const QString &text, int bytes);

// A line edit: what the user types or pastes is refused when it would not
// fit; a text the program sets (a name taken from the payee book) is cut to
// fit, never splitting a double-byte character.
void LimitBytes(QLineEdit *edit, int bytes);
// A memo: any change that would not fit is taken back, and what undo and redo
// take back is what they took back before it.
void LimitBytes(QPlainTextEdit *edit, int bytes);
