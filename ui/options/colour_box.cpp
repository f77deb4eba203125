/*
 * A focusable, framed colour swatch. paintEvent fills the contents with the window background and
 * then the colour, which is faded to alpha 90 when the box is disabled, and draws a dotted
 * highlight rectangle while the box has focus. QFrame then draws the sunken frame on top. A left
 * release inside the box, or Space, emits clicked.
 */
#include "ui/options/colour_box.h"

#include "display/colour.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ColourBox::ColourBox(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ColourBox::setColour(int32_t colour)
{
    colour_ = colour;
    update();
}

QSize ColourBox::sizeHint() const
{
    // With a font height of 14 the hint is 20 high and 40 wide.
    const int height = fontMetrics().height() + 6;
    return {height * 2, height};
}

void ColourBox::paintEvent(QPaintEvent* event)
{
    {
        // This painter is scoped so that it ends before QFrame::paintEvent opens its own painter
        // on the same widget.
        QPainter painter(this);
        QColor fill = qColorFromColour(colour_);
        if (!isEnabled())
            fill.setAlpha(90);
        painter.fillRect(contentsRect(), palette().window());
        painter.fillRect(contentsRect(), fill);
        if (hasFocus()) {
            painter.setPen(QPen(palette().highlight(), 1, Qt::DotLine));
            painter.drawRect(contentsRect().adjusted(1, 1, -2, -2));
        }
    }
    QFrame::paintEvent(event);
}

void ColourBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ColourBox::keyPressEvent(QKeyEvent* event)
{
    // Space, as on a button; Enter stays with the dialog's default button.
    if (event->key() == Qt::Key_Space)
        emit clicked();
    else
        QFrame::keyPressEvent(event);
}
