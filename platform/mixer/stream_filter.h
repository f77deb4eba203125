#pragma once
// The player's own stream level: a gain and, where the card has no tone
// controls, software bass and treble (shelving filters), run over the CD
// PCM before it reaches the output.
#include "platform/cdaudio/pcm_filter.h"

#include <array>
#include <mutex>

namespace mixer {

struct StreamSettings {
    uint32_t volume = 65535; // 0..65535; full scale plays the disc as it is
    uint32_t bass = 32768;   // 0..65535; the middle is flat
    uint32_t treble = 32768;
};

class StreamFilter final : public PcmFilter {
public:
    static constexpr double kBassCornerHz = 250;
    static constexpr double kTrebleCornerHz = 4000;
    static constexpr double kToneRangeDb = 12; // at either end of the scale

    explicit StreamFilter(const StreamSettings& settings = {});

    // Called on the window thread; takes effect from the next block.
    void apply(const StreamSettings& settings);
    void process(int16_t* samples, std::size_t frames) override;

    // Levels from here up are unity gain. The player writes its levels in
    // hundreds, so the top of its slider is 65500: that must play the disc
    // bit for bit, as 65535 does.
    static constexpr uint32_t kUnityVolume = 65500;

    // The volume scale is cubic, so that equal steps of the slider sound
    // like roughly equal steps of loudness; it reaches 1 at kUnityVolume.
    static double gainFor(uint32_t volume);
    static double toneDbFor(uint32_t value);

private:
    struct Biquad {
        double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        bool flat = true;
    };
    struct ChannelState {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    static Biquad shelf(bool low, double cornerHz, double gainDb);
    static double run(const Biquad& f, ChannelState& s, double x);

    std::mutex mutex_;
    double gain_ = 1;
    Biquad bass_;
    Biquad treble_;
    std::array<ChannelState, 2> bassState_{};
    std::array<ChannelState, 2> trebleState_{};
};

} // namespace mixer
