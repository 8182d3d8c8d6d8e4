// The GIF picture's operations beyond reading and writing whole files: the
// blocks a reader meets between frames, frames without colours, a frame
// taken from a picture, encoding every frame with or without its true-colour
// picture, and the clipboard under its registered names.

#include "controls/edits/CtlUtils.h"
#include "controls/images/GifImage.h"
#include "controls/images/GifPicture.h"

#include <QMimeData>
#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

IndexedImage twoColours(int width, int height)
{
    IndexedImage b;
    b.Resize(width, height);
    b.Bits = 1;
    b.Palette.Count = 2;
    b.Palette.SetColor(0, 0x0000FF);
    b.Palette.SetColor(1, 0x00FF00);
    for (std::size_t i = 0; i < b.Pixels.size(); ++i)
        b.Pixels[i] = std::uint8_t(i % 3 == 0);
    return b;
}

// A one-frame file of 2 x 2 pixels with a two-entry global table; its frame
// starts at FrameAt.
constexpr std::size_t FrameAt = 13 + 6;
Bytes smallFile()
{
    TGIFImage gif;
    gif.AddFrame(twoColours(2, 2));
    Bytes bytes = gif.SaveToBytes();
    EXPECT_EQ(bytes[FrameAt], ',');
    return bytes;
}

Bytes withBlockBeforeFrame(const Bytes &block)
{
    Bytes bytes = smallFile();
    bytes.insert(bytes.begin() + std::ptrdiff_t(FrameAt), block.begin(), block.end());
    return bytes;
}

std::string errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &e) {
        return e.what();
    }
    return "no error";
}

RgbImage ramp(int width, int height)
{
    RgbImage img;
    img.Width = width;
    img.Height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            img.Pixels.push_back(std::uint32_t((x * 9) << 16 | (y * 7) << 8 | 0x40));
    return img;
}

} // namespace

TEST(GifFile, UnknownExtensionLabelsAreNamedInUpperCaseHex)
{
    TGIFImage gif;
    EXPECT_EQ(errorOf([&] { gif.LoadFromBytes(withBlockBeforeFrame({0x21, 0x3A, 0})); }),
              "Unrecognized extension block: 3A");
    EXPECT_EQ(errorOf([&] { gif.LoadFromBytes(withBlockBeforeFrame({0x21, 0xAB, 0})); }),
              "Unrecognized extension block: AB");
    EXPECT_EQ(errorOf([&] { gif.LoadFromBytes(withBlockBeforeFrame({0x21, 0x05, 0})); }),
              "Unrecognized extension block: 05");
}

TEST(GifFile, LoopBlocksAreComparedOverTheirOwnBlockSize)
{
    TGIFImage gif;
    // The usual eleven bytes.
    gif.LoadFromBytes(withBlockBeforeFrame(
        {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 7, 0, 0}));
    EXPECT_TRUE(gif.Looping);
    EXPECT_EQ(gif.RepeatCount, 7);
    // A shorter block holding the identifier's first bytes is a loop block too.
    gif.LoadFromBytes(withBlockBeforeFrame({0x21, 0xFF, 8, 'A', 'N', 'I', 'M', 'E', 'X', 'T', 'S', 3, 1, 0x10, 0x27, 0}));
    EXPECT_TRUE(gif.Looping);
    EXPECT_EQ(gif.RepeatCount, 10000);
    EXPECT_EQ(gif.GifFrameCount(), 1);
    // Another application's block, and a loop block whose data does not start with 1, are not.
    gif.LoadFromBytes(withBlockBeforeFrame({0x21, 0xFF, 8, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'X', 3, 1, 5, 0, 0}));
    EXPECT_FALSE(gif.Looping);
    gif.LoadFromBytes(withBlockBeforeFrame(
        {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 2, 5, 0, 0}));
    EXPECT_FALSE(gif.Looping);
    EXPECT_EQ(gif.RepeatCount, 1);
}

TEST(GifFile, EveryWholeReadMarksThePaletteModified)
{
    TGIFImage gif;
    EXPECT_FALSE(gif.PaletteModified);
    gif.LoadFromBytes(smallFile());
    EXPECT_TRUE(gif.PaletteModified);

    // A read that fails tells nobody and marks nothing.
    TGIFImage failed;
    Bytes bad = smallFile();
    bad[3] = '9';
    EXPECT_THROW(failed.LoadFromBytes(bad), EInvalidGraphicOperation);
    EXPECT_FALSE(failed.PaletteModified);
}

TEST(GifFile, AFrameWithoutAnyColourTableIsRefused)
{
    Bytes bytes = smallFile();
    bytes[10] = 0; // no global table, and the frame has none of its own
    bytes.erase(bytes.begin() + 13, bytes.begin() + std::ptrdiff_t(FrameAt));
    TGIFImage gif;
    EXPECT_EQ(errorOf([&] { gif.LoadFromBytes(bytes); }), "Wrong number of colors; must be a power of 2");
    EXPECT_EQ(gif.GifFrameCount(), 0);
    // Read without decoding, the frame is kept until it is shown.
    gif.ReadGifStream(bytes.data(), bytes.size(), false);
    ASSERT_EQ(gif.GifFrameCount(), 1);
    EXPECT_EQ(errorOf([&] { gif.CurrentBitmap(); }), "Wrong number of colors; must be a power of 2");
}

