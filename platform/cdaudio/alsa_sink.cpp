#include "platform/cdaudio/alsa_sink.h"

#include <algorithm>
#include <cerrno>

namespace {

constexpr int kWaitSliceMs = 50; // how long a blocked write may miss a stop

} // namespace

std::unique_ptr<AlsaSink> AlsaSink::open(QString* error, const char* pcmName)
{
    return open(makeAlsaPcmPort(pcmName), error);
}

std::unique_ptr<AlsaSink> AlsaSink::open(std::unique_ptr<PcmPort> port, QString* error, Clock clock)
{
    if (!port->open(error))
        return nullptr;
    return std::unique_ptr<AlsaSink>(new AlsaSink(std::move(port), std::move(clock)));
}

AlsaSink::AlsaSink(std::unique_ptr<PcmPort> port, Clock clock) : port_(std::move(port)), clock_(std::move(clock)) {}

QString AlsaSink::name() const
{
    std::lock_guard lock(mutex_);
    return lost_ ? QStringLiteral("silent output (sound card lost)") : QStringLiteral("ALSA default");
}

bool AlsaSink::soundLost() const
{
    std::lock_guard lock(mutex_);
    return lost_;
}

void AlsaSink::loseLocked()
{
    lost_ = true;
    base_ += written_; // what the card was given counts as heard
    written_ = heard_ = 0;
    fallback_.restart(stream_);
    nextTry_ = clock_() + kRetryInterval;
}

// A suspended PCM (the machine slept) is resumed, or prepared afresh where
// the driver cannot resume; false when neither works.
bool AlsaSink::wakeLocked()
{
    const int rc = port_->resume();
    if (rc == 0 || rc == -EAGAIN) // -EAGAIN: still waking, asked again after a slice
        return true;
    return port_->prepare() == 0;
}

void AlsaSink::reopen()
{
    port_->close();
    const bool opened = port_->open(nullptr);
    std::lock_guard lock(mutex_);
    if (!opened) {
        nextTry_ = clock_() + kRetryInterval;
        return;
    }
    base_ += fallback_.playedFrames();
    written_ = heard_ = 0;
    lost_ = false;
    changed_.notify_all();
}

void AlsaSink::restart(std::uint64_t stream)
{
    std::lock_guard lock(mutex_);
    stream_ = stream;
    written_ = heard_ = base_ = 0;
    if (!lost_) {
        port_->drop();
        if (port_->prepare() < 0)
            loseLocked();
    }
    if (lost_) {
        fallback_.restart(stream);
        nextTry_ = {}; // a new stream tries the output again at once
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
            if (lost_ && clock_() < nextTry_) {
                lock.unlock();
                return fallback_.write(stream, samples, frames);
            }
            if (lost_) {
                lock.unlock();
                reopen();
                continue;
            }
            const long n = port_->write(samples, frames);
            if (n > 0) {
                written_ += static_cast<std::uint64_t>(n);
                samples += 2 * n;
                frames -= static_cast<std::size_t>(n);
                continue;
            }
            if (n == -EPIPE) { // ran dry: start again
                if (port_->prepare() < 0)
                    loseLocked();
                continue;
            }
            if (n == -ESTRPIPE) {
                if (!wakeLocked())
                    loseLocked();
            } else if (n != -EAGAIN && n != 0 && n != -EINTR) {
                loseLocked(); // disconnected, or a server that has gone
                continue;
            }
            if (port_->state() == PcmPort::State::Prepared)
                port_->start(); // a full buffer that has not started yet
        }
        // Outside the lock, so a stop on the window thread is never held up;
        // the slice bounds how long a replaced stream keeps this thread.
        port_->wait(kWaitSliceMs);
    }
    return WriteResult::Written;
}

std::uint64_t AlsaSink::playedLocked() const
{
    if (lost_)
        return base_ + fallback_.playedFrames();
    switch (port_->state()) {
    case PcmPort::State::Running:
    case PcmPort::State::Draining: {
        long delay = 0;
        if (port_->delay(delay) == 0) {
            const auto queued = static_cast<std::uint64_t>(std::max(0L, delay));
            heard_ = written_ > queued ? written_ - queued : 0;
        }
        break;
    }
    case PcmPort::State::Xrun:
        heard_ = written_; // ran dry: everything written was heard
        break;
    default:
        break; // not playing now: what was heard stays heard
    }
    return base_ + heard_;
}

std::uint64_t AlsaSink::playedFrames() const
{
    std::lock_guard lock(mutex_);
    return playedLocked();
}

bool AlsaSink::drain(std::uint64_t stream)
{
    std::unique_lock lock(mutex_);
    while (stream == stream_) {
        if (lost_) {
            lock.unlock();
            return fallback_.drain(stream);
        }
        switch (port_->state()) {
        case PcmPort::State::Running:
        case PcmPort::State::Draining: {
            const std::uint64_t played = playedLocked() - base_;
            if (played >= written_)
                return true;
            const auto left = std::chrono::milliseconds((written_ - played) * 1000 / kSampleRate + 1);
            changed_.wait_for(lock, std::min(left, std::chrono::milliseconds(kWaitSliceMs)));
            break;
        }
        case PcmPort::State::Prepared:
            if (written_ == 0)
                return true;
            if (port_->start() < 0) // shorter than the start threshold: start it now
                loseLocked();
            break;
        case PcmPort::State::Xrun:
            return true; // ran dry: everything written was heard
        case PcmPort::State::Suspended:
            if (!wakeLocked())
                loseLocked();
            else
                changed_.wait_for(lock, std::chrono::milliseconds(kWaitSliceMs));
            break;
        default: // disconnected, or not set up: nothing more will be heard from it
            loseLocked();
            break;
        }
    }
    return false;
}

std::unique_ptr<AudioSink> makeDefaultSink(QString* why)
{
    if (auto alsa = AlsaSink::open(why))
        return alsa;
    return std::make_unique<NullSink>();
}
