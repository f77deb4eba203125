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

    DotMatrixBoard* Owner() const { return m_owner; }
    void setOwner(DotMatrixBoard* owner);
    int32_t PauseInterval() const { return m_pauseInterval; }
    void setPauseInterval(int32_t seconds);
    int16_t stepCounter() const { return m_stepCounter; }

    // The scroll timer runs while it is switched on and its interval is not
    // 0: a zero interval holds it, as it holds a timer on the platform the
    // display comes from, instead of firing on every pass of the loop.
    // Switching on with 0, or setting 0 while on, leaves the timer stopped
    // until a non-zero interval comes.
    void startScroll();
    void setScrollInterval(int milliseconds);

    QTimer& timScroll() { return m_scroll; }
    QTimer& timPause() { return m_pause; }
    QTimer& timNotify() { return m_notify; }

    // What each timer does when it fires. A tick that fails hands its error
    // to the reporter, since no caller above the event loop waits for it.
    void scrollTick();
    void pauseTick();
    void notifyTick();

    void setErrorReporter(ErrorReporter reporter) { m_reporter = std::move(reporter); }

private:
    void report(const DisplayError& error) const;

    DotMatrixBoard* m_owner = nullptr;
    bool m_scrollOn = false;
    int32_t m_pauseInterval = 0;
    int16_t m_stepCounter = 0;
    QTimer m_scroll;
    QTimer m_pause;
    QTimer m_notify;
    ErrorReporter m_reporter;
};
