#pragma once
// The sound mixer as the player uses it: find the first line of a component
// type, find one control of a type on it, read or write one unsigned value
// (0..65535) for all its channels. Lines and controls are named by the
// numbers the player's levels are defined with.
#include <cstdint>

namespace mixer {

inline constexpr uint32_t kSpeakersLine = 4;         // the speakers destination
inline constexpr uint32_t kCompactDiscLine = 0x1005; // the compact-disc source
inline constexpr uint32_t kVolumeControl = 0x50030001;
inline constexpr uint32_t kBassControl = 0x50030002;
inline constexpr uint32_t kTrebleControl = 0x50030003;

inline constexpr uint32_t kFullScale = 65535;

class MixerDevice {
public:
    virtual ~MixerDevice() = default;
    // False when there is no mixer, line or control; value is then left as
    // it was.
    virtual bool readControl(uint32_t line, uint32_t control, uint32_t& value) = 0;
    // False when there is no mixer, line or control; nothing changes then.
    // Values above full scale are taken as full scale.
    virtual bool writeControl(uint32_t line, uint32_t control, uint32_t value) = 0;
    // Makes the levels written so far last beyond this run where the device
    // has to keep them itself; a device whose writes last anyway (a sound
    // card) does nothing. False when they could not be kept.
    virtual bool saveLevels() { return true; }
};

} // namespace mixer
