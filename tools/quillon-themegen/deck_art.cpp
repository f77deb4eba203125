/*
 * Paints the built-in theme's pictures with QPainter. The deck back has recessed wells, slider
 * grooves, a key channel and a control strip, each placed from a twip rectangle of the window's
 * controls and turned into fractional pixels at 15 twips per pixel. Transport keys are a fixed
 * size, each carrying a glyph path chosen by its theme image index. drawDeckBack starts from
 * brushedMetal, which ends its own painter before editing scan lines directly, and only then opens
 * a painter to layer bevel, wells, sheens, grooves and screws on top. The streak noise comes from
 * a fixed seed, so every run gives the same back.
 */
#include "tools/quillon-themegen/deck_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <array>

namespace {

// Sizes below divide by this. The back is 6275 / 15 = 418 by 2150 / 15 = 143 pixels, with integer
// division dropping the fractions.
constexpr int kTwipsPerPixel = 15;
constexpr QSize kBackSize(6275 / kTwipsPerPixel, 2150 / kTwipsPerPixel);
// Every transport key is 48 × 25 pixels, so its centre, where the glyph goes, is (24, 12.5).
constexpr QSize kKeySize(48, 25);

// Areas of the window the back must leave room for, in twips (left, top,
// width, height) as the window places its controls.
constexpr QRect kDisplayPanel(120, 120, 4360, 880);
constexpr QRect kBoardPanel(140, 360, 3480, 375);
constexpr QRect kSliderPanel(4560, 120, 390, 900);
constexpr QRect kGridPanel(5040, 120, 1155, 1170);
constexpr QRect kArtistLine(120, 1095, 4800, 195);
constexpr QRect kTransportRow(105, 1380, 6010, 375);
constexpr QRect kStrip(120, 1800, 6060, 240);
// Each groove sits 97 twips right of its slot's left edge: 4657 and 4852 twips, about 310.5 and
// 323.5 pixels.
constexpr std::array<int, 2> kSliderCentres = {4560 + 97, 4755 + 97};

// kLight fills the key glyphs, and kGlow tints the halo drawn under them.
const QColor kLight(0x9F, 0xF0, 0xF8);
const QColor kGlow(0x30, 0xC8, 0xE0);

// Floating-point division keeps the fractions. For example, kDisplayPanel (120, 120, 4360, 880)
// becomes (8, 8, 290.67, 58.67).
QRectF pixels(const QRect& twips)
{
    return QRectF(double(twips.x()) / kTwipsPerPixel, double(twips.y()) / kTwipsPerPixel,
                  double(twips.width()) / kTwipsPerPixel, double(twips.height()) / kTwipsPerPixel);
}

// Brushed metal: a soft vertical gradient with fine horizontal streaks.
void brushedMetal(QImage& image)
{
    QPainter painter(&image);
    QLinearGradient base(0, 0, 0, image.height());
    base.setColorAt(0, QColor(0x3A, 0x3F, 0x46));
    base.setColorAt(0.5, QColor(0x26, 0x29, 0x2E));
    base.setColorAt(1, QColor(0x18, 0x1A, 0x1E));
    painter.fillRect(image.rect(), base);
    // Light falls from the upper left across the case.
    QLinearGradient light(0, 0, image.width(), image.height());
    light.setColorAt(0, QColor(255, 255, 255, 22));
    light.setColorAt(0.5, QColor(255, 255, 255, 0));
    painter.fillRect(image.rect(), light);
    // The painter must be finished before the loop below writes pixels straight into the scan
    // lines.
    painter.end();

    // A fixed seed makes the streaks identical on every run, so the generated theme does not
    // change from one build to the next.
    QRandomGenerator streaks(0x5EED);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The shade restarts at 0 on each row, so rows vary independently and the streaks run
        // horizontally.
        int shade = 0;
        for (int x = 0; x < image.width(); ++x) {
            // Streaks run sideways: the shade drifts slowly along the row.
            shade = std::clamp(shade + int(streaks.bounded(5)) - 2, -7, 7);
            const QRgb p = line[x];
            // Each channel is clamped to 0–255 so darkening black or lightening white cannot wrap.
            // qRgb writes an opaque pixel, matching the RGB32 image.
            line[x] = qRgb(std::clamp(qRed(p) + shade, 0, 255), std::clamp(qGreen(p) + shade, 0, 255),
                           std::clamp(qBlue(p) + shade, 0, 255));
        }
    }
}

