#include "controls/edits/CtlUtils.h"

#include "controls/panels/KitContainers.h"
#include "platform/Prompt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QThread>
#include <QWidget>
#include <cstdlib>
#include <cstring>

namespace {

QRgb rgbOf(TColor c)
{
    const TColor v = ColorToRGB(c);
    return qRgb(GetRValue(v), GetGValue(v), GetBValue(v));
}

TColor colorOf(QRgb c)
{
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// Opaque where the pixel is not of the mask colour.
QImage withTransparency(const QImage &src, QRgb mask)
{
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (mask & 0xFFFFFF))
                line[x] = 0;
    }
    return img;
}

} // namespace

void DrawBitmapTransparent(QPainter &p, const QImage &bitmap, TColor maskColor, int x, int y, int w, int h, int sx,
                           int sy, int sw, int sh)
{
    if (bitmap.isNull())
        return;
    if (w < 1)
        w = bitmap.width();
    if (h < 1)
        h = bitmap.height();
    if (sw < 1 || sh < 1) {
        sx = sy = 0;
        sw = bitmap.width();
        sh = bitmap.height();
    }
    const QRect target(x, y, w, h);
    const QRect source(sx, sy, sw, sh);
    if (maskColor == MaskNone) {
        p.drawImage(target, bitmap, source);
        return;
    }
    TColor mask;
    if (bitmap.format() == QImage::Format_Mono || bitmap.format() == QImage::Format_MonoLSB)
        mask = clWhite;
    else if (maskColor == MaskBottomLeft)
        mask = colorOf(bitmap.pixel(0, bitmap.height() - 1));
    else
        mask = maskColor;
    TransparentStretchBlt(p, x, y, w, h, bitmap, sx, sy, sw, sh, mask);
}

void TransparentStretchBlt(QPainter &dest, int x, int y, int w, int h, const QImage &source, int sx, int sy, int sw,
                           int sh, TColor maskColor)
{
    if (source.isNull() || w == 0 || h == 0 || sw <= 0 || sh <= 0)
        return;
    // pixels of the mask colour become see-through, then the copy is stretched
    dest.drawImage(QRect(x, y, w, h), withTransparency(source.copy(sx, sy, sw, sh), rgbOf(maskColor)));
}

void DrawBitmapRectTransparent(QPainter &p, int x, int y, int w, int h, const TRect &source, const QImage &bitmap,
                               TColor maskColor)
{
    DrawBitmapTransparent(p, bitmap, maskColor, x, y, w, h, source.Left, source.Top, source.Width(), source.Height());
}

TCellGraphic CellBitmap(const TCellGraphic &source, int columns, int index, int rows)
{
    if (columns < 1)
        columns = 1;
    if (rows < 1)
        rows = 1;
    if (index < 0)
        index = 0;
    const int w = source.Image.width() / columns;
    const int h = source.Image.height() / rows;
    const QPoint at((index % columns) * w, (index / columns) * h);
    TCellGraphic cell;
    cell.Transparent = source.Transparent;
    if (source.IsBitmap) {
        cell.Image = source.Image.copy(QRect(at, QSize(w, h)));
        cell.TransparentColor = source.TransparentColor;
        return cell;
    }
    cell.Image = QImage(w, h, QImage::Format_RGB32);
    cell.Image.fill(rgbOf(clSilver));
    QPainter p(&cell.Image);
    p.drawImage(-at, source.Image);
    return cell;
}

QImage CellBitmap(const QImage &source, int columns, int index, int rows)
{
    return CellBitmap(TCellGraphic{source}, columns, index, rows).Image;
}

QImage MakeDisabledBitmap(const QImage &bitmap, TColor maskColor, TColor background, bool highlight,
                          TColor shadowColor, TColor highlightColor)
{
    QImage src = bitmap.convertToFormat(QImage::Format_RGB32);
    const bool mono = bitmap.format() == QImage::Format_Mono || bitmap.format() == QImage::Format_MonoLSB;
    const QRgb mask = mono ? qRgb(255, 255, 255) : rgbOf(maskColor);
    QImage out(src.size(), QImage::Format_RGB32);
    out.fill(rgbOf(background));
    auto paintShape = [&](int dx, int dy, QRgb colour) {
        for (int y = 0; y < src.height(); ++y)
            for (int x = 0; x < src.width(); ++x) {
                if ((src.pixel(x, y) & 0xFFFFFF) == (mask & 0xFFFFFF))
                    continue;
                const int tx = x + dx, ty = y + dy;
                if (tx < out.width() && ty < out.height())
                    out.setPixel(tx, ty, colour);
            }
    };
    if (highlight)
        paintShape(1, 1, rgbOf(highlightColor));
    paintShape(0, 0, rgbOf(shadowColor));
    return out;
}

