#include "mixer/volume_mixer.h"

#include "app/player_state.h"

#include <algorithm>

using namespace mixer;

VolumeMixer::VolumeMixer(PlayerState& state, MixerDevice& device, VolumeControls& controls)
    : state_(state), device_(device), controls_(controls)
{}

int32_t VolumeMixer::GetMixerLevel(uint32_t line, uint32_t control)
{
    uint32_t value = 0; // stays 0 when the mixer has no such control
    device_.readControl(line, control, value);
    return static_cast<int32_t>(value / 100);
}

void VolumeMixer::SetMixerLevel(uint32_t line, uint32_t control, int32_t level)
{
    device_.writeControl(line, control, static_cast<uint32_t>(std::max(level, 0)) * 100);
}

QString VolumeMixer::volumeText() const
{
    return QString::number(state_.MasterVolume) + u',' + QString::number(state_.CdVolume);
}

void VolumeMixer::showVolumes()
{
    controls_.setVolumeText(volumeText());
}

void VolumeMixer::StepCdVolume(LevelStep step)
{
    // The knob's event, when the knob can still move, sets CdVolume from
    // the knob and writes the mixer; at the end of its travel only the
    // clamp below applies.
    if (step == LevelStep::Up) {
        state_.CdVolume = static_cast<int16_t>(state_.CdVolume + kRemoteStep);
        controls_.remoteIt(VolumeSlider::Cd, -kRemoteStep);
        if (state_.CdVolume > kMaxLevel)
            state_.CdVolume = kMaxLevel;
    } else {
        state_.CdVolume = static_cast<int16_t>(state_.CdVolume - kRemoteStep);
        controls_.remoteIt(VolumeSlider::Cd, kRemoteStep);
        if (state_.CdVolume < 0)
            state_.CdVolume = 0;
    }
    showVolumes();
    device_.saveLevels();
}

void VolumeMixer::CdVolumeUp()
{
    StepCdVolume(LevelStep::Up);
}

void VolumeMixer::CdVolumeDown()
{
    StepCdVolume(LevelStep::Down);
}

void VolumeMixer::ReadMixerLevels()
{
    state_.BassLevel = GetMixerLevel(kSpeakersLine, kBassControl);
    controls_.setBassText(QString::number(state_.BassLevel));
    state_.TrebleLevel = GetMixerLevel(kSpeakersLine, kTrebleControl);
    controls_.setTrebleText(QString::number(state_.TrebleLevel));
    state_.CdVolume = static_cast<int16_t>(GetMixerLevel(kCompactDiscLine, kVolumeControl));
    state_.MasterVolume = static_cast<int16_t>(GetMixerLevel(kSpeakersLine, kVolumeControl));
    // Both knobs start at the top (value 0); each move comes back through
    // the slider handlers, which write the level back to the mixer.
    controls_.remoteIt(VolumeSlider::Cd, static_cast<int16_t>(kMaxLevel - state_.CdVolume));
    controls_.remoteIt(VolumeSlider::Master, static_cast<int16_t>(kMaxLevel - state_.MasterVolume));
    showVolumes();
}

void VolumeMixer::CdSliderMoved(int16_t position)
{
    state_.CdVolume = static_cast<int16_t>(controls_.sliderMaxValue(VolumeSlider::Cd) - position);
    showVolumes();
    SetMixerLevel(kCompactDiscLine, kVolumeControl, state_.CdVolume);
}

void VolumeMixer::MasterSliderMoved(int16_t position)
{
    state_.MasterVolume = static_cast<int16_t>(controls_.sliderMaxValue(VolumeSlider::Master) - position);
    showVolumes();
    SetMixerLevel(kSpeakersLine, kVolumeControl, state_.MasterVolume);
}

void VolumeMixer::SliderReleased()
{
    device_.saveLevels();
}

// The level is written on every click, also when the clamp kept it.
void VolumeMixer::setBass(int level)
{
    state_.BassLevel = std::clamp(level, 0, kMaxLevel);
    controls_.setBassText(QString::number(state_.BassLevel));
    SetMixerLevel(kSpeakersLine, kBassControl, state_.BassLevel);
    device_.saveLevels();
}

void VolumeMixer::setTreble(int level)
{
    state_.TrebleLevel = std::clamp(level, 0, kMaxLevel);
    controls_.setTrebleText(QString::number(state_.TrebleLevel));
    SetMixerLevel(kSpeakersLine, kTrebleControl, state_.TrebleLevel);
    device_.saveLevels();
}

void VolumeMixer::StepBass(LevelStep step)
{
    setBass(state_.BassLevel + (step == LevelStep::Up ? kStepperStep : -kStepperStep));
}

// Only a step down in treble darkens the strip's buttons first.
void VolumeMixer::StepTreble(LevelStep step)
{
    if (step == LevelStep::Down)
        controls_.darkenButtons();
    setTreble(state_.TrebleLevel + (step == LevelStep::Up ? kStepperStep : -kStepperStep));
}
