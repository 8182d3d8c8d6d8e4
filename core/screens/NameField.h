#pragma once
// The counterparty name field of every screen that stores one (both entries,
// their row edits, the payee master): a key, a paste or an input-method
// commit that would break the name's rule (CheckCounterpartyName) is refused
// whole, the text and the caret left as they were.

#include <QString>

#include <functional>

class QLineEdit;

// At most `bytes` CP949 bytes, no control character, and only Korean (and
// blanks) while koreanOnly, when given, says so at the moment of the edit.
void LimitNameField(QLineEdit *field, int bytes, std::function<bool()> koreanOnly = {});
