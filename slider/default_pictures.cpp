#include "slider/default_pictures.h"

#include <QPainter>

namespace glissor {
namespace {

constexpr QSize kTrackSize(29, 193);
constexpr QSize kKnobSize(19, 31);

// A raised or sunken bevel one pixel wide, light on the lit side.
void bevel(QPainter& p, const QRect& r, const QColor& light, const QColor& dark)
{
    p.setPen(light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

QImage defaultTrackPicture()
{
    QImage image(kTrackSize, QImage::Format_RGB888);
    image.fill(QColor(0x30, 0x30, 0x34));
    QPainter p(&image);
    // Scale marks every tenth of the travel on both sides of the groove.
    const int travelTop = kKnobSize.height() / 2;
    const int travel = kTrackSize.height() - kKnobSize.height();
    p.setPen(QColor(0x90, 0x90, 0x98));
    for (int i = 0; i <= 10; ++i) {
        const int y = travelTop + travel * i / 10;
        const int length = (i % 5 == 0) ? 6 : 3;
        p.drawLine(1, y, length, y);
        p.drawLine(kTrackSize.width() - 1 - length, y, kTrackSize.width() - 2, y);
    }
    // The groove the knob runs in, centred and sunken.
    const QRect groove(kTrackSize.width() / 2 - 2, travelTop - 2, 5, travel + 4);
    p.fillRect(groove, Qt::black);
    bevel(p, groove, QColor(0x10, 0x10, 0x10), QColor(0x70, 0x70, 0x78));
    bevel(p, QRect(QPoint(0, 0), kTrackSize - QSize(1, 1)), QColor(0x18, 0x18, 0x1c), QColor(0x58, 0x58, 0x60));
    return image;
}

QImage defaultKnobPicture()
{
    QImage image(kKnobSize, QImage::Format_RGB888);
    QPainter p(&image);
    QLinearGradient face(0, 0, kKnobSize.width(), 0);
    face.setColorAt(0, QColor(0xd8, 0xd8, 0xdc));
    face.setColorAt(1, QColor(0x88, 0x88, 0x90));
    p.fillRect(image.rect(), face);
    const QRect outline(QPoint(0, 0), kKnobSize - QSize(1, 1));
    bevel(p, outline, Qt::white, QColor(0x30, 0x30, 0x30));
    bevel(p, outline.adjusted(1, 1, -1, -1), QColor(0xf0, 0xf0, 0xf0), QColor(0x60, 0x60, 0x60));
    // Grip ridges across the middle, and the centre line that marks the value.
    for (int y = 8; y <= 22; y += 3) {
        p.setPen(QColor(0x50, 0x50, 0x58));
        p.drawLine(4, y, kKnobSize.width() - 5, y);
        p.setPen(Qt::white);
        p.drawLine(4, y + 1, kKnobSize.width() - 5, y + 1);
    }
    p.setPen(QColor(0xc0, 0x20, 0x20));
    p.drawLine(3, kKnobSize.height() / 2, kKnobSize.width() - 4, kKnobSize.height() / 2);
    return image;
}

} // namespace glissor
