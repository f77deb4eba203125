#pragma once
// A silent output that plays in real time, so a machine without a sound card
// still sees tracks advance and end as they would with one.
#include "platform/cdaudio/audio_sink.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

class NullSink : public AudioSink {
public:
    QString name() const override { return QStringLiteral("silent output"); }
    void restart(std::uint64_t stream) override;
    WriteResult write(std::uint64_t stream, const std::int16_t* samples, std::size_t frames) override;
    bool drain(std::uint64_t stream) override;
    std::uint64_t playedFrames() const override;

private:
    using Clock = std::chrono::steady_clock;
    std::uint64_t playedLocked(Clock::time_point now) const;
    Clock::time_point timeWhenPlayed(std::uint64_t frames) const;

    // About as much as a sound card buffers, so stop and position behave alike.
    static constexpr std::uint64_t kCapacity = kSampleRate / 4;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t stream_ = 0;
    std::uint64_t written_ = 0;
    Clock::time_point base_{}; // when frame 0 of the stream would have started playing
};