// A recessed well: dark inside, shadowed at the top and left edges, lit at
// the bottom and right ones.
void well(QPainter& painter, const QRectF& inner, int margin, const QColor& top, const QColor& bottom)
{
    // The well grows outward by margin around the given area, so the control's own rectangle stays
    // fully inside the dark fill.
    const QRectF outer = inner.adjusted(-margin, -margin, margin, margin);
    QLinearGradient fill(0, outer.top(), 0, outer.bottom());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    QPainterPath shape;
    shape.addRoundedRect(outer, 3, 3);
    painter.fillPath(shape, fill);
    painter.setPen(QPen(QColor(0, 0, 0, 200), 1));
    // The half-pixel offsets centre the 1-pixel lines on pixel rows and columns so they stay
    // sharp. The 2-pixel insets keep them off the rounded corners. Top and left get shadow, while
    // bottom and right get the light edge.
    painter.drawLine(outer.topLeft() + QPointF(2, 0.5), outer.topRight() + QPointF(-2, 0.5));
    painter.drawLine(outer.topLeft() + QPointF(0.5, 2), outer.bottomLeft() + QPointF(0.5, -2));
    painter.setPen(QPen(QColor(255, 255, 255, 45), 1));
    painter.drawLine(outer.bottomLeft() + QPointF(2, -0.5), outer.bottomRight() + QPointF(-2, -0.5));
    painter.drawLine(outer.topRight() + QPointF(-0.5, 2), outer.bottomRight() + QPointF(-0.5, -2));
}

// A faint sheen across the upper part of a glass window.
void glassSheen(QPainter& painter, const QRectF& area)
{
    // The sheen covers only the top 45% of the area, fading from a faint cyan to fully
    // transparent.
    QLinearGradient sheen(0, area.top(), 0, area.top() + area.height() * 0.45);
    sheen.setColorAt(0, QColor(120, 200, 220, 28));
    sheen.setColorAt(1, QColor(120, 200, 220, 0));
    painter.fillRect(QRectF(area.left(), area.top(), area.width(), area.height() * 0.45), sheen);
}

void screw(QPainter& painter, QPointF centre)
{
    // The focal point is moved up and to the left of the centre so the head looks lit from the
    // same side as the case.
    QRadialGradient head(centre, 2.2, centre - QPointF(0.7, 0.7));
    head.setColorAt(0, QColor(0x9A, 0xA0, 0xA8));
    head.setColorAt(1, QColor(0x30, 0x33, 0x38));
    painter.setPen(QPen(QColor(0x0C, 0x0D, 0x0F), 0.6));
    painter.setBrush(head);
    painter.drawEllipse(centre, 2.2, 2.2);
    painter.setPen(QPen(QColor(0x18, 0x1A, 0x1D), 0.8));
    // The slot is a single diagonal stroke across the 2.2-pixel head.
    painter.drawLine(centre + QPointF(-1.3, 1.3), centre + QPointF(1.3, -1.3));
}

// The back edge lies width away from the tip on the side opposite the point, and height is centred
// on the tip's y. For example, the Play glyph uses tip (29, 12.5), width 9 and height 11, giving a
// back edge at x 20 from y 7 to y 18.
QPainterPath triangle(QPointF tip, double width, double height, bool pointsRight)
{
    QPainterPath path;
    const double back = pointsRight ? tip.x() - width : tip.x() + width;
    path.moveTo(tip);
    path.lineTo(back, tip.y() - height / 2);
    path.lineTo(back, tip.y() + height / 2);
    path.closeSubpath();
    return path;
}

