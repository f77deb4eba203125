/*
 * A QLabel that turns every mouse event into a signal, keeps its text colour in the palette and
 * can draw a one-pixel frame over its text. A change of the lit state is reported to screen
 * readers as a change of checked. click() replays a left click's three signals, for example for
 * the accessible action.
 */
#include "ui/main/hot_label.h"

#include "display/colour.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

HotLabel::HotLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // The artist/title line shows names from the disc's record.
    setTextFormat(Qt::PlainText);
    setMouseTracking(true);
    setAutoFillBackground(false);
    setTextColour(0);
}

void HotLabel::setTextColour(int32_t colour)
{
    textColour_ = colour;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, qColorFromColour(colour));
    setPalette(p);
}

void HotLabel::setFrameColour(int32_t colour)
{
    frameColour_ = colour;
    update();
}

void HotLabel::setLit(bool lit)
{
    // Only a real change sends the accessibility event, so repeated calls with the same value stay
    // silent.
    if (lit == lit_)
        return;
    lit_ = lit;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void HotLabel::click()
{
    emit pressed(Qt::LeftButton);
    emit released(Qt::LeftButton);
    emit clicked();
}

void HotLabel::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    emit hovered();
}

void HotLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit pressed(event->button());
}

void HotLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    emit released(event->button());
    // clicked needs a left release inside the label, while released goes out for any button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void HotLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    emit doubleClicked();
}

void HotLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    // A negative colour means no frame; -1 is the default.
    if (frameColour_ < 0)
        return;
    QPainter painter(this);
    painter.setPen(qColorFromColour(frameColour_));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
