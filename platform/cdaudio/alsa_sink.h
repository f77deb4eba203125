#pragma once
// The sound card, through ALSA's "default" PCM. If the card goes away while
// playing, the sink carries on silently in real time rather than failing the
// disc.
#include "platform/cdaudio/audio_sink.h"
#include "platform/cdaudio/null_sink.h"

#include <condition_variable>
#include <memory>
#include <mutex>

// alsa-lib's own declaration, repeated so its header stays out of ours.
typedef struct _snd_pcm snd_pcm_t; // NOLINT(bugprone-reserved-identifier,modernize-use-using)

class AlsaSink : public AudioSink {
public:
    // Null, with the reason in error, when no output can be opened. Other
    // PCM names than "default" are for tests.
    static std::unique_ptr<AlsaSink> open(QString* error, const char* pcmName = "default");
    ~AlsaSink() override;

    QString name() const override;
    void restart(std::uint64_t stream) override;
    WriteResult write(std::uint64_t stream, const std::int16_t* samples, std::size_t frames) override;
    bool drain(std::uint64_t stream) override;
    std::uint64_t playedFrames() const override;

private:
    explicit AlsaSink(snd_pcm_t* pcm);
    std::uint64_t playedLocked() const;
    void failLocked();

    snd_pcm_t* pcm_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t stream_ = 0;
    std::uint64_t written_ = 0;
    bool failed_ = false;
    std::uint64_t fallbackBase_ = 0; // frames heard on the card before it was lost
    NullSink fallback_;
};

// Keeps alsa-lib from printing its own errors on the terminal; our callers
// report failures themselves.
void silenceAlsaErrors();
