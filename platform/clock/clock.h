#pragma once
// Time for code that must space or delay its own work: a reading in
// milliseconds and a one-off call after a delay, both on the same clock. The
// player uses the monotonic clock below; tests hand in a clock they move
// themselves, so a wait is asserted without waiting.
#include <QtGlobal>

#include <functional>

class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since a fixed point of this clock; never goes back.
    virtual qint64 nowMs() const = 0;
    // Calls due once, from the event loop, when milliseconds have passed on
    // this clock. What due touches must check that it is still there.
    virtual void callAfter(qint64 milliseconds, std::function<void()> due) = 0;
};

// The system's monotonic clock and the event loop's timers.
class MonotonicClock final : public Clock {
public:
    MonotonicClock();
    qint64 nowMs() const override;
    void callAfter(qint64 milliseconds, std::function<void()> due) override;

private:
    qint64 startMs_ = 0;
};
