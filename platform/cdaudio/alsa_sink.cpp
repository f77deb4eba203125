#include "platform/cdaudio/alsa_sink.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace {

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

constexpr unsigned kLatencyMicroseconds = 200'000;
constexpr int kWaitSliceMs = 50; // how long a blocked write may miss a stop

} // namespace

void silenceAlsaErrors()
{
    snd_lib_error_set_handler(&ignoreAlsaError);
}

std::unique_ptr<AlsaSink> AlsaSink::open(QString* error, const char* pcmName)
{
    silenceAlsaErrors();
    snd_pcm_t* pcm = nullptr;
    int rc = snd_pcm_open(&pcm, pcmName, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (rc < 0) {
        if (error)
            *error = QStringLiteral("no sound output: %1").arg(QString::fromLocal8Bit(snd_strerror(rc)));
        return nullptr;
    }
    rc = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 2, kSampleRate, 1,
                            kLatencyMicroseconds);
    if (rc < 0) {
        if (error)
            *error = QStringLiteral("sound output refuses CD audio: %1").arg(QString::fromLocal8Bit(snd_strerror(rc)));
        snd_pcm_close(pcm);
        return nullptr;
    }
    return std::unique_ptr<AlsaSink>(new AlsaSink(pcm));
}

AlsaSink::AlsaSink(snd_pcm_t* pcm) : pcm_(pcm) {}

AlsaSink::~AlsaSink()
{
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
}

QString AlsaSink::name() const
{
    std::lock_guard lock(mutex_);
    return failed_ ? QStringLiteral("silent output (sound card lost)") : QStringLiteral("ALSA default");
}

void AlsaSink::failLocked()
{
    failed_ = true;
    fallbackBase_ = written_;
    fallback_.restart(stream_);
}

void AlsaSink::restart(std::uint64_t stream)
{
    std::lock_guard lock(mutex_);
    stream_ = stream;
    written_ = 0;
    fallbackBase_ = 0;
    if (failed_) {
        fallback_.restart(stream);
    } else {
        snd_pcm_drop(pcm_);
        if (snd_pcm_prepare(pcm_) < 0)
            failLocked();
    }
    changed_.notify_all();
}

AudioSink::WriteResult AlsaSink::write(std::uint64_t stream, const std::int16_t* samples, std::size_t frames)
{
    while (frames > 0) {
        {
            std::unique_lock lock(mutex_);
            if (stream != stream_ || stream == 0)
                return WriteResult::Superseded;
            if (failed_) {
                lock.unlock();
                return fallback_.write(stream, samples, frames);
            }
            const snd_pcm_sframes_t n = snd_pcm_writei(pcm_, samples, frames);
            if (n > 0) {
                written_ += static_cast<std::uint64_t>(n);
                samples += 2 * n;
                frames -= static_cast<std::size_t>(n);
                continue;
            }
            if (n != -EAGAIN && n != 0) {
                if (snd_pcm_recover(pcm_, static_cast<int>(n), 1) < 0)
                    failLocked();
                continue;
            }
            if (snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED)
                snd_pcm_start(pcm_); // a full buffer that has not started yet
        }
        // Outside the lock, so a stop on the window thread is never held up;
        // the slice bounds how long a replaced stream keeps this thread.
        snd_pcm_wait(pcm_, kWaitSliceMs);
    }
    return WriteResult::Written;
}

std::uint64_t AlsaSink::playedLocked() const
{
    if (failed_)
        return fallbackBase_ + fallback_.playedFrames();
    switch (snd_pcm_state(pcm_)) {
    case SND_PCM_STATE_RUNNING:
    case SND_PCM_STATE_DRAINING: {
        snd_pcm_sframes_t delay = 0;
        if (snd_pcm_delay(pcm_, &delay) < 0)
            return written_;
        const auto queued = static_cast<std::uint64_t>(std::max<snd_pcm_sframes_t>(0, delay));
        return written_ > queued ? written_ - queued : 0;
    }
    case SND_PCM_STATE_XRUN:
        return written_; // ran dry: everything written was heard
    default:
        return 0;
    }
}

std::uint64_t AlsaSink::playedFrames() const
{
    std::lock_guard lock(mutex_);
    return playedLocked();
}

bool AlsaSink::drain(std::uint64_t stream)
{
    std::unique_lock lock(mutex_);
    if (failed_) {
        lock.unlock();
        return fallback_.drain(stream);
    }
    if (stream == stream_ && snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED && written_ > 0)
        snd_pcm_start(pcm_); // shorter than the start threshold: start it now
    while (stream == stream_ && !failed_) {
        const std::uint64_t played = playedLocked();
        if (played >= written_)
            return true;
        const auto left = std::chrono::milliseconds((written_ - played) * 1000 / kSampleRate + 1);
        changed_.wait_for(lock, std::min(left, std::chrono::milliseconds(kWaitSliceMs)));
    }
    if (failed_ && stream == stream_) {
        lock.unlock();
        return fallback_.drain(stream);
    }
    return false;
}

std::unique_ptr<AudioSink> makeDefaultSink(QString* why)
{
    if (auto alsa = AlsaSink::open(why))
        return alsa;
    return std::make_unique<NullSink>();
}
