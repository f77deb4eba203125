#include "mixer/volume_mixer.h"

#include <algorithm>

using namespace mixer;

VolumeMixer::VolumeMixer(LevelFields levels, MixerDevice& device, VolumeControls& controls)
    : levels_(levels), device_(device), controls_(controls)
{}

int32_t VolumeMixer::getMixerLevel(uint32_t line, uint32_t control)
{
    uint32_t value = 0; // stays 0 when the mixer has no such control
    device_.readControl(line, control, value);
    return static_cast<int32_t>(value / 100);
}

void VolumeMixer::setMixerLevel(uint32_t line, uint32_t control, int32_t level)
{
    device_.writeControl(line, control, static_cast<uint32_t>(std::max(level, 0)) * 100);
}

QString VolumeMixer::volumeText() const
{
    return QString::number(levels_.masterVolume) + u',' + QString::number(levels_.cdVolume);
}

void VolumeMixer::showVolumes()
{
    controls_.setVolumeText(volumeText());
}

void VolumeMixer::stepCdVolume(LevelStep step)
{
    // The knob's event, when the knob can still move, sets the CD-audio level from
    // the knob and writes the mixer; at the end of its travel only the
    // clamp below applies.
    if (step == LevelStep::Up) {
        levels_.cdVolume = static_cast<int16_t>(levels_.cdVolume + kRemoteStep);
        controls_.remoteIt(VolumeSlider::Cd, -kRemoteStep);
        if (levels_.cdVolume > kMaxLevel)
            levels_.cdVolume = kMaxLevel;
    } else {
        levels_.cdVolume = static_cast<int16_t>(levels_.cdVolume - kRemoteStep);
        controls_.remoteIt(VolumeSlider::Cd, kRemoteStep);
        if (levels_.cdVolume < 0)
            levels_.cdVolume = 0;
    }
    showVolumes();
    device_.saveLevels();
}

void VolumeMixer::setCdVolume(int level)
{
    const auto target = static_cast<int16_t>(std::clamp(level, 0, kMaxLevel));
    // The knob moves only relatively, by what the level changes, and its
    // event sets the level and writes the mixer. A knob that cannot move
    // sends none, so the level is written here then.
    controls_.remoteIt(VolumeSlider::Cd, static_cast<int16_t>(levels_.cdVolume - target));
    if (levels_.cdVolume != target) {
        levels_.cdVolume = target;
        setMixerLevel(kCompactDiscLine, kVolumeControl, levels_.cdVolume);
    }
    showVolumes();
    device_.saveLevels();
}

void VolumeMixer::cdVolumeUp()
{
    stepCdVolume(LevelStep::Up);
}

void VolumeMixer::cdVolumeDown()
{
    stepCdVolume(LevelStep::Down);
}

void VolumeMixer::readMixerLevels()
{
    levels_.bass = getMixerLevel(kSpeakersLine, kBassControl);
    controls_.setBassText(QString::number(levels_.bass));
    levels_.treble = getMixerLevel(kSpeakersLine, kTrebleControl);
    controls_.setTrebleText(QString::number(levels_.treble));
    levels_.cdVolume = static_cast<int16_t>(getMixerLevel(kCompactDiscLine, kVolumeControl));
    levels_.masterVolume = static_cast<int16_t>(getMixerLevel(kSpeakersLine, kVolumeControl));
    // Both knobs start at the top (value 0); each move comes back through
    // the slider handlers, which write the level back to the mixer.
    controls_.remoteIt(VolumeSlider::Cd, static_cast<int16_t>(kMaxLevel - levels_.cdVolume));
    controls_.remoteIt(VolumeSlider::Master, static_cast<int16_t>(kMaxLevel - levels_.masterVolume));
    showVolumes();
}

void VolumeMixer::cdSliderMoved(int16_t position)
{
    levels_.cdVolume = static_cast<int16_t>(controls_.sliderMaxValue(VolumeSlider::Cd) - position);
    showVolumes();
    setMixerLevel(kCompactDiscLine, kVolumeControl, levels_.cdVolume);
}

void VolumeMixer::masterSliderMoved(int16_t position)
{
    levels_.masterVolume = static_cast<int16_t>(controls_.sliderMaxValue(VolumeSlider::Master) - position);
    showVolumes();
    setMixerLevel(kSpeakersLine, kVolumeControl, levels_.masterVolume);
}

void VolumeMixer::sliderReleased()
{
    device_.saveLevels();
}

// The level is written on every click, also when the clamp kept it.
void VolumeMixer::setBass(int level)
{
    levels_.bass = std::clamp(level, 0, kMaxLevel);
    controls_.setBassText(QString::number(levels_.bass));
    setMixerLevel(kSpeakersLine, kBassControl, levels_.bass);
    device_.saveLevels();
}

void VolumeMixer::setTreble(int level)
{
    levels_.treble = std::clamp(level, 0, kMaxLevel);
    controls_.setTrebleText(QString::number(levels_.treble));
    setMixerLevel(kSpeakersLine, kTrebleControl, levels_.treble);
    device_.saveLevels();
}

void VolumeMixer::stepBass(LevelStep step)
{
    setBass(levels_.bass + (step == LevelStep::Up ? kStepperStep : -kStepperStep));
}

// Only a step down in treble darkens the strip's buttons first.
void VolumeMixer::stepTreble(LevelStep step)
{
    if (step == LevelStep::Down)
        controls_.darkenButtons();
    setTreble(levels_.treble + (step == LevelStep::Up ? kStepperStep : -kStepperStep));
}