// The path is built around c, the key's centre. Any index not listed gives an empty path, so that
// key shows no mark.
QPainterPath glyph(int index, QPointF c)
{
    const double h = 10; // glyph height
    QPainterPath path;
    switch (index) {
    case ThemeEject:
        path.moveTo(c.x(), c.y() - 5.5);
        path.lineTo(c.x() + 6, c.y() + 0.5);
        path.lineTo(c.x() - 6, c.y() + 0.5);
        path.closeSubpath();
        path.addRect(QRectF(c.x() - 6, c.y() + 2.5, 12, 2.5));
        break;
    case ThemeStop:
        path.addRect(QRectF(c.x() - 4.5, c.y() - 4.5, 9, 9));
        break;
    case ThemePlay:
        path = triangle(c + QPointF(5, 0), 9, h + 1, true);
        break;
    case ThemePause:
        path.addRect(QRectF(c.x() - 4.5, c.y() - h / 2, 3, h));
        path.addRect(QRectF(c.x() + 1.5, c.y() - h / 2, 3, h));
        break;
    case ThemePrev:
        path.addRect(QRectF(c.x() - 6, c.y() - h / 2, 2, h));
        path.addPath(triangle(c + QPointF(-4, 0), 9, h, false));
        break;
    case ThemeRR:
        // Both triangles are 7 wide, so the first spans x −7 to 0 and the second 0 to 7 relative
        // to c, with their edges touching. FF mirrors this to the right.
        path.addPath(triangle(c + QPointF(-7, 0), 7, h, false));
        path.addPath(triangle(c + QPointF(0, 0), 7, h, false));
        break;
    case ThemeFF:
        path.addPath(triangle(c + QPointF(0, 0), 7, h, true));
        path.addPath(triangle(c + QPointF(7, 0), 7, h, true));
        break;
    case ThemeNext:
        path.addPath(triangle(c + QPointF(4, 0), 9, h, true));
        path.addRect(QRectF(c.x() + 4, c.y() - h / 2, 2, h));
        break;
    default:
        break;
    }
    // Winding fill makes touching or overlapping parts of a glyph fill solid instead of cancelling
    // out where they meet.
    path.setFillRule(Qt::WindingFill);
    return path;
}

} // namespace

