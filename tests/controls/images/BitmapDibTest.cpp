// A bitmap's file image: its own format kept, other depths taken at 24 bits
// and reduced, a null bitmap and depths no method makes refused.

#include "controls/edits/EAbort.h"
#include "controls/images/BitmapDib.h"
#include "controls/images/GifQImage.h"
#include "platform/Prompt.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

std::uint32_t dibU32(const std::vector<std::uint8_t> &b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

QImage ramp()
{
    QImage rgb(6, 4, QImage::Format_RGB888);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            rgb.setPixel(x, y, qRgb(x * 40, y * 60, 90));
    return rgb;
}

} // namespace

TEST(BitmapDib, ANullBitmapAndDepthsNoMethodMakesAreRefused)
{
    try {
        BitmapToDibStream(QImage(), 24, rmHistogram);
        ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic &e) {
        EXPECT_STREQ(e.what(), "Bitmap image is not valid");
    }

    // The information box, then a silent end.
    for (int bits : {2, 15, 16, 32}) {
        SCOPED_TRACE(bits);
        qvx::ScriptedPrompt prompt;
        EXPECT_THROW(BitmapToDibStream(ramp(), bits, rmHistogram), EAbort);
        EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Function not yet implemented")});
    }
    // Its own format, but a depth no method makes, with the grey method.
    qvx::ScriptedPrompt prompt;
    EXPECT_THROW(BitmapToDibStream(ramp().convertToFormat(QImage::Format_RGB32), 32, rmGrayscale), EAbort);
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Function not yet implemented"));
    QImage sixteen(4, 3, QImage::Format_RGB16);
    sixteen.fill(Qt::red);
    EXPECT_EQ(BitmapPixelBits(sixteen), 16);
    EXPECT_THROW(BitmapToDibStream(sixteen, 16, rmHistogram), EAbort);
}

TEST(BitmapDib, ABitmapAskedForItsOwnFormatIsWrittenAsItIs)
{
    QImage indexed(5, 2, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 50), qRgb(0, 0, 255)});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            indexed.setPixel(x, y, uint((x + y) % 3));
    const std::vector<std::uint8_t> same = BitmapToDibStream(indexed, 8, rmTrunc666);
    EXPECT_EQ(same[28], 8);
    EXPECT_EQ(dibU32(same, 46), 0u);     // no colours counted by a method
    EXPECT_EQ(same[54 + 4 * 1 + 2], 200); // entry 1: blue, green, red
    const std::size_t pixels = dibU32(same, 10);
    EXPECT_EQ(same[pixels + 4], 2);       // bottom row first: (4, 1)
    EXPECT_EQ(same[pixels + 8 + 4], 1);   // then the top row: (4, 0)

    const std::vector<std::uint8_t> four = BitmapToDibStream(ramp().convertToFormat(QImage::Format_RGB32), 32, rmHistogram);
    EXPECT_EQ(four[28], 32);
    EXPECT_EQ(four.size(), 54u + 6 * 4 * 4);
    EXPECT_EQ(four[54 + 4 * 1 + 2], 40); // bottom row (y 3), pixel 1: blue, green, red, reserved
    EXPECT_EQ(four[54 + 4 * 1 + 1], 180);

    EXPECT_EQ(BitmapToDibStream(ramp(), 24, rmHistogram), BitmapToDibStream(RgbFromQImage(ramp()), 24, rmHistogram));
}

TEST(BitmapDib, OtherDepthsAreTakenAt24BitsAndReduced)
{
    EXPECT_EQ(BitmapToDibStream(ramp(), 8, rmMedianCut), BitmapToDibStream(RgbFromQImage(ramp()), 8, rmMedianCut));
    EXPECT_EQ(BitmapToDibStream(ramp(), 4, rmHistogram), BitmapToDibStream(RgbFromQImage(ramp()), 4, rmHistogram));

    // With the grey method even its own format is reduced.
    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(200, 100, 50), qRgb(0, 0, 0)});
    indexed.setPixel(0, 0, 0);
    indexed.setPixel(1, 0, 1);
    const std::vector<std::uint8_t> grey = BitmapToDibStream(indexed, 8, rmGrayscale);
    EXPECT_EQ(grey[54 + 4 * 255], 255);
    EXPECT_EQ(grey[dibU32(grey, 10)], (77 * 200 + 150 * 100 + 29 * 50) >> 8);
}

// A bitmap reduced to a number of colours is reloaded at the depth for them:
// a picture of 40 colours holds 16 afterwards, 2 colours become a one-bit
// picture, more than 256 leave the colours as they are.
TEST(BitmapDib, ReducingABitmapsColoursReloadsItAtTheirDepth)
{
    QImage many(8, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x)
            many.setPixel(x, y, qRgb(x * 30, y * 50, (x * y * 7) % 256));
    const auto colours = [](const QImage &img) {
        QSet<QRgb> seen;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                seen.insert(img.pixel(x, y));
        return seen.size();
    };
    ASSERT_EQ(colours(many), 40);

    QImage sixteen = many;
    ReduceBitmapColors(sixteen, 16);
    EXPECT_EQ(sixteen.size(), many.size());
    EXPECT_EQ(sixteen.format(), QImage::Format_Indexed8);
    EXPECT_LE(colours(sixteen), 16);
    EXPECT_LE(sixteen.colorCount(), 16);

    QImage two = many;
    ReduceBitmapColors(two, 2);
    EXPECT_EQ(BitmapPixelBits(two), 1);
    EXPECT_LE(colours(two), 2);

    QImage whole = many;
    ReduceBitmapColors(whole, 300);
    EXPECT_EQ(colours(whole), 40);
    EXPECT_EQ(whole.pixel(7, 4), many.pixel(7, 4));

    // Nothing to reduce, or nothing asked.
    QImage none;
    ReduceBitmapColors(none, 16);
    EXPECT_TRUE(none.isNull());
    QImage kept = many;
    ReduceBitmapColors(kept, 0);
    EXPECT_EQ(kept, many);
}
