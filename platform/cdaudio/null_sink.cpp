/*
 * Simulates an output buffer of kCapacity frames that the clock drains. Frames count as played at
 * kSampleRate from base_, and write blocks until the queue has room. Each restart starts a new
 * stream number. Writers and drainers holding an older number return as soon as they wake, so a
 * restart releases a playback thread stuck waiting.
 */
#include "platform/cdaudio/null_sink.h"

#include <algorithm>

void NullSink::restart(std::uint64_t stream)
{
    std::lock_guard lock(mutex_);
    stream_ = stream;
    written_ = 0;
    changed_.notify_all();
}

std::uint64_t NullSink::playedLocked(Clock::time_point now) const
{
    // Nothing written means nothing played, and a base_ in the future counts as zero played.
    if (written_ == 0 || now <= base_)
        return 0;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now - base_).count();
    const std::uint64_t frames = static_cast<std::uint64_t>(ns) * kSampleRate / 1'000'000'000ULL;
    // Capped at written_: once the queue runs dry, the clock goes on but played stops at what was
    // given.
    return std::min(frames, written_);
}

NullSink::Clock::time_point NullSink::timeWhenPlayed(std::uint64_t frames) const
{
    // Rounded up, so waking at this time always finds the frames played.
    const std::uint64_t ns = (frames * 1'000'000'000ULL + kSampleRate - 1) / kSampleRate;
    return base_ + std::chrono::nanoseconds(ns);
}

AudioSink::WriteResult NullSink::write(std::uint64_t stream, const std::int16_t*, std::size_t frames)
{
    std::unique_lock lock(mutex_);
    // Stream 0 is the state before any restart and never accepts data.
    if (stream != stream_ || stream == 0)
        return WriteResult::Superseded;
    const auto now = Clock::now();
    // A starved output resumes from now rather than racing to catch up.
    if (playedLocked(now) == written_)
        base_ = now - std::chrono::nanoseconds(written_ * 1'000'000'000ULL / kSampleRate);
    // After this write the queue holds at most kCapacity frames. A block of kCapacity frames or
    // more waits until the queue is empty.
    const std::uint64_t mayStayQueued = frames >= kCapacity ? 0 : kCapacity - frames;
    // Sleeps until the moment just enough has played, then rechecks, because restart and spurious
    // wakeups also end the wait.
    while (stream == stream_ && written_ - playedLocked(Clock::now()) > mayStayQueued)
        changed_.wait_until(lock, timeWhenPlayed(written_ - mayStayQueued));
    if (stream != stream_)
        return WriteResult::Superseded;
    written_ += frames;
    return WriteResult::Written;
}

bool NullSink::drain(std::uint64_t stream)
{
    std::unique_lock lock(mutex_);
    while (stream == stream_ && playedLocked(Clock::now()) < written_)
        changed_.wait_until(lock, timeWhenPlayed(written_));
    return stream == stream_;
}

std::uint64_t NullSink::playedFrames() const
{
    std::lock_guard lock(mutex_);
    return playedLocked(Clock::now());
}
