#pragma once
// Undoes the pre-emphasis some discs were mastered with: the standard
// 50/15 µs shelf, flat at low frequencies and 10.5 dB down towards 20 kHz,
// as a first-order filter per channel over 16-bit stereo at 44100 Hz.
#include <cstddef>
#include <cstdint>

class Deemphasis {
public:
    Deemphasis();
    void process(std::int16_t* samples, std::size_t frames);
    // Forgets the history, for audio that does not follow on.
    void reset();

private:
    double b0_;
    double b1_;
    double a1_;
    double x1_[2]{};
    double y1_[2]{};
};
