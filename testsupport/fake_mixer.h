#pragma once
// A mixer with the lines and controls a test gives it; a missing one fails
// like a mixer without it. Every read and every write that reached a
// control is logged, and saves are counted.
#include "platform/mixer/mixer_device.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class FakeMixer final : public mixer::MixerDevice {
public:
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> controls;
    std::vector<std::string> reads;
    std::vector<std::string> writes;
    int saves = 0;

    bool readControl(uint32_t line, uint32_t control, uint32_t& value) override
    {
        reads.push_back(name(line, control));
        const auto it = controls.find({line, control});
        if (it == controls.end())
            return false;
        value = it->second;
        return true;
    }
    bool writeControl(uint32_t line, uint32_t control, uint32_t value) override
    {
        const auto it = controls.find({line, control});
        if (it == controls.end())
            return false;
        it->second = value;
        writes.push_back(name(line, control) + "=" + std::to_string(value));
        return true;
    }
    bool saveLevels() override
    {
        ++saves;
        return true;
    }
    static std::string name(uint32_t line, uint32_t control)
    {
        using namespace mixer;
        const char* l = line == kSpeakersLine ? "speakers" : line == kCompactDiscLine ? "cd" : "?";
        const char* c = control == kVolumeControl   ? "volume"
                        : control == kBassControl   ? "bass"
                        : control == kTrebleControl ? "treble"
                                                    : "?";
        return std::string(l) + "." + c;
    }
};
