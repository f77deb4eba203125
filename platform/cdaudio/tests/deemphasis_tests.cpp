// The de-emphasis shelf: flat at low frequencies, 50/15 µs down at the top.
#include "platform/cdaudio/deemphasis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Peak of the left channel over the last half of a tone of this frequency.
double settledPeak(double hz, double amplitude)
{
    const std::size_t frames = 44100 / 10;
    std::vector<std::int16_t> samples(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const double v = amplitude * std::cos(2 * std::numbers::pi * hz * static_cast<double>(i) / 44100.0);
        samples[2 * i] = samples[2 * i + 1] = static_cast<std::int16_t>(std::lround(v));
    }
    Deemphasis filter;
    filter.process(samples.data(), frames);
    double peak = 0;
    for (std::size_t i = frames / 2; i < frames; ++i)
        peak = std::max(peak, std::abs(static_cast<double>(samples[2 * i])));
    return peak;
}

} // namespace

TEST(Deemphasis, KeepsTheBassAndLowersTheTopByTheShelf)
{
    struct Case {
        double hz;
        double gain; // of the 50/15 µs curve
        double tolerance;
    };
    const Case cases[] = {
        {0, 1.0, 0.001},
        {100, 1.0, 0.002},
        {1000, 0.958, 0.01},        // about -0.37 dB
        {22050, 15.0 / 50.0, 0.01}, // the shelf: -10.5 dB
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        EXPECT_NEAR(settledPeak(c.hz, 20000) / 20000, c.gain, c.tolerance);
    }
}
