#pragma once
// The sound card's own controls for the speakers: its master volume and,
// on cards that have them, bass and treble. Values are on the mixer's
// 0..65535 scale whatever the card's own range is.
#include <cstdint>
#include <memory>
#include <optional>

namespace mixer {

enum class CardControl { Master, Bass, Treble };

class CardMixer {
public:
    virtual ~CardMixer() = default;
    // False when there is no sound card at all.
    virtual bool present() = 0;
    // Nothing when there is no card or it lacks the control.
    virtual std::optional<uint32_t> read(CardControl control) = 0;
    virtual bool write(CardControl control, uint32_t value) = 0;
};

// The default ALSA card, opened and closed for every call so that changes
// made elsewhere are always seen. Quiet when there is no card.
std::unique_ptr<CardMixer> makeAlsaCardMixer();

} // namespace mixer
