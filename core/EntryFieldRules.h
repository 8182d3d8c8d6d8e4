#pragma once
// The counterparty fields both transfer entries share (general and liquor
// trade), each with the one check every way in applies: a key, a paste or an
// input-method commit in a field, the row edit, a conversion's line, a
// reload. Nothing here cuts a value: a value that breaks a rule is refused.

#include <QString>
#include <QStringView>

#include <optional>

// --- counterparty name -----------------------------------------------------------

// CP949 bytes a counterparty name keeps (the request row's width).
constexpr int CounterpartyNameBytes = 12;

enum class NameFault {
    None,
    TooLong,          // more bytes than the field keeps
    ControlCharacter, // a tab, DEL or another control character: none can be typed
    NotKorean         // an ASCII letter, digit or sign where the name takes Korean only
};

// The one check of a name: at most `bytes` CP949 bytes (a character beyond
// ASCII counts two), no control character, and with koreanOnly no ASCII but
// the blank. The name is taken as it is; callers trim what they store.
NameFault CheckCounterpartyName(QStringView name, int bytes, bool koreanOnly);
// Whether a mother bank takes counterparty names in Korean only (bank 04).
bool NameTakesKoreanOnly(QStringView moBankId);
// What refuses a name ("거래처명은 ...").
QString NameFaultMessage(NameFault fault, int bytes);
// What a conversion says of a line refused for its name: "길이 오류(...)" for
// a long name, "문자 오류(...)" for any other fault, with NameFaultMessage.
QString NameRefusalReason(NameFault fault, int bytes);

// --- real-name number ------------------------------------------------------------

// The real-name number a transfer keeps (a resident registration number's
// 13 digits), and what refuses a longer one.
constexpr int RealNameNoMaxBytes = 13;
inline const QString RealNameNoTooLongMessage = QStringLiteral("실명번호는 13자리 이내로 입력하시기 바랍니다.");
inline const QString ResidentNoBannedMessage =
    QStringLiteral("실명번호의 주민등록번호는 생년월일로 대체 되었습니다.\r\n확인 후 수정해 주시기 바랍니다.");

// The real-name number as rows store it: without '-' and blanks.
QString PlainRealNameNo(const QString &text);
// Whether a real-name number as typed (hyphens and blanks aside) fits what a
// transfer keeps.
bool RealNameNoFits(const QString &typed);
// Whether the mother bank no longer takes this real-name number (a resident
// registration number) on `today` ("yyyymmdd"); the number is read as
// PlainRealNameNo gives it. A bank code or date that is no number has no
// such rule.
bool ResidentNoRefused(const QString &moBankId, const QString &realNameNo, const QString &today);

// --- counterparty account ----------------------------------------------------------

// An account as typed, read once for every way in: the digits a row stores
// (StoredAccountNo: none when the text is no account number at all), whether
// they suit the bank's rule, and how the list shows them.
struct AccountNoRead
{
    std::optional<QString> digits; // none: refused
    bool fitsBank = false;         // valid for the bank (a warning when not)
    QString shown;                 // hyphenated for the bank, when there are digits
};
AccountNoRead ReadAccountNo(const QString &bankId, const QString &typed);

// --- banks ------------------------------------------------------------------------------

// True when a transfer from the mother bank to the counterparty bank stays
// within one bank: the same code, or both in the group 21, 26, 88.
bool SameBankTransfer(QStringView moBankId, QStringView bankId);
