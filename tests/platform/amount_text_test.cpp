// The one reading of whole-won amount text, in every shape a file, a paste or
// a key gives it.
#include "platform/AmountText.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char16_t *text;
    qvx::AmountShape shape;
    qint64 value;
    int digits;
    bool hasSign;
};

} // namespace

TEST(AmountText, EveryShapeOfAnAmountReadsAsWrittenOrNotAtAll)
{
    using S = qvx::AmountShape;
    const Case cases[] = {
        {u"", S::Empty, 0, 0, false},
        {u" \t", S::Empty, 0, 0, false},
        {u"25000", S::Whole, 25000, 5, false},
        {u"  25000\r\n", S::Whole, 25000, 5, false},
        {u"0001000", S::Whole, 1000, 7, false},
        {u"1,234,567", S::Whole, 1234567, 7, false},
        {u"123,456", S::Whole, 123456, 6, false},
        {u"９８", S::Whole, 98, 2, false},
        {u"１，０００", S::Whole, 1000, 4, false},
        {u"1，000", S::Whole, 1000, 4, false},
        {u"+1000", S::Whole, 1000, 4, true},
        {u"-1,000", S::Whole, 1000, 4, true},
        {u"－５", S::Whole, 5, 1, true},
        {u"+", S::NotWhole, 0, 0, true},
        {u"12,34", S::NotWhole, 0, 0, false},
        {u"1,0", S::NotWhole, 0, 0, false},
        {u",500", S::NotWhole, 0, 0, false},
        {u"500,", S::NotWhole, 0, 0, false},
        {u"01,000", S::NotWhole, 0, 0, false},
        {u"1,000,00", S::NotWhole, 0, 0, false},
        {u"1000.5", S::NotWhole, 0, 0, false},
        {u"5 000", S::NotWhole, 0, 0, false},
        {u"12a", S::NotWhole, 0, 0, false},
        {u"--5", S::NotWhole, 0, 0, true},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const qvx::WholeAmount read = qvx::ReadWholeAmount(text);
        EXPECT_EQ(read.shape, c.shape) << text.toStdString();
        EXPECT_EQ(read.hasSign, c.hasSign) << text.toStdString();
        if (c.shape == S::Whole) {
            EXPECT_EQ(read.value, c.value) << text.toStdString();
            EXPECT_EQ(read.digits, c.digits) << text.toStdString();
        }
    }
    // Past 18 significant digits the value is not kept, the count is.
    const qvx::WholeAmount long19 = qvx::ReadWholeAmount(u"0001234567890123456789");
    EXPECT_TRUE(long19.isWhole());
    EXPECT_EQ(long19.significantDigits, 19);
    EXPECT_EQ(long19.value, 0);
    EXPECT_EQ(qvx::ReadWholeAmount(u"123456789012345678").value, 123456789012345678);
    EXPECT_TRUE(qvx::ReadWholeAmount(u"-").hasSign);
    EXPECT_TRUE(qvx::ReadWholeAmount(u"-1000").negative);
}
