/*
 * Keeps one QTimer for each PlayerTimer slot, and construction connects each timer to its own tick
 * callback. Setting an interval of zero or less stops that timer, and any other interval restarts
 * it. A stopped timer reports an interval of 0.
 */
#include "engine/player_timers.h"

namespace {
int slot(PlayerTimer which)
{
    return static_cast<int>(which);
}
} // namespace

PlayerTimers::PlayerTimers(std::array<std::function<void()>, kPlayerTimerCount> ticks)
{
    for (size_t i = 0; i < timers_.size(); ++i) // NOLINT(modernize-loop-convert): two arrays in step
        QObject::connect(&timers_[i], &QTimer::timeout, [tick = std::move(ticks[i])] { tick(); });
}

void PlayerTimers::setInterval(PlayerTimer which, int milliseconds)
{
    QTimer& timer = timers_[slot(which)];
    if (milliseconds <= 0)
        timer.stop();
    else
        timer.start(milliseconds);
}

int PlayerTimers::interval(PlayerTimer which) const
{
    const QTimer& timer = timers_[slot(which)];
    // QTimer keeps its last interval after stop(), so isActive() decides whether 0 is reported.
    return timer.isActive() ? timer.interval() : 0;
}

void PlayerTimers::stopAll()
{
    for (QTimer& timer : timers_)
        timer.stop();
}
