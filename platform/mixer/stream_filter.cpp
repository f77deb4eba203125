/*
 * Applies the player's volume and tone to interleaved stereo 16-bit PCM. apply() builds two
 * shelving biquads outside the lock, then swaps them and the gain in under the mutex. process()
 * holds that mutex for a whole block, so each block runs with one consistent set. Each filter
 * keeps its own per-channel history across blocks, and a block with unity gain and both filters
 * flat is left untouched.
 */
#include "platform/mixer/stream_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mixer {
namespace {

constexpr double kSampleRate = 44100;
// Below this a tone setting is inaudible; the filter is skipped so that a
// flat stream passes bit for bit.
constexpr double kFlatDb = 0.1;

} // namespace

StreamFilter::StreamFilter(const StreamSettings& settings)
{
    apply(settings);
}

double StreamFilter::gainFor(uint32_t volume)
{
    const double fraction = std::min(volume, kUnityVolume) / double(kUnityVolume);
    // The curve is cubic. For example, 32700 gives 32700/65500 ≈ 0.499, which cubed is ≈ 0.124,
    // about 18 dB down. Any value at or above kUnityVolume is exactly 1.
    return fraction * fraction * fraction;
}

double StreamFilter::toneDbFor(uint32_t value)
{
    // Maps 32768 to 0 dB, 0 to -12 dB, and 65535 to just under +12 dB (32767/32768 of it).
    const double centred = (double(std::min<uint32_t>(value, 65535)) - 32768.0) / 32768.0;
    return centred * kToneRangeDb;
}

StreamFilter::Biquad StreamFilter::shelf(bool low, double cornerHz, double gainDb)
{
    Biquad f;
    // The default Biquad is the identity with flat set, which process() skips entirely.
    if (std::abs(gainDb) < kFlatDb)
        return f;
    // Shelving filters with a slope of 1 from the well-known audio EQ cookbook.
    const double a = std::pow(10.0, gainDb / 40);
    const double w0 = 2 * std::numbers::pi * cornerHz / kSampleRate;
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / 2 * std::sqrt(2.0);
    const double k = 2 * std::sqrt(a) * alpha;
    const double sign = low ? 1 : -1;
    const double a0 = (a + 1) + sign * (a - 1) * c + k;
    f.b0 = a * ((a + 1) - sign * (a - 1) * c + k) / a0;
    f.b1 = sign * 2 * a * ((a - 1) - sign * (a + 1) * c) / a0;
    f.b2 = a * ((a + 1) - sign * (a - 1) * c - k) / a0;
    f.a1 = -sign * 2 * ((a - 1) + sign * (a + 1) * c) / a0;
    f.a2 = ((a + 1) + sign * (a - 1) * c - k) / a0;
    f.flat = false;
    return f;
}

double StreamFilter::run(const Biquad& f, ChannelState& s, double x)
{
    const double y = f.b0 * x + f.b1 * s.x1 + f.b2 * s.x2 - f.a1 * s.y1 - f.a2 * s.y2;
    s.x2 = s.x1;
    s.x1 = x;
    s.y2 = s.y1;
    s.y1 = y;
    return y;
}

void StreamFilter::apply(const StreamSettings& settings)
{
    const Biquad bass = shelf(true, kBassCornerHz, toneDbFor(settings.bass));
    const Biquad treble = shelf(false, kTrebleCornerHz, toneDbFor(settings.treble));
    std::lock_guard lock(mutex_);
    gain_ = gainFor(settings.volume);
    bass_ = bass;
    treble_ = treble;
}

void StreamFilter::process(int16_t* samples, std::size_t frames)
{
    std::lock_guard lock(mutex_);
    // gainFor returns exactly 1 at and above kUnityVolume, so this comparison holds at the top of
    // the slider and the block passes unchanged.
    if (gain_ == 1 && bass_.flat && treble_.flat)
        return;
    for (std::size_t i = 0; i < frames * 2; ++i) {
        // Samples alternate left and right, so even indices use channel 0's history and odd ones
        // channel 1's. frames counts pairs, hence the bound of frames * 2.
        const std::size_t channel = i % 2;
        double x = samples[i];
        if (!bass_.flat)
            x = run(bass_, bassState_[channel], x);
        if (!treble_.flat)
            x = run(treble_, trebleState_[channel], x);
        // A boost can overshoot full scale: clip rather than wrap round.
        samples[i] = static_cast<int16_t>(std::clamp(std::lround(x * gain_), -32768L, 32767L));
    }
}

} // namespace mixer
