/*
 * Runs a first-order de-emphasis filter in place over interleaved 16-bit stereo. It keeps one
 * input and one output sample per channel, so consecutive calls continue without a seam until
 * reset().
 */
#include "platform/cdaudio/deemphasis.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr double kSampleRate = 44100.0;
constexpr double kPoleSeconds = 50e-6;
constexpr double kZeroSeconds = 15e-6;

} // namespace

// (1 + s·15µs) / (1 + s·50µs) through the bilinear transform.
Deemphasis::Deemphasis()
{
    // k = 2·44100 = 88200, so k·50µs = 4.41 and norm = 5.41; b0 = (1 + 1.323)/5.41 ≈ 0.429.
    const double k = 2 * kSampleRate;
    const double norm = 1 + k * kPoleSeconds;
    b0_ = (1 + k * kZeroSeconds) / norm;
    b1_ = (1 - k * kZeroSeconds) / norm;
    a1_ = (1 - k * kPoleSeconds) / norm;
}

void Deemphasis::reset()
{
    std::fill(std::begin(x1_), std::end(x1_), 0.0);
    std::fill(std::begin(y1_), std::end(y1_), 0.0);
}

void Deemphasis::process(std::int16_t* samples, std::size_t frames)
{
    for (std::size_t i = 0; i < frames * 2; ++i) {
        const std::size_t channel = i % 2;
        const double x = samples[i];
        const double y = b0_ * x + b1_ * x1_[channel] - a1_ * y1_[channel];
        x1_[channel] = x;
        y1_[channel] = y;
        // Rounded, then clamped to the int16 range, because the filter can overshoot near full
        // scale.
        samples[i] = static_cast<std::int16_t>(std::clamp(std::lround(y), -32768L, 32767L));
    }
}
