#pragma once
// A clock for tests that moves only when the test advances it: what was
// asked to be called after a delay is called, in order of when it falls due,
// inside advance().
#include "platform/clock/clock.h"

#include <QList>

#include <algorithm>

class VirtualClock final : public Clock {
public:
    qint64 nowMs() const override { return now_; }

    void callAfter(qint64 milliseconds, std::function<void()> due) override
    {
        pending_.append({now_ + std::max<qint64>(milliseconds, 0), serial_++, std::move(due)});
    }

    // Moves the clock on, calling whatever falls due on the way at the time
    // it falls due.
    void advance(qint64 milliseconds)
    {
        const qint64 until = now_ + milliseconds;
        while (true) {
            const auto next = std::min_element(pending_.begin(), pending_.end(), [](const Due& a, const Due& b) {
                return a.at != b.at ? a.at < b.at : a.serial < b.serial;
            });
            if (next == pending_.end() || next->at > until)
                break;
            now_ = next->at;
            const std::function<void()> due = std::move(next->due);
            pending_.erase(next);
            due();
        }
        now_ = until;
    }

    // Moves the clock on to the next call waiting and makes it; how far the
    // clock moved, or -1 when nothing waits.
    qint64 advanceToNextCall()
    {
        if (pending_.isEmpty())
            return -1;
        const auto next =
            std::min_element(pending_.begin(), pending_.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
        const qint64 step = next->at - now_;
        advance(step);
        return step;
    }

    // Calls waiting to fall due.
    qsizetype pendingCalls() const { return pending_.size(); }

private:
    struct Due {
        qint64 at;
        quint64 serial;
        std::function<void()> due;
    };

    qint64 now_ = 1'000'000; // far from zero, so "never" and "at the start" differ
    quint64 serial_ = 0;
    QList<Due> pending_;
};
