#pragma once
// The mixer as this desktop provides it. The speakers line is the sound
// card: its master volume, and its bass and treble where it has them, else
// the software tone of the player's stream. The compact-disc line is the
// player's own stream (digital playback has no analog CD line), so its
// level works with or without a sound card.
#include "platform/mixer/card_mixer.h"
#include "platform/mixer/mixer_device.h"
#include "platform/mixer/stream_levels.h"

namespace mixer {

class SystemMixer final : public MixerDevice {
public:
    SystemMixer(CardMixer& card, StreamLevels& stream);

    bool readControl(uint32_t line, uint32_t control, uint32_t& value) override;
    bool writeControl(uint32_t line, uint32_t control, uint32_t value) override;
    // The card keeps its own levels; the stream's go to its file.
    bool saveLevels() override;

private:
    struct Route {
        std::optional<CardControl> card;
        std::optional<StreamControl> stream;
    };
    Route route(uint32_t line, uint32_t control);

    CardMixer& card_;
    StreamLevels& stream_;
};

} // namespace mixer
