/*
 * Draws a picture stretched over the widget and turns mouse input into hovered, pressed, released
 * and clicked signals. A press sets borderStyle_ to 1 and a release sets it back to 0; each
 * repaints, so paintEvent adds or drops the black outline. click() emits the three signals of a
 * quick left click without touching the border.
 */
#include "ui/main/transport_image.h"

#include <QMouseEvent>
#include <QPainter>

TransportImage::TransportImage(QWidget* parent) : QWidget(parent)
{
    // Tracking sends move events with no button held, and only those emit hovered.
    setMouseTracking(true);
}

void TransportImage::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void TransportImage::click()
{
    emit pressed();
    emit released();
    emit clicked();
}

void TransportImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!picture_.isNull())
        painter.drawImage(rect(), picture_);
    if (borderStyle_ == 1) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TransportImage::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (event->buttons() == Qt::NoButton)
        emit hovered();
}

void TransportImage::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    borderStyle_ = 1;
    update();
    emit pressed();
}

void TransportImage::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    borderStyle_ = 0;
    update();
    emit released();
    // released is always emitted, but clicked only for a left release that is still inside the
    // image.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
