#include "controls/images/BitmapDib.h"

#include "controls/edits/CtlUtils.h"
#include "controls/images/GifQImage.h"

int BitmapPixelBits(const QImage &bitmap)
{
    switch (bitmap.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return 1;
    case QImage::Format_Indexed8: return 8;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888: return 24;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: return 32;
    case QImage::Format_RGB555: return 15;
    default: return bitmap.depth();
    }
}

std::vector<std::uint8_t> BitmapToDibStream(const QImage &bitmap, int bits, TReductionMethod method)
{
    if (bitmap.isNull())
        throw EInvalidGraphic(SInvalidBitmap);
    if (method != rmGrayscale && bits == BitmapPixelBits(bitmap)) {
        IndexedImage indexed;
        if (IndexedFromQImage(bitmap, indexed)) {
            indexed.Bits = bits;
            return IndexedToDib(indexed);
        }
        if (bits == 24 || bits == 32)
            return TrueColorToDib(RgbFromQImage(bitmap), bits);
    }
    if (bits != 24 && FormatColors(bits) == 0)
        NotImplemented();
    return BitmapToDibStream(RgbFromQImage(bitmap), bits, method);
}

std::vector<std::uint8_t> BitmapToDibForColors(const QImage &bitmap, int colors)
{
    const int bits = colors <= 2 ? 1 : colors <= 16 ? 4 : colors <= 256 ? 8 : 24;
    return BitmapToDibStream(bitmap, bits, DefaultReduction);
}

void ReduceBitmapColors(QImage &bitmap, int colors)
{
    if (bitmap.isNull() || colors <= 0)
        return;
    const std::vector<std::uint8_t> dib = BitmapToDibForColors(bitmap, colors);
    QImage reloaded;
    if (!reloaded.loadFromData(dib.data(), int(dib.size()), "BMP"))
        throw EInvalidGraphic(SInvalidBitmap);
    bitmap = reloaded;
}