QImage drawDeckBack()
{
    // RGB32 has no alpha, so the back is fully opaque.
    QImage back(kBackSize, QImage::Format_RGB32);
    brushedMetal(back);
    QPainter painter(&back);
    painter.setRenderHint(QPainter::Antialiasing);

    // Outer bevel of the case.
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
    // The top and left edges get a light line and the bottom and right a dark one, matching the
    // light from the upper left.
    painter.drawLine(QPointF(0.5, 0.5), QPointF(back.width() - 0.5, 0.5));
    painter.drawLine(QPointF(0.5, 0.5), QPointF(0.5, back.height() - 0.5));
    painter.setPen(QPen(QColor(0, 0, 0, 160), 1));
    painter.drawLine(QPointF(0.5, back.height() - 0.5), QPointF(back.width() - 0.5, back.height() - 0.5));
    painter.drawLine(QPointF(back.width() - 0.5, 0.5), QPointF(back.width() - 0.5, back.height() - 0.5));

    const QColor glassTop(0x0C, 0x14, 0x18), glassBottom(0x04, 0x07, 0x09);
    // The board's darker strip is drawn next, over this well, and the sheen after that, so it lies
    // across both.
    well(painter, pixels(kDisplayPanel), 2, glassTop, glassBottom);
    // The board sits in a darker strip of its own inside the panel.
    well(painter, pixels(kBoardPanel), 1, QColor(0x02, 0x04, 0x05), QColor(0x05, 0x09, 0x0B));
    glassSheen(painter, pixels(kDisplayPanel));
    well(painter, pixels(kGridPanel), 2, glassTop, glassBottom);
    glassSheen(painter, pixels(kGridPanel));

    // Slider slots: a well with a groove down the middle of each knob's path.
    well(painter, pixels(kSliderPanel), 2, QColor(0x10, 0x12, 0x15), QColor(0x08, 0x09, 0x0B));
    // The grooves run the slot's height, inset 3 pixels at each end. A 2-pixel black line gets a
    // faint highlight 1.5 pixels to its right.
    const QRectF sliders = pixels(kSliderPanel);
    for (int centreTwips : kSliderCentres) {
        const double x = double(centreTwips) / kTwipsPerPixel;
        painter.setPen(QPen(QColor(0, 0, 0), 2));
        painter.drawLine(QPointF(x, sliders.top() + 3), QPointF(x, sliders.bottom() - 3));
        painter.setPen(QPen(QColor(255, 255, 255, 30), 1));
        painter.drawLine(QPointF(x + 1.5, sliders.top() + 3), QPointF(x + 1.5, sliders.bottom() - 3));
    }

    well(painter, pixels(kArtistLine), 1, QColor(0x0A, 0x0C, 0x0E), QColor(0x12, 0x14, 0x17));

    // The transport keys rest in a shallow channel.
    const QRectF row = pixels(kTransportRow).adjusted(-3, -3, 3, 3);
    // This fill runs dark at the top and lighter at the bottom, the reverse of the key faces, so
    // the channel reads as sunken.
    QLinearGradient channel(0, row.top(), 0, row.bottom());
    channel.setColorAt(0, QColor(0x0E, 0x10, 0x12));
    channel.setColorAt(1, QColor(0x1C, 0x1F, 0x23));
    QPainterPath channelShape;
    channelShape.addRoundedRect(row, 4, 4);
    painter.fillPath(channelShape, channel);
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
    painter.drawLine(row.bottomLeft() + QPointF(4, -0.5), row.bottomRight() + QPointF(-4, -0.5));

    // The control strip is black; give it a thin lit rim.
    const QRectF strip = pixels(kStrip);
    // The black fill extends 1 pixel past the strip, and the rim is drawn half a pixel further out
    // so it frames the black rather than covering it.
    painter.fillRect(strip.adjusted(-1, -1, 1, 1), Qt::black);
    painter.setPen(QPen(QColor(0x30, 0x90, 0xA0, 90), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(strip.adjusted(-1.5, -1.5, 1.5, 1.5), 2, 2);

    // Screws sit 3.5 pixels in from both top corners.
    for (QPointF at : {QPointF(3.5, 3.5), QPointF(back.width() - 3.5, 3.5)})
        screw(painter, at);
    return back;
}

QImage drawTransportKey(int index)
{
    QImage key(kKeySize, QImage::Format_RGB32);
    // The key's corners show the channel it sits in.
    key.fill(QColor(0x14, 0x16, 0x19));
    QPainter painter(&key);
    painter.setRenderHint(QPainter::Antialiasing);

    // The face is inset half a pixel so its 1-pixel outline falls on whole pixels.
    const QRectF face = QRectF(key.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(face, 4, 4);
    QLinearGradient body(0, 0, 0, key.height());
    body.setColorAt(0, QColor(0x4A, 0x50, 0x58));
    body.setColorAt(0.45, QColor(0x2C, 0x30, 0x36));
    body.setColorAt(1, QColor(0x1A, 0x1C, 0x20));
    painter.fillPath(shape, body);
    painter.setPen(QPen(QColor(0x08, 0x09, 0x0A), 1));
    painter.drawPath(shape);
    painter.setPen(QPen(QColor(255, 255, 255, 70), 1));
    // A light line along the top edge of the face catches the light.
    painter.drawLine(QPointF(4, 1.5), QPointF(key.width() - 4, 1.5));

    const QPainterPath mark = glyph(index, QPointF(key.width() / 2.0, key.height() / 2.0));
    // A soft halo under the glyph, then the glyph itself.
    painter.setPen(
        QPen(QColor(kGlow.red(), kGlow.green(), kGlow.blue(), 70), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kLight);
    painter.drawPath(mark);
    return key;
}
