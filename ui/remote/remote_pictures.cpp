/*
 * Draws the remote's button glyphs into transparent, antialiased images. remotePicture sets up a
 * light fill brush with no pen, works out a GlyphBox from the image size, and hands it to
 * drawGlyph. drawGlyph switches on the glyph and builds each one from filled triangles and
 * rectangles around the centre. Only Exit (an accent-coloured cross drawn with a pen) and Play (an
 * accent-filled triangle) change the painter's pen or brush.
 */
#include "ui/remote/remote_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The closed path, filled with the painter's current brush, is a solid triangle.
QPainterPath triangle(QPointF a, QPointF b, QPointF c)
{
    QPainterPath path(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    return path;
}

// Where a glyph goes: the picture's centre and height, and the half-width of
// the square most glyphs fill.
struct GlyphBox {
    double cx;
    double cy;
    double h;
    double r;
};

void drawGlyph(QPainter& p, RemoteGlyph glyph, const GlyphBox& box, const QColor& accent)
{
    const auto [cx, cy, h, r] = box;
    switch (glyph) {
    case RemoteGlyph::Exit:
        p.setPen(QPen(accent, 1.6));
        p.drawLine(QPointF(cx - r, cy - r), QPointF(cx + r, cy + r));
        p.drawLine(QPointF(cx + r, cy - r), QPointF(cx - r, cy + r));
        break;
    case RemoteGlyph::Minimise:
        p.drawRect(QRectF(cx - r, cy + r * 0.4, 2 * r, r * 0.6));
        break;
    case RemoteGlyph::VolumeUp:
        // The volume triangles use fractions of the height rather than cy ± r, so they always span
        // 70% of the picture's height. For h = 20, the apex and base are at y = 3 and y = 17.
        p.drawPath(triangle({cx - h * 0.45, h * 0.85}, {cx + h * 0.45, h * 0.85}, {cx, h * 0.15}));
        break;
    case RemoteGlyph::VolumeDown:
        p.drawPath(triangle({cx - h * 0.45, h * 0.15}, {cx + h * 0.45, h * 0.15}, {cx, h * 0.85}));
        break;
    case RemoteGlyph::Prev:
        p.drawRect(QRectF(cx - r, cy - r, r * 0.35, 2 * r));
        p.drawPath(triangle({cx + r, cy - r}, {cx + r, cy + r}, {cx - r * 0.55, cy}));
        break;
    case RemoteGlyph::Rewind:
        p.drawPath(triangle({cx, cy - r}, {cx, cy + r}, {cx - r, cy}));
        p.drawPath(triangle({cx + r, cy - r}, {cx + r, cy + r}, {cx, cy}));
        break;
    case RemoteGlyph::FastForward:
        p.drawPath(triangle({cx - r, cy - r}, {cx - r, cy + r}, {cx, cy}));
        p.drawPath(triangle({cx, cy - r}, {cx, cy + r}, {cx + r, cy}));
        break;
    case RemoteGlyph::Next:
        p.drawPath(triangle({cx - r, cy - r}, {cx - r, cy + r}, {cx + r * 0.55, cy}));
        p.drawRect(QRectF(cx + r * 0.65, cy - r, r * 0.35, 2 * r));
        break;
    case RemoteGlyph::Eject:
        p.drawPath(triangle({cx - r, cy + r * 0.1}, {cx + r, cy + r * 0.1}, {cx, cy - r}));
        p.drawRect(QRectF(cx - r, cy + r * 0.45, 2 * r, r * 0.45));
        break;
    case RemoteGlyph::Stop:
        p.drawRect(QRectF(cx - r * 0.8, cy - r * 0.8, r * 1.6, r * 1.6));
        break;
    case RemoteGlyph::Pause:
        p.drawRect(QRectF(cx - r * 0.8, cy - r, r * 0.55, 2 * r));
        p.drawRect(QRectF(cx + r * 0.25, cy - r, r * 0.55, 2 * r));
        break;
    case RemoteGlyph::Play:
        p.setBrush(accent);
        p.drawPath(triangle({cx - r * 0.7, cy - r}, {cx - r * 0.7, cy + r}, {cx + r, cy}));
        break;
    }
}

} // namespace

QImage remotePicture(RemoteGlyph glyph, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(225, 230, 236);
    const QColor accent(250, 180, 60);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);

    const double w = size.width();
    const double h = size.height();
    // r is 0.3 of the shorter side. A 40 × 20 picture gives r = 6, so most glyphs fill a 12-pixel
    // square around (20, 10).
    drawGlyph(p, glyph, GlyphBox{w / 2, h / 2, h, std::min(w, h) * 0.3}, accent);
    return image;
}
