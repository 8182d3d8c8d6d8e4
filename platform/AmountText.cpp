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
constexpr QChar FullWidthComma(char16_t(0xFF0C));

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
        s = s.mid(1);
    }
    if (s.isEmpty())
        return out;
    const bool grouped = s.contains(QLatin1Char(',')) || s.contains(FullWidthComma);
    if (grouped && !IsThousandsGrouped(s))
        return out;
    for (QChar wide : s) {
        const QChar c = NarrowAmountChar(wide);
        if (c == QLatin1Char(',') && grouped)
            continue;
        if (!isDigit(c))
            return out;
        ++out.digits;
        if (out.significantDigits == 0 && c == QLatin1Char('0'))
            continue;
        if (++out.significantDigits <= 18)
            out.value = out.value * 10 + (c.unicode() - u'0');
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
