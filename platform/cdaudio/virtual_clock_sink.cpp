/*
 * Queues the interleaved stereo samples written for the current stream and plays them only when
 * the test moves the clock, calling the feeder on the caller's thread whenever the queue runs
 * empty. Playing counts frames and updates peak, RMS and, if enabled, a copy of the samples, all
 * under one mutex that is released around the feeder call.
 */
#include "platform/cdaudio/virtual_clock_sink.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void VirtualClockSink::restart(std::uint64_t stream)
{
    std::lock_guard lock(mutex_);
    // A new stream drops whatever the previous one left queued, and its played-frame count starts
    // from zero.
    stream_ = stream;
    queue_.clear();
    queueStart_ = 0;
    played_ = 0;
}

AudioSink::WriteResult VirtualClockSink::write(std::uint64_t stream, const std::int16_t* samples, std::size_t frames)
{
    std::lock_guard lock(mutex_);
    // Stream 0 is never accepted, so every write before the first restart is reported superseded.
    if (stream != stream_ || stream == 0)
        return WriteResult::Superseded;
    queue_.insert(queue_.end(), samples, samples + frames * 2);
    return WriteResult::Written;
}

bool VirtualClockSink::drain(std::uint64_t stream)
{
    // Never called for a pulled sink; answer as if the clock had run out.
    std::lock_guard lock(mutex_);
    return stream == stream_;
}

std::uint64_t VirtualClockSink::playedFrames() const
{
    std::lock_guard lock(mutex_);
    return played_;
}

void VirtualClockSink::setFeeder(Feeder feeder)
{
    std::lock_guard lock(mutex_);
    feeder_ = std::move(feeder);
}

void VirtualClockSink::consumeLocked(std::size_t frames)
{
    // Two samples per frame; the caller ensures at least this many are queued past queueStart_.
    const std::size_t samples = frames * 2;
    const std::int16_t* p = queue_.data() + queueStart_;
    for (std::size_t i = 0; i < samples; ++i) {
        const int v = p[i];
        peak_ = std::max(peak_, std::abs(v));
        sumSquares_ += static_cast<double>(v) * v;
    }
    levelSamples_ += samples;
    if (keep_)
        kept_.insert(kept_.end(), p, p + samples);
    queueStart_ += samples;
    played_ += frames;
    // The vector is emptied only once fully played, so partial reads move an index instead of
    // shifting the remaining samples each time.
    if (queueStart_ == queue_.size()) {
        queue_.clear();
        queueStart_ = 0;
    }
}

bool VirtualClockSink::pump(std::uint64_t frames)
{
    for (;;) {
        Feeder feeder;
        {
            std::lock_guard lock(mutex_);
            if (queueStart_ < queue_.size()) {
                // The only true result: the requested time is used up with audio still queued.
                if (frames == 0)
                    return true;
                const std::uint64_t queued = (queue_.size() - queueStart_) / 2;
                const std::uint64_t take = std::min(frames, queued);
                consumeLocked(static_cast<std::size_t>(take));
                frames -= take;
                continue;
            }
            // The feeder is called with the lock released, since it may hand audio over through
            // write(), which takes the same mutex.
            feeder = feeder_;
        }
        // Asked even when no time is left, so a range that has just been
        // played to its end is reported as ended.
        if (!feeder || !feeder())
            return false;
        std::lock_guard lock(mutex_);
        if (queueStart_ == queue_.size())
            return false; // a feeder that gives nothing would spin forever
    }
}

void VirtualClockSink::advance(long milliseconds)
{
    std::uint64_t frames = 0;
    {
        std::lock_guard lock(mutex_);
        elapsedMs_ += std::max(0L, milliseconds);
        // Negative times count as zero. The target comes from the total elapsed time, so fractions
        // of a frame carry over: three advances of 1 ms play floor(3·kSampleRate/1000) frames, not
        // three times floor(kSampleRate/1000).
        const auto target = static_cast<std::uint64_t>(elapsedMs_) * kSampleRate / 1000;
        frames = target - clockFrames_;
        clockFrames_ = target;
    }
    pump(frames);
}

void VirtualClockSink::playOut()
{
    // Plays a second at a time until the feeder runs dry, moving the clock on by each second that
    // ended with audio still queued.
    while (pump(kSampleRate)) {
        std::lock_guard lock(mutex_);
        elapsedMs_ += 1000;
        clockFrames_ += kSampleRate;
    }
}

long VirtualClockSink::elapsedMilliseconds() const
{
    std::lock_guard lock(mutex_);
    return static_cast<long>(elapsedMs_);
}

int VirtualClockSink::peak() const
{
    std::lock_guard lock(mutex_);
    return peak_;
}

double VirtualClockSink::rms() const
{
    std::lock_guard lock(mutex_);
    return levelSamples_ == 0 ? 0.0 : std::sqrt(sumSquares_ / static_cast<double>(levelSamples_));
}

void VirtualClockSink::resetLevels()
{
    std::lock_guard lock(mutex_);
    peak_ = 0;
    sumSquares_ = 0;
    levelSamples_ = 0;
}

void VirtualClockSink::keepSamples(bool keep)
{
    std::lock_guard lock(mutex_);
    keep_ = keep;
    if (!keep)
        kept_.clear();
}

std::vector<std::int16_t> VirtualClockSink::takePlayedSamples()
{
    std::lock_guard lock(mutex_);
    return std::exchange(kept_, {});
}
