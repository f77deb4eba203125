#pragma once
// The sound card, through ALSA's "default" PCM. If the output goes away while
// playing (its sound server restarted, a USB card unplugged), the sink
// carries on silently in real time rather than failing the disc, and opens
// the output again at the next stream and every few seconds while playing.
#include "platform/cdaudio/audio_sink.h"
#include "platform/cdaudio/null_sink.h"
#include "platform/cdaudio/pcm_port.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class AlsaSink : public AudioSink {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Null, with the reason in error, when no output can be opened. Other
    // PCM names than "default" are for tests.
    static std::unique_ptr<AlsaSink> open(QString* error, const char* pcmName = "default");
    // Over any PCM; tests hand in a fake one and a clock of their own.
    static std::unique_ptr<AlsaSink> open(std::unique_ptr<PcmPort> port, QString* error,
                                          Clock clock = &std::chrono::steady_clock::now);
    ~AlsaSink() override = default;

    QString name() const override;
    void restart(std::uint64_t stream) override;
    WriteResult write(std::uint64_t stream, const std::int16_t* samples, std::size_t frames) override;
    bool drain(std::uint64_t stream) override;
    std::uint64_t playedFrames() const override;
    bool soundLost() const override;

    // How long a lost output plays silently before it is tried again.
    static constexpr std::chrono::seconds kRetryInterval{3};

private:
    AlsaSink(std::unique_ptr<PcmPort> port, Clock clock);
    std::uint64_t playedLocked() const;
    void loseLocked();
    bool wakeLocked();
    void reopen();

    // While the output is lost only the playback thread touches the port,
    // so it can be closed and opened again without the lock.
    const std::unique_ptr<PcmPort> port_;
    const Clock clock_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t stream_ = 0;
    std::uint64_t written_ = 0;       // to the port, since it last started this stream
    mutable std::uint64_t heard_ = 0; // of those, as last seen played
    std::uint64_t base_ = 0;          // frames of the stream heard before, on the card or in silence
    bool lost_ = false;
    std::chrono::steady_clock::time_point nextTry_{};
    NullSink fallback_;
};

// Keeps alsa-lib from printing its own errors on the terminal; our callers
// report failures themselves.
void silenceAlsaErrors();