QImage MakeGrayedBitmap(const QImage &bitmap, TColor maskColor)
{
    return MakeDisabledBitmap(bitmap, maskColor, clBtnFace, true, clBtnShadow, clBtnHighlight);
}

void DrawDisabledImage(const TKitImageListItem &list, QPainter &p, int x, int y, int index, bool highlight,
                       TColor shadowColor, TColor highlightColor)
{
    if (index < 0 || index >= list.Count() || list.Width() <= 0 || list.Height() <= 0)
        return;
    const QImage mask = list.Masked() ? list.MaskStrip().copy(list.XOf(index), 0, list.Width(), list.Height()) : QImage();
    auto shape = [&](TColor colour) {
        QImage out(list.Width(), list.Height(), QImage::Format_ARGB32);
        out.fill(Qt::transparent);
        const QRgb c = rgbOf(colour) | 0xFF000000;
        for (int py = 0; py < out.height(); ++py)
            for (int px = 0; px < out.width(); ++px)
                if (mask.isNull() || (mask.pixel(px, py) & 0xFFFFFF) == 0)
                    out.setPixel(px, py, c);
        return out;
    };
    const QBrush brush = p.brush();
    if (highlight)
        p.drawImage(x + 1, y + 1, shape(highlightColor));
    p.drawImage(x, y, shape(shadowColor));
    p.setBrush(brush);
}

bool OwnsActiveWindow()
{
    const QWidget *active = QApplication::activeWindow();
    return active && active->thread() == QThread::currentThread();
}

void DropMessage(QObject *receiver, QEvent::Type type)
{
    if (!receiver || type == QEvent::Quit)
        return;
    QCoreApplication::removePostedEvents(receiver, int(type));
}

void PaintParentBackground(QWidget *control, QPainter &p)
{
    QWidget *parent = control ? control->parentWidget() : nullptr;
    if (!parent)
        return;
    const QRect area = control->geometry();
    if (area.isEmpty())
        return;
    // Each layer is rendered into an image of its own: a sibling that is
    // transparent too paints what lies under it in turn, and a render nested
    // in another painter's render would land at the outer one's offset.
    const qreal dpr = control->devicePixelRatioF();
    QImage under((QSizeF(area.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    under.setDevicePixelRatio(dpr);
    under.fill(Qt::transparent);
    parent->render(&under, QPoint(0, 0), QRegion(area), QWidget::DrawWindowBackground);
    // what the siblings below the control show through it, in stacking order
    for (QObject *child : parent->children()) {
        if (child == control)
            break;
        auto *sibling = qobject_cast<QWidget *>(child);
        if (!sibling || sibling->isWindow() || sibling->isHidden() || !sibling->geometry().intersects(area))
            continue;
        sibling->render(&under, sibling->pos() - control->pos(), QRegion(sibling->rect()),
                        QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    p.drawImage(QPoint(0, 0), under);
}

QString ShortenText(const QString &text, const std::function<int(const QString &)> &width, int maxWidth)
{
    QString result = text;
    for (int i = 1; i <= text.size() && width(result) > maxWidth; ++i)
        result = text.left(qMax(0, int(text.size()) - i - 1)) + QStringLiteral("...");
    return result;
}

QString ShortenText(const QString &text, const QFontMetrics &metrics, int maxWidth)
{
    return ShortenText(text, [&](const QString &s) { return metrics.horizontalAdvance(s); }, maxWidth);
}

void *AllocZeroBlock(long size)
{
    return size <= 0 ? nullptr : std::calloc(1, static_cast<std::size_t>(size));
}

void FreeZeroBlock(void *&block)
{
    if (block) {
        std::free(block);
        block = nullptr;
    }
}

bool SameBytes(const void *a, const void *b, std::size_t count)
{
    return std::memcmp(a, b, count) == 0;
}

void CopyBytes(void *dest, const void *source, std::size_t count)
{
    std::memmove(dest, source, count);
}

namespace {
std::function<void()> &beepHook()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace

void MessageBeep()
{
    if (beepHook())
        beepHook()();
    else if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::beep();
}

void SetMessageBeepHook(std::function<void()> hook)
{
    beepHook() = std::move(hook);
}

void NotImplemented()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::restoreOverrideCursor();
    qvx::Prompt::instance().message(QStringLiteral("Function not yet implemented"));
    throw EAbort();
}
