/*
 * Reads time as milliseconds since construction from the elapsed timer's reference point, and
 * schedules each call with a precise single-shot timer.
 */
#include "platform/clock/clock.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <limits>

MonotonicClock::MonotonicClock()
{
    QElapsedTimer timer;
    timer.start();
    startMs_ = timer.msecsSinceReference();
}

qint64 MonotonicClock::nowMs() const
{
    QElapsedTimer timer;
    timer.start();
    return timer.msecsSinceReference() - startMs_;
}

void MonotonicClock::callAfter(qint64 milliseconds, std::function<void()> due)
{
    // QTimer takes int milliseconds, so longer delays are capped and negative ones become zero.
    const int interval = static_cast<int>(std::clamp<qint64>(milliseconds, 0, std::numeric_limits<int>::max()));
    QTimer::singleShot(interval, Qt::PreciseTimer, std::move(due));
}
