/*
 * Paints the edit dialog's button pictures into transparent images of the asked size, as
 * antialiased teal shapes scaled from the smaller side. trackStepPicture draws a triangle, with a
 * bar in front for the first and last track. lookupPicture draws a globe of lines inside a filled
 * circle.
 */
#include "ui/edit/edit_pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// Teal, the deck's own unlit colour, reads well on a light button face.
const QColor kInk(0, 110, 120);

// Fills a triangle whose point sits at tipX and whose base stands 1.6 r behind it, 2 r tall; with
// tipX 20, r 6 and right set, the base lies at x 10.4, from y cy-6 to cy+6.
void arrow(QPainter& p, double tipX, double cy, double r, bool right)
{
    const double back = right ? tipX - 1.6 * r : tipX + 1.6 * r;
    QPainterPath path(QPointF(tipX, cy));
    path.lineTo(back, cy - r);
    path.lineTo(back, cy + r);
    path.closeSubpath();
    p.drawPath(path);
}

} // namespace

QImage trackStepPicture(TrackStep step, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);

    const double w = size.width();
    const double cy = size.height() / 2.0;
    // The triangle's half-height is 30% of the smaller side: a 24 x 16 picture gives r 4.8 and a
    // bar of 1.68 (never under 1.5).
    const double r = std::min(w, double(size.height())) * 0.3;
    const double bar = std::max(1.5, r * 0.35);
    switch (step) {
    case TrackStep::Home:
        // The bar's left edge is at w/2 - 1.3 r, and the left-pointing triangle's point touches
        // the bar's right edge.
        p.drawRect(QRectF(w / 2 - 1.3 * r, cy - r, bar, 2 * r));
        arrow(p, w / 2 - 1.3 * r + bar, cy, r, false);
        break;
    case TrackStep::Back:
        arrow(p, w / 2 - 0.8 * r, cy, r, false);
        break;
    case TrackStep::Next:
        arrow(p, w / 2 + 0.8 * r, cy, r, true);
        break;
    case TrackStep::End:
        p.drawRect(QRectF(w / 2 + 1.3 * r - bar, cy - r, bar, 2 * r));
        arrow(p, w / 2 + 1.3 * r - bar, cy, r, true);
        break;
    }
    return image;
}

QImage lookupPicture(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(size.width(), size.height());
    // The pen is a sixteenth of the side, at least 1; the globe is inset by that much so the
    // stroke stays inside the picture.
    const double pen = std::max(1.0, side / 16);
    const QRectF globe((size.width() - side) / 2 + pen, (size.height() - side) / 2 + pen, side - 2 * pen,
                       side - 2 * pen);
    p.setPen(QPen(kInk, pen));
    p.setBrush(QColor(210, 236, 238));
    p.drawEllipse(globe);
    p.setBrush(Qt::NoBrush);
    // Two meridians and two parallels.
    const QPointF c = globe.center();
    const double r = globe.width() / 2;
    p.drawEllipse(c, r * 0.45, r);
    p.drawLine(QPointF(c.x(), globe.top()), QPointF(c.x(), globe.bottom()));
    p.drawLine(QPointF(globe.left(), c.y()), QPointF(globe.right(), c.y()));
    const double dy = r * 0.5;
    // 0.866 is the half-width of the circle at half its radius from the centre, so each parallel
    // ends on the rim.
    const double half = r * 0.866;
    p.drawLine(QPointF(c.x() - half, c.y() - dy), QPointF(c.x() + half, c.y() - dy));
    p.drawLine(QPointF(c.x() - half, c.y() + dy), QPointF(c.x() + half, c.y() + dy));
    return image;
}
