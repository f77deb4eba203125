#pragma once
// Master volume, CD-audio volume, bass and treble. Levels run 0..655 in the
// program and 0..65500 (level x 100) on the mixer; nothing is cached, every
// read and write goes to the mixer. The mixer is asked to keep its levels
// after each click and when a drag ends, never at each step of a drag.
#include "mixer/volume_controls.h"
#include "platform/mixer/mixer_device.h"

#include <QString>

#include <cstdint>

enum class LevelStep { Up, Down };

// The four levels where their owner keeps them. The mixer reads and writes
// these and nothing else of its owner's.
struct LevelFields {
    int16_t& cdVolume;
    int16_t& masterVolume;
    int& bass;
    int& treble;
};

class VolumeMixer {
public:
    static constexpr int kMaxLevel = 655;
    static constexpr int kStepperStep = 20;
    static constexpr int16_t kRemoteStep = 50;

    VolumeMixer(LevelFields levels, mixer::MixerDevice& device, VolumeControls& controls);

    // 0 when there is no such line or control.
    int32_t getMixerLevel(uint32_t line, uint32_t control);
    void setMixerLevel(uint32_t line, uint32_t control, int32_t level);

    // The remote's volume keys: the CD-audio level by kRemoteStep.
    void stepCdVolume(LevelStep step);
    void cdVolumeUp();
    void cdVolumeDown();
    // The CD-audio level from outside the deck (the desktop's media
    // controls), clamped to 0..kMaxLevel; the knob follows and the level is
    // kept.
    void setCdVolume(int level);

    // Start-up: takes the mixer's own levels and places both knobs.
    void readMixerLevels();

    // A slider's knob moved to position (0 at the top, the highest level).
    void cdSliderMoved(int16_t position);
    void masterSliderMoved(int16_t position);
    // Either slider's drag is over: its level is kept.
    void sliderReleased();

    // The bass and treble steppers: kStepperStep up or down, clamped.
    void stepBass(LevelStep step);
    void stepTreble(LevelStep step);

    // "master,cd", as Lvol shows it.
    QString volumeText() const;

private:
    void showVolumes();
    void setBass(int level);
    void setTreble(int level);

    LevelFields levels_;
    mixer::MixerDevice& device_;
    VolumeControls& controls_;
};
