#include "core/EntryFieldRules.h"

#include "core/TextUtils.h"

NameFault CheckCounterpartyName(QStringView name, int bytes, bool koreanOnly)
{
    int width = 0;
    NameFault fault = NameFault::None;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        width += u < 0x80 ? 1 : 2;
        if (u < 0x20 || u == 0x7F)
            fault = NameFault::ControlCharacter;
        else if (koreanOnly && u > 0x20 && u < 0x7F && fault == NameFault::None)
            fault = NameFault::NotKorean;
    }
    // A control character says most of what is wrong: it cannot be typed.
    if (fault == NameFault::ControlCharacter)
        return fault;
    if (width > bytes)
        return NameFault::TooLong;
    return fault;
}

bool NameTakesKoreanOnly(QStringView moBankId)
{
    return moBankId.trimmed() == u"04";
}

QString NameFaultMessage(NameFault fault, int bytes)
{
    switch (fault) {
    case NameFault::TooLong:
        return QStringLiteral("거래처명은 %1바이트(한글 %2자) 이내로 입력하시기 바랍니다.").arg(bytes).arg(bytes / 2);
    case NameFault::ControlCharacter:
        return QStringLiteral("거래처명에는 탭이나 제어 문자를 쓸 수 없습니다.");
    case NameFault::NotKorean:
        return QStringLiteral("이 모은행의 거래처명은 한글로 입력하시기 바랍니다.");
    case NameFault::None:
        break;
    }
    return QString();
}

QString NameRefusalReason(NameFault fault, int bytes)
{
    const QString head = fault == NameFault::TooLong ? QStringLiteral("길이 오류(") : QStringLiteral("문자 오류(");
    return head + NameFaultMessage(fault, bytes) + QLatin1Char(')');
}

QString PlainRealNameNo(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c != QLatin1Char('-') && !c.isSpace())
            out += c;
    return out;
}

bool RealNameNoFits(const QString &typed)
{
    return Cp949Length(PlainRealNameNo(typed)) <= RealNameNoMaxBytes;
}

bool ResidentNoRefused(const QString &moBankId, const QString &realNameNo, const QString &today)
{
    try {
        return IsResidentNoBanned(moBankId.trimmed(), PlainRealNameNo(realNameNo), today);
    } catch (const ConvertError &) {
        return false;
    }
}

AccountNoRead ReadAccountNo(const QString &bankId, const QString &typed)
{
    AccountNoRead read;
    read.digits = StoredAccountNo(typed);
    if (!read.digits)
        return read;
    read.fitsBank = CheckAcctNo(bankId, *read.digits);
    read.shown = FormatAcctNo(bankId, *read.digits);
    return read;
}

bool SameBankTransfer(QStringView moBankId, QStringView bankId)
{
    if (moBankId == bankId)
        return true;
    auto inGroup = [](QStringView code) { return code == u"21" || code == u"26" || code == u"88"; };
    return inGroup(moBankId) && inGroup(bankId);
}
