#pragma once
// The frame around the deck's control that has the keyboard focus, drawn in
// the theme's bright colour. The deck's controls draw no focus of their own,
// so one mark, laid over them, follows the focus from control to control.
#include <QPointer>
#include <QWidget>

struct PlayerState;

class FocusMark : public QWidget {
    Q_OBJECT
public:
    FocusMark(const PlayerState& state, QWidget* deck);

    // The control framed now; null while the mark is hidden.
    QWidget* target() const { return target_; }
    // Frames now, or hides when now is not one of the deck's controls.
    void follow(QWidget* now);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PlayerState& state_;
    QPointer<QWidget> target_;
};
