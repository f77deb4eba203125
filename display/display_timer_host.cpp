/*
 * Drives one board from three Qt timers. The scroll timer steps the owner's animation with a
 * wrapping counter, the pause timer counts the pause down a second at a time, and the notify timer
 * calls the owner's finished notification each second and hands any failure to the reporter. Every
 * tick first checks for an owner.
 */
#include "display/display_timer_host.h"

#include "display/dot_matrix_board.h"

namespace {
constexpr int kStepCounterLimit = 32000;
}

DisplayTimerHost::DisplayTimerHost()
{
    // A precise timer keeps the 20 ms scroll steps near their set interval.
    scroll_.setInterval(20);
    scroll_.setTimerType(Qt::PreciseTimer);
    pause_.setInterval(1000);
    notify_.setInterval(1000);
    connect(&scroll_, &QTimer::timeout, this, &DisplayTimerHost::scrollTick);
    connect(&pause_, &QTimer::timeout, this, &DisplayTimerHost::pauseTick);
    connect(&notify_, &QTimer::timeout, this, &DisplayTimerHost::notifyTick);
}

void DisplayTimerHost::setOwner(DotMatrixBoard* owner)
{
    owner_ = owner;
    // Clearing the owner stops all three timers and zeroes the counter, so no tick acts on a stale
    // board.
    if (!owner) {
        scrollOn_ = false;
        scroll_.stop();
        pause_.stop();
        notify_.stop();
        stepCounter_ = 0;
    }
}

void DisplayTimerHost::startScroll()
{
    scrollOn_ = true;
    if (scroll_.interval() > 0)
        scroll_.start();
}

void DisplayTimerHost::setScrollInterval(int milliseconds)
{
    scroll_.setInterval(milliseconds);
    if (milliseconds <= 0)
        scroll_.stop();
    else if (scrollOn_ && !scroll_.isActive())
        scroll_.start();
}

void DisplayTimerHost::setPauseInterval(int32_t seconds)
{
    pauseInterval_ = seconds;
    if (seconds != 0)
        pause_.start();
    else
        pause_.stop();
}

void DisplayTimerHost::scrollTick()
{
    // Scrolling holds while a pause still has seconds left.
    if (pauseInterval_ > 0 || !owner_)
        return;
    ++stepCounter_;
    // The counter runs 1 to 32000 and then 0, staying inside int16_t: 32000 steps to 32001, which
    // resets to 0.
    if (stepCounter_ > kStepCounterLimit)
        stepCounter_ = 0;
    owner_->animate(stepCounter_);
}

void DisplayTimerHost::pauseTick()
{
    // Each tick takes one second off, so a pause of 3 stops after three ticks.
    --pauseInterval_;
    if (pauseInterval_ <= 0)
        pause_.stop();
}

void DisplayTimerHost::notifyTick()
{
    DisplayError error;
    if (owner_ && !owner_->notifyDisplayFinishedEvent(&error))
        report(error);
}

void DisplayTimerHost::report(const DisplayError& error) const
{
    if (reporter_)
        reporter_(error);
}
