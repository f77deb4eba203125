#pragma once
// Where the device's PCM goes, and the clock its position is read from: the
// position is what the sink has played, not what was read from the disc.
//
// Audio is written in streams: restart(n) begins stream n, drops whatever is
// still queued and sets the played count back to 0. Writes carry the stream
// they belong to, so a chunk read for a range that has since been stopped is
// refused instead of being heard.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class AudioSink {
public:
    static constexpr int kSampleRate = 44100; // interleaved 16-bit stereo throughout

    enum class WriteResult { Written, Superseded, Failed };

    virtual ~AudioSink() = default;

    virtual QString name() const = 0;

    // Stream 0 means silence: nothing is accepted until the next restart.
    // A write or drain blocked in another thread returns at once.
    virtual void restart(std::uint64_t stream) = 0;
    // Blocks while the output's buffer is full.
    virtual WriteResult write(std::uint64_t stream, const std::int16_t* samples, std::size_t frames) = 0;
    // Returns true once every frame of the stream has been heard, false when
    // the stream was replaced first.
    virtual bool drain(std::uint64_t stream) = 0;
    // Sample frames of the current stream heard so far.
    virtual std::uint64_t playedFrames() const = 0;
    // True while the output is lost (its sound server or card went away)
    // and streams play on in silence until it is back.
    virtual bool soundLost() const { return false; }

    // A sink clocked from outside (the tests' virtual clock) pulls its audio:
    // it calls the feeder whenever it has played all it holds, and the device
    // then runs no playback thread. The feeder returns false when the stream
    // has nothing more to give.
    using Feeder = std::function<bool()>;
    virtual bool pullsAudio() const { return false; }
    // NOLINTNEXTLINE(performance-unnecessary-value-param): the sinks that pull keep the feeder they are given
    virtual void setFeeder(Feeder) {}
    // Pulled sinks only: plays until the feeder runs dry (a "wait" play).
    virtual void playOut() {}
};

// The ALSA "default" output, or a silent sink keeping real time when there
// is no sound card; then why says what was wrong with the card.
std::unique_ptr<AudioSink> makeDefaultSink(QString* why = nullptr);
