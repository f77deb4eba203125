/*
 * Implements the block operations on RGB32 scanlines. Both copies clip first and then move whole
 * rows with memmove. The stretch copy scales only the source cell before a plain blit. colourSheet
 * turns a grey or RGB master into a coloured sheet by masking each bit.
 */
#include "display/raster_ops.h"

#include "display/colour.h"

#include <algorithm>
#include <cstring>

namespace {

// Narrows a copy so that source and destination both lie inside their images.
bool clipBlock(const QImage& dst, int& dx, int& dy, int& w, int& h, const QImage& src, int& sx, int& sy)
{
    // Empty blocks copy nothing. Example: dx = -2 and sx = 5 give left = 2, so the copy starts at
    // dx 0 and sx 7, two pixels narrower. The right and bottom are then cut to what both images
    // hold.
    if (w <= 0 || h <= 0)
        return false;
    const int left = std::max({0, -dx, -sx});
    const int top = std::max({0, -dy, -sy});
    dx += left;
    sx += left;
    w -= left;
    dy += top;
    sy += top;
    h -= top;
    w = std::min({w, dst.width() - dx, src.width() - sx});
    h = std::min({h, dst.height() - dy, src.height() - sy});
    return w > 0 && h > 0;
}

} // namespace

void blit(QImage& dst, int dx, int dy, int w, int h, const QImage& src, int sx, int sy)
{
    if (!clipBlock(dst, dx, dy, w, h, src, sx, sy))
        return;
    const bool same = &dst == &src;
    const std::size_t bytes = std::size_t(w) * sizeof(QRgb);
    // Within one image, a block moving down must be copied from its bottom row.
    const bool bottomUp = same && dy > sy;
    for (int i = 0; i < h; ++i) {
        const int row = bottomUp ? h - 1 - i : i;
        const QRgb* from = reinterpret_cast<const QRgb*>(src.constScanLine(sy + row)) + sx;
        QRgb* to = reinterpret_cast<QRgb*>(dst.scanLine(dy + row)) + dx;
        // memmove, because a row shifted left or right inside one image overlaps itself.
        std::memmove(to, from, bytes);
    }
}

void stretchBlit(QImage& dst, int dx, int dy, int dw, int dh, const QImage& src, int sx, int sy, int sw, int sh)
{
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    if (dw == sw && dh == sh) {
        blit(dst, dx, dy, dw, dh, src, sx, sy);
        return;
    }
    // Scale the cell on its own so that the filter never reaches its neighbours.
    const QImage cell = src.copy(sx, sy, sw, sh)
                            .scaled(dw, dh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);
    // The scaled cell starts at its own (0, 0), so this blit clips only against the destination.
    blit(dst, dx, dy, dw, dh, cell, 0, 0);
}

QImage colourSheet(const QImage& master, int32_t foreColour, int32_t backColour)
{
    QImage sheet(master.size(), QImage::Format_RGB32);
    const QRgb fore = rgbFromColour(foreColour) & 0xFFFFFF;
    const QRgb back = rgbFromColour(backColour) & 0xFFFFFF;
    // Each bit set in the master takes fore's bit, each clear bit takes back's, and alpha is
    // forced opaque.
    auto colour = [&](QRgb m) { return 0xFF000000u | (back & ~m) | (fore & m); };
    // The built-in masters are grey, a quarter the size in one byte a pixel.
    if (master.format() == QImage::Format_Grayscale8) {
        // A grey byte is spread to all three channels: 0xFF gives fore, 0 gives back.
        for (int y = 0; y < master.height(); ++y) {
            const uchar* from = master.constScanLine(y);
            QRgb* to = reinterpret_cast<QRgb*>(sheet.scanLine(y));
            for (int x = 0; x < master.width(); ++x)
                to[x] = colour(from[x] * 0x010101u);
        }
        return sheet;
    }
    // Other formats are converted first so every row reads as 32-bit pixels. Alpha is masked off
    // before colouring.
    const QImage source =
        master.format() == QImage::Format_RGB32 ? master : master.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(sheet.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            to[x] = colour(from[x] & 0xFFFFFF);
    }
    return sheet;
}
