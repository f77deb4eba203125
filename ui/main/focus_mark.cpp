/*
 * A dotted one-pixel frame in the state's bright colour, kept as a hidden child of the deck and
 * moved to surround whichever of the deck's descendants gains focus. It ignores the mouse and
 * never takes focus itself, and follow runs on every application focus change.
 */
#include "ui/main/focus_mark.h"

#include "display/colour.h"
#include "state/player_state.h"

#include <QApplication>
#include <QPainter>

namespace {
// Outside the control, so the mark never hides its caption or picture.
constexpr int kMargin = 2;
} // namespace

FocusMark::FocusMark(const PlayerState& state, QWidget* deck) : QWidget(deck), state_(state)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusMark::follow(QWidget* now)
{
    QWidget* deck = parentWidget();
    // Focus that leaves the deck, or lands on the deck itself or on the mark, hides the mark and
    // clears target_.
    if (!now || now == deck || now == this || !deck->isAncestorOf(now)) {
        target_ = nullptr;
        hide();
        return;
    }
    target_ = now;
    const QRect place(now->mapTo(deck, QPoint(0, 0)), now->size());
    // The mark is kMargin larger on each side: a 100×20 control at (10,10) gets a 104×24 mark at
    // (8,8). The raise that follows keeps it above siblings created later.
    setGeometry(place.adjusted(-kMargin, -kMargin, kMargin, kMargin));
    raise();
    show();
    update();
}

void FocusMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(qColorFromColour(state_.brightColor), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
