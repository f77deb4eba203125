/*
 * A child widget that fills an optional background colour and draws its picture at the top-left
 * corner, resizing itself to the picture. It lets mouse events pass through to the widget beneath.
 */
#include "slider/picture_box.h"

#include <QPaintEvent>
#include <QPainter>

namespace glissor {

PictureBox::PictureBox(QWidget* parent, const QColor& background) : QWidget(parent), background_(background)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureBox::setPicture(const QImage& picture)
{
    picture_ = picture;
    // A null picture leaves the size unchanged but is still repainted.
    if (!picture_.isNull())
        resize(picture_.size());
    update();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    if (background_.isValid())
        p.fillRect(event->rect(), background_);
    if (!picture_.isNull())
        p.drawImage(QPoint(0, 0), picture_);
}

} // namespace glissor
