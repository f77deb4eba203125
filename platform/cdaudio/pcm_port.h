#pragma once
// The calls AlsaSink makes on a PCM, as one interface: alsa-lib in the
// program, a fake in tests whose sound server can go away and come back.
// AlsaSink holds the logic above these calls.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

class PcmPort {
public:
    // alsa-lib's PCM states, in its order.
    enum class State { Open, Setup, Prepared, Running, Xrun, Draining, Paused, Suspended, Disconnected };

    virtual ~PcmPort() = default;

    // Opens the output for interleaved 16-bit stereo at 44.1 kHz, ready to
    // be written (prepared). False, and why not in *error (error may be null),
    // when it cannot.
    virtual bool open(QString* error) = 0;
    virtual void close() = 0;

    // Frames taken, 0 or -EAGAIN when the buffer is full, or a negative errno.
    virtual long write(const std::int16_t* samples, std::size_t frames) = 0;
    virtual State state() = 0;
    // 0 or a negative errno, as alsa-lib's calls of the same names.
    virtual int prepare() = 0;
    virtual int resume() = 0;
    virtual int drop() = 0;
    virtual int start() = 0;
    virtual int delay(long& frames) = 0;
    // Until there is room to write, or at most ms milliseconds.
    virtual void wait(int ms) = 0;
};

// The ALSA PCM of that name ("default" for the sound card).
std::unique_ptr<PcmPort> makeAlsaPcmPort(const char* pcmName);
