#pragma once
// An output for tests whose clock moves only when the test says so. It pulls
// its audio from the device as it plays, on the test's own thread, so after
// advance() returns the device already reports the position and mode that
// this much playing implies: no thread to race, no wall clock to wait on.
// It also measures what it played, for tests of filters on the PCM.
#include "platform/cdaudio/audio_sink.h"

#include <mutex>
#include <vector>

class VirtualClockSink : public AudioSink {
public:
    QString name() const override { return QStringLiteral("virtual clock"); }
    void restart(std::uint64_t stream) override;
    WriteResult write(std::uint64_t stream, const std::int16_t* samples, std::size_t frames) override;
    bool drain(std::uint64_t stream) override;
    std::uint64_t playedFrames() const override;
    bool pullsAudio() const override { return true; }
    void setFeeder(Feeder feeder) override;
    void playOut() override;

    // Lets this much time pass, playing whatever the device hands over.
    void advance(long milliseconds);
    long elapsedMilliseconds() const;

    // Levels of every sample played since the last resetLevels().
    int peak() const;
    double rms() const;
    void resetLevels();
    // Off by default: a whole disc played in a test would be a lot of memory.
    void keepSamples(bool keep);
    std::vector<std::int16_t> takePlayedSamples();

private:
    // Plays up to `frames` sample frames; false when the feeder has run dry.
    bool pump(std::uint64_t frames);
    void consumeLocked(std::size_t frames);

    mutable std::mutex mutex_;
    Feeder feeder_;
    std::uint64_t stream_ = 0;
    std::vector<std::int16_t> queue_;
    std::size_t queueStart_ = 0; // samples already played off the front of queue_
    std::uint64_t played_ = 0;
    long long elapsedMs_ = 0;
    std::uint64_t clockFrames_ = 0;
    int peak_ = 0;
    double sumSquares_ = 0;
    std::uint64_t levelSamples_ = 0;
    bool keep_ = false;
    std::vector<std::int16_t> kept_;
};
