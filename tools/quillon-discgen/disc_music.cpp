#include "tools/quillon-discgen/disc_music.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kRate = 44100.0;
constexpr double kPi = 3.14159265358979323846;

struct Style {
    int root; // MIDI note of the key's tonic
    double bpm;
    std::array<int, 4> progression; // scale degrees 0..6 of each bar's chord
};

constexpr std::array<Style, 5> kStyles = {{
    {57, 96, {0, 4, 5, 3}},  // I  V  vi IV
    {62, 84, {5, 3, 0, 4}},  // vi IV I  V
    {55, 110, {0, 5, 3, 4}}, // I  vi IV V
    {60, 72, {0, 3, 4, 3}},  // I  IV V  IV
    {64, 100, {3, 0, 4, 5}}, // IV I  V  vi
}};

constexpr std::array<int, 7> kMajorScale = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 8> kArpeggio = {0, 1, 2, 3, 2, 1, 0, 2}; // chord tone per eighth note

double frequency(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// The chord tones (root, third, fifth, octave) of a scale degree.
std::array<int, 4> chord(const Style& style, int degree)
{
    auto note = [&](int step) {
        return style.root + kMajorScale[static_cast<std::size_t>(step % 7)] + 12 * (step / 7);
    };
    return {note(degree), note(degree + 2), note(degree + 4), note(degree) + 12};
}

// A soft plucked tone: a few harmonics under a quick attack and a long decay.
double pluck(double f, double t, double decay)
{
    if (t < 0)
        return 0;
    const double envelope = std::min(1.0, t / 0.005) * std::exp(-t / decay);
    const double w = 2 * kPi * f * t;
    return envelope * (std::sin(w) + 0.3 * std::sin(2 * w) + 0.12 * std::sin(3 * w));
}

} // namespace

std::vector<std::int16_t> synthesizeTrack(int trackIndex, long frames)
{
    const Style& style = kStyles[static_cast<std::size_t>(trackIndex) % kStyles.size()];
    const int transpose = static_cast<int>(trackIndex / kStyles.size()) * 2;
    const double beat = 60.0 / style.bpm;
    const double eighth = beat / 2;
    const double bar = 4 * beat;
    const double total = static_cast<double>(frames) / kRate;

    std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames) * 2);
    for (long i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const long barIndex = static_cast<long>(t / bar);
        const auto tones = chord(style, style.progression[static_cast<std::size_t>(barIndex % 4)]);

        // Arpeggio: the note now sounding and the tail of the one before.
        const long step = static_cast<long>(t / eighth);
        double arpLeft = 0;
        double arpRight = 0;
        for (long s = step; s >= 0 && s >= step - 1; --s) {
            const auto sTones = chord(style, style.progression[static_cast<std::size_t>(
                                                 static_cast<long>(static_cast<double>(s) * eighth / bar) % 4)]);
            const int midi =
                sTones[static_cast<std::size_t>(kArpeggio[static_cast<std::size_t>(s % 8)])] + 12 + transpose;
            const double v = pluck(frequency(midi), t - static_cast<double>(s) * eighth, 0.35);
            const double pan = (s % 2 == 0) ? 0.35 : 0.65;
            arpLeft += v * (1 - pan);
            arpRight += v * pan;
        }
        // Bass on every half bar, the chord's root two octaves down.
        const long half = static_cast<long>(t / (bar / 2));
        const double bass = pluck(frequency(tones[0] - 12 + transpose), t - static_cast<double>(half) * bar / 2, 0.7);
        // Pad: the triad, swelling in over each bar.
        const double inBar = t - static_cast<double>(barIndex) * bar;
        const double swell = std::min(1.0, inBar / 0.6) * (0.7 + 0.3 * std::cos(2 * kPi * inBar / bar));
        double pad = 0;
        for (int k = 0; k < 3; ++k)
            pad += std::sin(2 * kPi * frequency(tones[static_cast<std::size_t>(k)] + transpose) * t);
        pad *= swell / 3;

        // Fade in and out so tracks meet without clicks.
        const double edge = std::min({1.0, t / 0.05, (total - t) / 1.5});
        const double left = edge * (0.30 * arpLeft + 0.28 * bass + 0.14 * pad);
        const double right = edge * (0.30 * arpRight + 0.28 * bass + 0.10 * pad);
        pcm[static_cast<std::size_t>(2 * i)] = static_cast<std::int16_t>(std::tanh(left) * 26000);
        pcm[static_cast<std::size_t>(2 * i + 1)] = static_cast<std::int16_t>(std::tanh(right) * 26000);
    }
    return pcm;
}
