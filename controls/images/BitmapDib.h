#pragma once
// The bitmap file image of a bitmap (a QImage) at a chosen depth: the bitmap
// as it is when asked for its own format, else its pixels taken at 24 bits
// and reduced (ColorReduction.h). Depths no method makes are refused the way
// the kit refuses what it does not provide.

#include "controls/images/ColorReduction.h"

#include <QImage>

// Bits per pixel of a bitmap's format: 1 for monochrome, 8 for indexed, 24
// and 32 for true colour, else the format's depth (15 for 5-5-5).
int BitmapPixelBits(const QImage &bitmap);

// A null bitmap raises EInvalidGraphic "Bitmap image is not valid". Asked
// for its own format (1, 8, 24 or 32 bits, without rmGrayscale), the bitmap
// as it is; at 1, 4, 8 or 24 bits the pixels taken at 24 bits and made as
// BitmapToDibStream of ColorReduction.h makes them; any other depth shows
// "Function not yet implemented" and ends silently (EAbort).
std::vector<std::uint8_t> BitmapToDibStream(const QImage &bitmap, int bits, TReductionMethod method);

// The bitmap file image for a number of colours: 1 bit up to 2, 4 bits up to
// 16, 8 bits up to 256, 24 above; reduced by DefaultReduction.
std::vector<std::uint8_t> BitmapToDibForColors(const QImage &bitmap, int colors);

// The bitmap reloaded from its file image for `colors` colours (an 8-bit
// picture holds no more than that many); a null bitmap, or no colours
// asked for, is left as it is.
void ReduceBitmapColors(QImage &bitmap, int colors);
