/*
 * Tests the stream filter on synthetic stereo sine waves, fed in blocks of 588 frames as the
 * device hands them over and measured by their peak once the filters have settled. The tests check
 * the bit-exact unity path, the cubic volume curve, and that each shelf shapes only its own end of
 * the spectrum. They also check that overshoot clips rather than wrapping round, and that apply()
 * takes effect from the next block.
 */
#include "platform/mixer/stream_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace mixer;

namespace {

std::vector<int16_t> sine(double hz, double amplitude, std::size_t frames = 44100)
{
    std::vector<int16_t> pcm(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        // Both channels get the same sample, so either channel shows the filter's effect and the
        // stereo histories should track each other.
        const auto s = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * i / 44100)));
        pcm[2 * i] = s;
        pcm[2 * i + 1] = s;
    }
    return pcm;
}

// Peak of the second half, once the filters have settled.
int settledPeak(const std::vector<int16_t>& pcm)
{
    int peak = 0;
    for (std::size_t i = pcm.size() / 2; i < pcm.size(); ++i)
        peak = std::max(peak, std::abs(int(pcm[i])));
    return peak;
}

int filteredPeak(const StreamSettings& settings, double hz, double amplitude = 8000)
{
    StreamFilter filter(settings);
    std::vector<int16_t> pcm = sine(hz, amplitude);
    // In blocks, as the device hands them over.
    for (std::size_t at = 0; at < pcm.size(); at += std::size_t{2} * 588)
        filter.process(pcm.data() + at, std::min<std::size_t>(588, (pcm.size() - at) / 2));
    return settledPeak(pcm);
}

TEST(StreamFilter, FullVolumeAndFlatTonePassTheDiscUnchanged)
{
    StreamFilter filter;
    std::vector<int16_t> pcm = sine(1000, 30000, 1000);
    // An extreme sample is included so that any rounding or clamping on the unity path would show
    // up as a difference.
    pcm[0] = -32768;
    const std::vector<int16_t> original = pcm;
    filter.process(pcm.data(), 1000);
    EXPECT_EQ(pcm, original);
}

TEST(StreamFilter, VolumeScalesLoudnessDownToSilence)
{
    EXPECT_EQ(filteredPeak({0, 32768, 32768}, 1000), 0);
    const int half = filteredPeak({32700, 32768, 32768}, 1000);
    const int most = filteredPeak({52400, 32768, 32768}, 1000);
    EXPECT_GT(half, 0);
    EXPECT_LT(half, most);
    EXPECT_LT(most, 8000);
    EXPECT_EQ(StreamFilter::gainFor(65535), 1.0);
    EXPECT_EQ(StreamFilter::gainFor(65500), 1.0); // the player's full level
    EXPECT_LT(StreamFilter::gainFor(65400), 1.0);
}

TEST(StreamFilter, BassAndTrebleShapeOnlyTheirOwnEndOfTheSpectrum)
{
    struct Case {
        const char* name;
        StreamSettings settings;
        double hz;
        double minRatio, maxRatio;
    };
    // The bounds follow from ±12 dB: +12 dB is about ×3.98 and -12 dB about ×0.25, while a shelf
    // should leave the other end near ×1.
    const std::vector<Case> cases = {
        {"bass up lifts the lows", {65535, 65535, 32768}, 60, 3.0, 4.2},
        {"bass up leaves the highs", {65535, 65535, 32768}, 12000, 0.9, 1.1},
        {"bass down cuts the lows", {65535, 0, 32768}, 60, 0.24, 0.33},
        {"treble up lifts the highs", {65535, 32768, 65535}, 15000, 3.0, 4.2},
        {"treble down cuts the highs", {65535, 32768, 0}, 15000, 0.24, 0.33},
        {"treble down leaves the lows", {65535, 32768, 0}, 60, 0.9, 1.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double ratio = filteredPeak(c.settings, c.hz, 4000) / 4000.0;
        EXPECT_GE(ratio, c.minRatio);
        EXPECT_LE(ratio, c.maxRatio);
    }
}

TEST(StreamFilter, BoostClipsInsteadOfWrappingRound)
{
    StreamFilter filter({65535, 65535, 32768});
    std::vector<int16_t> pcm = sine(50, 32000);
    filter.process(pcm.data(), pcm.size() / 2);
    // A wrapped sample would flip sign against the wave it belongs to.
    for (std::size_t i = 1000; i < pcm.size(); i += 2) {
        const std::size_t frame = i / 2; // both channels of a frame share its time
        const double expected = std::sin(2 * std::numbers::pi * 50 * static_cast<double>(frame) / 44100);
        // Only samples near the wave's crests are checked, where a wrapped value would land
        // clearly on the wrong side of zero.
        if (std::abs(expected) > 0.9) {
            EXPECT_GT(pcm[i] * expected, 0) << i;
        }
    }
    EXPECT_GE(settledPeak(pcm), 32767);
}

TEST(StreamFilter, NewSettingsTakeEffectOnTheNextBlock)
{
    StreamFilter filter;
    std::vector<int16_t> pcm = sine(1000, 8000, 4410);
    // Settings applied before the first process() call govern that very block.
    filter.apply({0, 32768, 32768});
    filter.process(pcm.data(), 4410);
    EXPECT_EQ(settledPeak(pcm), 0);
}

} // namespace
