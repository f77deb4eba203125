/*
 * Draws the two small volume-slider pictures in code, a grooved track and a knob, and puts them
 * with a MaxValue of 655 into the property map that createSliders passes to the loader for each
 * slider.
 */
#include "ui/main/slider_pictures.h"

#include <QImage>
#include <QPainter>

namespace {

QImage trackPicture()
{
    // RGB32 has no alpha channel, so every pixel is opaque; the fill gives the background before
    // the groove is drawn over it.
    QImage image(13, 60, QImage::Format_RGB32);
    image.fill(QColor(12, 14, 18));
    QPainter p(&image);
    // A recessed groove down the middle with tick marks either side.
    p.setPen(QColor(4, 4, 6));
    p.drawLine(5, 2, 5, 57);
    p.setPen(QColor(70, 76, 86));
    p.drawLine(7, 2, 7, 57);
    p.setPen(QColor(38, 42, 50));
    p.drawLine(6, 2, 6, 57);
    p.setPen(QColor(55, 60, 70));
    // Ticks every six pixels from 3 to 57 make ten rows, each two pixels wide on both sides of the
    // groove.
    for (int y = 3; y <= 57; y += 6) {
        p.drawPoint(1, y);
        p.drawPoint(2, y);
        p.drawPoint(10, y);
        p.drawPoint(11, y);
    }
    return image;
}

QImage knobPicture()
{
    QImage image(10, 6, QImage::Format_RGB32);
    image.fill(QColor(150, 156, 166));
    QPainter p(&image);
    p.setPen(QColor(220, 224, 230));
    p.drawLine(0, 0, 9, 0);
    p.drawLine(0, 0, 0, 5);
    p.setPen(QColor(60, 64, 72));
    p.drawLine(1, 5, 9, 5);
    p.drawLine(9, 1, 9, 5);
    p.setPen(QColor(250, 180, 60));
    // Two drawn rows give the knob a two-pixel orange bar across its middle.
    p.drawLine(2, 2, 7, 2);
    p.drawLine(2, 3, 7, 3);
    return image;
}

} // namespace

QVariantMap storedSliderProperties()
{
    return {{QStringLiteral("LinePicture"), QVariant(trackPicture())},
            {QStringLiteral("KnobPicture"), QVariant(knobPicture())},
            {QStringLiteral("MaxValue"), 655}};
}