TEST(GifPicture, AFrameTakesAPicturesCurrentFrame)
{
    TGIFImage source;
    source.AddFrame(twoColours(4, 3));
    source.AddFrame(twoColours(6, 5));
    source.GifFrameAt(1).TransparentColor = 0x00FF00;
    source.GifFrameAt(1).Left = 2;

    TGIFImage target;
    target.AddFrame(twoColours(1, 1));
    TGIFFrame &frame = target.GifFrameAt(0);
    source.FrameIndex = 1;
    frame.Assign(source);
    EXPECT_EQ(frame.Item, source.GifFrameAt(1).Item);
    EXPECT_EQ(frame.TransparentColor, 0x00FF00u);
    EXPECT_TRUE(frame.LocalColors); // from another picture
    EXPECT_EQ(target.ScreenWidth, 8);  // the owner's screen follows the frame
    EXPECT_EQ(target.ScreenHeight, 5);

    source.FrameIndex = -1; // none chosen: the first
    frame.Assign(source);
    EXPECT_EQ(frame.Item, source.GifFrameAt(0).Item);
    EXPECT_EQ(frame.TransparentColor, GifNoColor);

    // A picture without frames leaves the frame empty.
    TGIFImage none;
    frame.Assign(none);
    EXPECT_EQ(frame.FrameWidth(), 0);
    EXPECT_FALSE(frame.HasData());
    EXPECT_EQ(target.ScreenWidth, 0);
    EXPECT_TRUE(target.Empty());
}

TEST(GifPicture, EncodingAllFramesLetsTrueColourPicturesGoWhenAsked)
{
    TGIFImage gif;
    gif.AddFrame(ramp(12, 9));
    gif.AddFrame(twoColours(5, 5));
    const std::shared_ptr<const IndexedImage> indexed = gif.GifFrameAt(1).SharedBitmap();
    gif.EncodeAllFrames(true);
    TGIFFrame &made = gif.GifFrameAt(0);
    EXPECT_TRUE(made.HasData());
    EXPECT_EQ(made.TrueColor, nullptr);
    ASSERT_NE(made.Bitmap, nullptr); // decoded again from what was written
    EXPECT_EQ(made.Bitmap->Width, 12);
    EXPECT_EQ(made.Bitmap->Palette.Count, 256);
    EXPECT_TRUE(gif.GifFrameAt(1).HasData());
    EXPECT_EQ(gif.GifFrameAt(1).Bitmap, indexed); // a picture with its own colours stays

    TGIFImage kept;
    kept.AddFrame(ramp(12, 9));
    kept.EncodeAllFrames(false);
    EXPECT_TRUE(kept.GifFrameAt(0).HasData());
    EXPECT_NE(kept.GifFrameAt(0).TrueColor, nullptr);
    EXPECT_EQ(kept.GifFrameAt(0).Bitmap->Pixels, made.Bitmap->Pixels);

    // Stopped while the encoded frame is decoded again: the frame keeps its
    // data and is decoded when next shown.
    TGIFImage stopped;
    stopped.AddFrame(ramp(12, 9));
    int starts = 0;
    stopped.OnProgress = [&](GifProgressStage stage, int, const std::string &) {
        if (stage == GifProgressStage::Starting && ++starts == 2)
            throw EAbort();
    };
    stopped.EncodeAllFrames(true);
    EXPECT_EQ(starts, 2);
    EXPECT_TRUE(stopped.GifFrameAt(0).HasData());
    stopped.OnProgress = nullptr;
    EXPECT_EQ(stopped.GifFrameAt(0).FrameBitmap().Pixels, made.Bitmap->Pixels);
}

TEST(GifPicture, ClipboardNamesTheGifAsGifImageWithItsSizeFirst)
{
    const QString gifImage = QStringLiteral("application/x-qt-windows-mime;value=\"GIF Image\"");
    TGIFImage gif;
    gif.AddFrame(twoColours(4, 3));
    gif.AddFrame(twoColours(2, 2));
    QMimeData mime;
    SaveGifToMimeData(gif, mime);
    ASSERT_TRUE(mime.hasFormat(gifImage));
    ASSERT_TRUE(mime.hasFormat("image/gif"));
    EXPECT_TRUE(mime.hasImage());
    const QByteArray named = mime.data(gifImage);
    const QByteArray plain = mime.data("image/gif");
    ASSERT_EQ(named.size(), plain.size() + 4);
    const std::uint32_t size = std::uint8_t(named[0]) | std::uint8_t(named[1]) << 8 | std::uint8_t(named[2]) << 16 |
                               std::uint32_t(std::uint8_t(named[3])) << 24;
    EXPECT_EQ(size, std::uint32_t(plain.size()));
    EXPECT_EQ(named.mid(4), plain);
    EXPECT_TRUE(plain.startsWith("GIF89a"));

    // Pasted from the named format alone.
    QMimeData only;
    only.setData(gifImage, named);
    TGIFImage pasted;
    ASSERT_TRUE(LoadGifFromMimeData(pasted, only));
    EXPECT_EQ(pasted.GifFrameCount(), 2);
    EXPECT_EQ(pasted.FrameIndex, 0);
    EXPECT_EQ(pasted.Width(), 4);

    // A size beyond the data is refused.
    QByteArray lying = named;
    lying[2] = 1;
    only.setData(gifImage, lying);
    EXPECT_EQ(errorOf([&] { LoadGifFromMimeData(pasted, only); }), "Stream read error");
}
