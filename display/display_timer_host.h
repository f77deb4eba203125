#pragma once
// The three timers behind one dot-matrix display: scroll steps, the pause
// countdown and the delayed finished callback. While Owner is set the timers
// act on that display; clearing it switches everything off.
#include "display/display_error.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>

class DotMatrixBoard;

class DisplayTimerHost : public QObject {
    Q_OBJECT
public:
    using ErrorReporter = std::function<void(const DisplayError&)>;

    DisplayTimerHost();

    DotMatrixBoard* owner() const { return owner_; }
    void setOwner(DotMatrixBoard* owner);
    int32_t pauseInterval() const { return pauseInterval_; }
    void setPauseInterval(int32_t seconds);
    int16_t stepCounter() const { return stepCounter_; }

    // The scroll timer runs while it is switched on and its interval is not
    // 0: a zero interval holds it, as it holds a timer on the platform the
    // display comes from, instead of firing on every pass of the loop.
    // Switching on with 0, or setting 0 while on, leaves the timer stopped
    // until a non-zero interval comes.
    void startScroll();
    void setScrollInterval(int milliseconds);

    QTimer& scrollTimer() { return scroll_; }
    QTimer& pauseTimer() { return pause_; }
    QTimer& notifyTimer() { return notify_; }

    // What each timer does when it fires. A tick that fails hands its error
    // to the reporter, since no caller above the event loop waits for it.
    void scrollTick();
    void pauseTick();
    void notifyTick();

    void setErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }

private:
    void report(const DisplayError& error) const;

    DotMatrixBoard* owner_ = nullptr;
    bool scrollOn_ = false;
    int32_t pauseInterval_ = 0;
    int16_t stepCounter_ = 0;
    QTimer scroll_;
    QTimer pause_;
    QTimer notify_;
    ErrorReporter reporter_;
};
