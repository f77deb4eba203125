/*
 * Implements the card mixer on ALSA's simple mixer interface. Each call builds a fresh OpenMixer,
 * which attaches to the default card and loads its elements. It then looks up one named playback
 * element and closes the handle when the call returns, so nothing is cached between calls.
 * Readings and writes are converted linearly between the element's own raw range and 0..65535.
 */
#include "platform/mixer/card_mixer.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>

namespace mixer {
namespace {

constexpr const char* kCardName = "default";

const char* elementName(CardControl control)
{
    switch (control) {
    case CardControl::Master:
        return "Master";
    case CardControl::Bass:
        return "Bass";
    case CardControl::Treble:
        return "Treble";
    }
    return "";
}

// alsa-lib prints its own complaints to stderr; a missing card is an
// ordinary state here, not something to report.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// One opened mixer on the default card, closed when it goes out of scope.
class OpenMixer {
public:
    OpenMixer()
    {
        // The handler is installed before every open, so alsa-lib's messages stay off stderr from
        // the very first call.
        snd_lib_error_set_handler(&ignoreAlsaError);
        if (snd_mixer_open(&handle_, 0) < 0) {
            handle_ = nullptr;
            return;
        }
        // Any failing step closes the half-set-up handle and nulls handle_, so ok() and element()
        // report no card rather than a partly opened one.
        if (snd_mixer_attach(handle_, kCardName) < 0 || snd_mixer_selem_register(handle_, nullptr, nullptr) < 0
            || snd_mixer_load(handle_) < 0) {
            snd_mixer_close(handle_);
            handle_ = nullptr;
        }
    }
    ~OpenMixer()
    {
        if (handle_)
            snd_mixer_close(handle_);
    }
    OpenMixer(const OpenMixer&) = delete;
    OpenMixer& operator=(const OpenMixer&) = delete;

    bool ok() const { return handle_ != nullptr; }

    // The element's playback volume and its range; null without one.
    snd_mixer_elem_t* element(CardControl control, long& min, long& max) const
    {
        if (!handle_)
            return nullptr;
        snd_mixer_selem_id_t* id = nullptr;
        snd_mixer_selem_id_alloca(&id);
        // Index 0 picks the first element of that name on the card.
        snd_mixer_selem_id_set_index(id, 0);
        snd_mixer_selem_id_set_name(id, elementName(control));
        snd_mixer_elem_t* elem = snd_mixer_find_selem(handle_, id);
        if (!elem || !snd_mixer_selem_has_playback_volume(elem))
            return nullptr;
        // A range with max <= min is rejected here, so read() and write() never divide by zero or
        // map onto an empty range.
        if (snd_mixer_selem_get_playback_volume_range(elem, &min, &max) < 0 || max <= min)
            return nullptr;
        return elem;
    }

private:
    snd_mixer_t* handle_ = nullptr;
};

class AlsaCardMixer final : public CardMixer {
public:
    bool present() override { return OpenMixer().ok(); }

    std::optional<uint32_t> read(CardControl control) override
    {
        OpenMixer mixer;
        long min = 0;
        long max = 0;
        snd_mixer_elem_t* elem = mixer.element(control, min, max);
        if (!elem)
            return std::nullopt;
        // Like a single uniform channel: the first channel stands for all.
        const auto channel = snd_mixer_selem_is_playback_mono(elem) ? SND_MIXER_SCHN_MONO : SND_MIXER_SCHN_FRONT_LEFT;
        long raw = 0;
        if (snd_mixer_selem_get_playback_volume(elem, channel, &raw) < 0)
            return std::nullopt;
        // The raw value is clamped into range before scaling. For example, a range of 0..87 with
        // raw 43 gives 43/87 ≈ 0.4943, and 0.4943 × 65535 rounds to 32391.
        const double fraction = double(std::clamp(raw, min, max) - min) / double(max - min);
        return static_cast<uint32_t>(std::lround(fraction * 65535));
    }

    bool write(CardControl control, uint32_t value) override
    {
        OpenMixer mixer;
        long min = 0;
        long max = 0;
        snd_mixer_elem_t* elem = mixer.element(control, min, max);
        if (!elem)
            return false;
        const double fraction = std::min<uint32_t>(value, 65535) / 65535.0;
        // This is the inverse of read(). For example, 32768 on a 0..87 range gives 0.500008 × 87 ≈
        // 43.5007, which lround makes 44; the value is then set on every channel alike.
        const long raw = min + std::lround(fraction * double(max - min));
        return snd_mixer_selem_set_playback_volume_all(elem, raw) >= 0;
    }
};

} // namespace

std::unique_ptr<CardMixer> makeAlsaCardMixer()
{
    return std::make_unique<AlsaCardMixer>();
}

} // namespace mixer
