#pragma once
// A stage the device runs over every block of PCM before it reaches the sink:
// the mixer's CD-audio level and its software bass and treble live here.
#include <cstddef>
#include <cstdint>

class PcmFilter {
public:
    virtual ~PcmFilter() = default;
    // Interleaved 16-bit stereo at 44100 Hz, changed in place. Called on the
    // device's playback thread: implementations guard their own settings.
    virtual void process(int16_t* samples, std::size_t frames) = 0;
};
