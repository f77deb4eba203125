/*
 * Wraps one ALSA playback PCM, opened by name, behind the PcmPort interface that AlsaSink drives.
 * open first closes any earlier handle, then fixes the format at 16-bit interleaved stereo at the
 * sink's rate. The other calls pass straight to snd_pcm and return its negative error codes
 * unchanged. close does nothing without a handle, so the destructor, a failed setup and a reopen
 * can all call it.
 */
#include "platform/cdaudio/alsa_sink.h"
#include "platform/cdaudio/audio_sink.h"
#include "platform/cdaudio/pcm_port.h"

#include <alsa/asoundlib.h>

#include <string>

namespace {

// Discards every alsa-lib message; silenceAlsaErrors installs it for the whole process.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

constexpr unsigned kLatencyMicroseconds = 200'000;

class AlsaPcmPort : public PcmPort {
public:
    explicit AlsaPcmPort(const char* name) : name_(name) {}
    ~AlsaPcmPort() override { AlsaPcmPort::close(); }
    AlsaPcmPort(const AlsaPcmPort&) = delete;
    AlsaPcmPort& operator=(const AlsaPcmPort&) = delete;

    bool open(QString* error) override
    {
        close();
        // Non-blocking, so a full buffer makes a write return -EAGAIN; the sink then waits in
        // slices outside its lock.
        int rc = snd_pcm_open(&pcm_, name_.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
        if (rc < 0) {
            pcm_ = nullptr;
            if (error)
                *error = QStringLiteral("no sound output: %1").arg(QString::fromLocal8Bit(snd_strerror(rc)));
            return false;
        }
        // The 1 lets alsa-lib resample when the card cannot run at kSampleRate itself.
        rc = snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 2, AudioSink::kSampleRate,
                                1, kLatencyMicroseconds);
        if (rc < 0) {
            close();
            if (error)
                *error =
                    QStringLiteral("sound output refuses CD audio: %1").arg(QString::fromLocal8Bit(snd_strerror(rc)));
            return false;
        }
        return true;
    }

    void close() override
    {
        if (!pcm_)
            return;
        snd_pcm_drop(pcm_);
        snd_pcm_close(pcm_);
        pcm_ = nullptr;
    }

    long write(const std::int16_t* samples, std::size_t frames) override
    {
        // frames counts stereo frames, so samples holds 2 * frames values; the result is the
        // number of frames taken, or a negative error.
        return snd_pcm_writei(pcm_, samples, frames);
    }
    State state() override
    {
        const snd_pcm_state_t state = snd_pcm_state(pcm_);
        // A plugin's private states are none the sink can write to.
        return state <= SND_PCM_STATE_LAST ? static_cast<State>(state) : State::Disconnected;
    }
    int prepare() override { return snd_pcm_prepare(pcm_); }
    int resume() override { return snd_pcm_resume(pcm_); }
    int drop() override { return snd_pcm_drop(pcm_); }
    int start() override { return snd_pcm_start(pcm_); }
    int delay(long& frames) override
    {
        snd_pcm_sframes_t delay = 0;
        const int rc = snd_pcm_delay(pcm_, &delay);
        frames = delay;
        return rc;
    }
    void wait(int ms) override { snd_pcm_wait(pcm_, ms); }

private:
    const std::string name_;
    snd_pcm_t* pcm_ = nullptr;
};

// The cast in state() needs PcmPort::State numbered as ALSA numbers its states; these two checks
// hold that.
static_assert(static_cast<int>(PcmPort::State::Disconnected) == SND_PCM_STATE_DISCONNECTED);
static_assert(static_cast<int>(PcmPort::State::Suspended) == SND_PCM_STATE_SUSPENDED);

} // namespace

void silenceAlsaErrors()
{
    snd_lib_error_set_handler(&ignoreAlsaError);
}

std::unique_ptr<PcmPort> makeAlsaPcmPort(const char* pcmName)
{
    silenceAlsaErrors();
    return std::make_unique<AlsaPcmPort>(pcmName);
}
