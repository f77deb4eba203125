/*
 * Maps the player's line and control numbers onto either the card mixer or the stream levels
 * through route(), which both read and write go through. route() names at most one target. An
 * empty Route means the pair does not exist, and both calls then return false without touching the
 * caller's value.
 */
#include "platform/mixer/system_mixer.h"

#include <algorithm>

namespace mixer {

SystemMixer::SystemMixer(CardMixer& card, StreamLevels& stream) : card_(card), stream_(stream) {}

SystemMixer::Route SystemMixer::route(uint32_t line, uint32_t control)
{
    if (line == kCompactDiscLine)
        return control == kVolumeControl ? Route{std::nullopt, StreamControl::Volume} : Route{};
    if (line != kSpeakersLine)
        return {};
    if (control == kVolumeControl)
        return {CardControl::Master, std::nullopt};
    if (control != kBassControl && control != kTrebleControl)
        return {};
    const CardControl cardTone = control == kBassControl ? CardControl::Bass : CardControl::Treble;
    // Probing with read() decides on every call: the card's tone control wins whenever it is
    // readable, and only otherwise does the software tone take over.
    if (card_.read(cardTone))
        return {cardTone, std::nullopt};
    // A card without tone controls: the player shapes its own stream. No
    // card at all: the speakers line does not exist.
    if (card_.present())
        return {std::nullopt, control == kBassControl ? StreamControl::Bass : StreamControl::Treble};
    return {};
}

bool SystemMixer::readControl(uint32_t line, uint32_t control, uint32_t& value)
{
    const Route r = route(line, control);
    if (r.card) {
        const std::optional<uint32_t> read = card_.read(*r.card);
        if (!read)
            return false;
        value = *read;
        return true;
    }
    if (r.stream) {
        value = stream_.value(*r.stream);
        return true;
    }
    return false;
}

bool SystemMixer::writeControl(uint32_t line, uint32_t control, uint32_t value)
{
    // The value is clamped before routing, so both the card and the stream see at most 65535; for
    // example, 70000 becomes 65535.
    value = std::min(value, kFullScale);
    const Route r = route(line, control);
    if (r.card)
        return card_.write(*r.card, value);
    if (r.stream) {
        stream_.setValue(*r.stream, value);
        return true;
    }
    return false;
}

bool SystemMixer::saveLevels()
{
    return stream_.save();
}

} // namespace mixer
