/*
 * Keeps the inner image in step with the box by fitting it lazily, whenever its size or contents
 * are asked for. Painting draws the border first, then either the image or, at a device ratio
 * other than 1, the picture a device renderer returns. Mouse events are moved into inner
 * coordinates and sent on as signals. Setters that change the look call update, so the next paint
 * shows the change.
 */
#include "display/picture_box.h"

#include "display/colour.h"
#include "display/raster_ops.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setBorderStyle(int style)
{
    borderStyle_ = style;
    update();
}

void PictureBox::setAppearance(int appearance)
{
    appearance_ = appearance;
    update();
}

void PictureBox::setShownText(const QString& text)
{
    // Blanks pad captions to the board's cells; only the words are read.
    const QString words = text.simplified();
    if (words != accessibleName())
        setAccessibleName(words);
}

int PictureBox::borderWidth() const
{
    if (!hasBorder())
        return 0;
    return has3DBorder() ? 2 : 1;
}

void PictureBox::setOuterSize(int width, int height)
{
    // Negative sizes clamp to zero. The image is fitted at once, because a hidden widget gets no
    // resize event yet.
    resize(std::max(0, width), std::max(0, height));
    fitImage();
}

int PictureBox::innerWidth() const
{
    // Example: a 3D border on a 100-pixel-wide box leaves 100 - 4 = 96. A box narrower than its
    // two borders gives 0.
    return std::max(0, outerWidth() - 2 * borderWidth());
}

int PictureBox::innerHeight() const
{
    return std::max(0, outerHeight() - 2 * borderWidth());
}

QImage& PictureBox::image()
{
    fitImage();
    return image_;
}

const QImage& PictureBox::image() const
{
    fitImage();
    return image_;
}

void PictureBox::setBackColor(int32_t colour)
{
    backColor_ = colour;
    clear();
}

void PictureBox::clear()
{
    fitImage();
    image_.fill(rgbFromColour(backColor_));
    update();
}

void PictureBox::refresh()
{
    update();
}

void PictureBox::fitImage() const
{
    const QSize inner(innerWidth(), innerHeight());
    if (image_.size() == inner && !image_.isNull())
        return;
    // The new image starts in the background colour, and the old pixels are copied into its top
    // left. The blit clips, so a resize from 50x20 to 40x30 keeps 40x20 old pixels and fills the
    // bottom 10 rows.
    QImage fitted(inner, QImage::Format_RGB32);
    fitted.fill(rgbFromColour(backColor_));
    if (!image_.isNull())
        blit(fitted, 0, 0, image_.width(), image_.height(), image_, 0, 0);
    image_ = fitted;
}

void PictureBox::setDeviceRenderer(DeviceRenderer renderer)
{
    deviceRenderer_ = std::move(renderer);
    update();
}

void PictureBox::paintBox(QPainter& painter, qreal ratio) const
{
    const int w = outerWidth();
    const int h = outerHeight();
    if (has3DBorder()) {
        // Sunken: shadow on the top and left, light on the bottom and right.
        painter.fillRect(0, 0, w, h, QColor(255, 255, 255));
        painter.fillRect(0, 0, w - 1, 1, QColor(128, 128, 128));
        painter.fillRect(0, 0, 1, h - 1, QColor(128, 128, 128));
        painter.fillRect(1, 1, w - 2, h - 2, QColor(192, 192, 192));
        painter.fillRect(1, 1, w - 3, 1, QColor(0, 0, 0));
        painter.fillRect(1, 1, 1, h - 3, QColor(0, 0, 0));
    } else if (hasBorder()) {
        painter.fillRect(0, 0, w, h, QColor(0, 0, 0));
    }
    const int b = borderWidth();
    if (ratio == 1.0 || !deviceRenderer_) {
        painter.drawImage(b, b, image());
        return;
    }
    QImage picture = deviceRenderer_(ratio);
    picture.setDevicePixelRatio(ratio);
    // Starting on a whole device pixel, the picture is copied one to one.
    const qreal start = std::floor(b * ratio) / ratio;
    painter.drawImage(QPointF(start, start), picture);
}

QImage PictureBox::outerImage(qreal ratio) const
{
    // Each side is rounded up to whole device pixels and is at least 1. Example: 101 at 1.25 gives
    // ceil(126.25) = 127.
    const auto deviceLength = [ratio](int length) { return std::max(1, int(std::ceil(length * ratio))); };
    QImage outer(deviceLength(outerWidth()), deviceLength(outerHeight()), QImage::Format_RGB32);
    outer.setDevicePixelRatio(ratio);
    outer.fill(rgbFromColour(backColor_));
    QPainter painter(&outer);
    paintBox(painter, ratio);
    return outer;
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBox(painter, devicePixelRatioF());
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitImage();
}

QPoint PictureBox::innerPosition(const QPointF& widgetPosition) const
{
    const int b = borderWidth();
    // The position is rounded and the border subtracted, so clicks on the border give negative
    // coordinates.
    return widgetPosition.toPoint() - QPoint(b, b);
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->button(), innerPosition(event->position()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseReleased(event->button(), innerPosition(event->position()));
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit doubleClicked(event->button(), innerPosition(event->position()));
}
