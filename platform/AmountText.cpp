#include "platform/AmountText.h"

namespace qvx {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The full-width forms U+FF01..U+FF5E stand for U+0021..U+007E.
constexpr char16_t FullWidthFirst = 0xFF01;
constexpr char16_t FullWidthOffset = 0xFF01 - 0x21;

QStringView trimmedView(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start].isSpace())
        ++start;
    while (end > start && text[end - 1].isSpace())
        --end;
    return text.mid(start, end - start);
}

} // namespace

QChar NarrowAmountChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < FullWidthFirst)
        return c;
    const QChar narrow(char16_t(u - FullWidthOffset));
    if (isDigit(narrow) || narrow == QLatin1Char(',') || narrow == QLatin1Char('.') || narrow == QLatin1Char('+') ||
        narrow == QLatin1Char('-'))
        return narrow;
    return c;
}

bool IsThousandsGrouped(QStringView text)
{
    qsizetype firstComma = 0;
    while (firstComma < text.size() && NarrowAmountChar(text[firstComma]) != QLatin1Char(','))
        ++firstComma;
    // A grouped amount does not start with a zero ("0,001", "01,000").
    if (firstComma == text.size() || firstComma < 1 || firstComma > 3 || NarrowAmountChar(text[0]) == QLatin1Char('0'))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Commas stand exactly every fourth character counted from the end.
        const bool commaPlace = (text.size() - i) % 4 == 0;
        const QChar c = NarrowAmountChar(text[i]);
        if (commaPlace ? c != QLatin1Char(',') : !isDigit(c))
            return false;
    }
    return true;
}

WholeAmount ReadWholeAmount(QStringView text)
{
    WholeAmount out;
    QStringView s = trimmedView(text);
    if (s.isEmpty())
        return out;
    out.shape = AmountShape::NotWhole;
    const QChar first = NarrowAmountChar(s[0]);
    if (first == QLatin1Char('-') || first == QLatin1Char('+')) {
        out.hasSign = true;
        out.negative = first == QLatin1Char('-');
        s = s.sliced(1);
    }
    if (s.isEmpty())
        return out;
    // One walk: ASCII digits go straight through, any other character is
    // narrowed first; the groups are checked once, at the first comma.
    bool grouped = false;
    for (const QChar character : s) {
        const char16_t unit = character.unicode();
        unsigned digit = unsigned(unit) - u'0';
        if (digit > 9) {
            const QChar c = NarrowAmountChar(character);
            if (c == QLatin1Char(',')) {
                if (!grouped && !IsThousandsGrouped(s))
                    return out;
                grouped = true;
                continue;
            }
            digit = unsigned(c.unicode()) - u'0';
            if (digit > 9)
                return out;
        }
        ++out.digits;
        if (out.significantDigits == 0 && digit == 0)
            continue;
        if (++out.significantDigits <= 18)
            out.value = out.value * 10 + digit;
    }
    if (out.significantDigits > 18)
        out.value = 0;
    out.shape = AmountShape::Whole;
    return out;
}

bool IsAmountChar(QChar c)
{
    return isDigit(c) || c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char('-') ||
           c == QLatin1Char('+');
}

} // namespace qvx
