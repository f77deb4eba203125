#include "volume_mixer.h"

#include "app/player_state.h"

#include <algorithm>

using namespace mixer;

VolumeMixer::VolumeMixer(PlayerState& state, MixerDevice& device, VolumeControls& controls)
    : state_(state)
    , device_(device)
    , controls_(controls)
{
}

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

void VolumeMixer::StepCdVolume(const QString& direction)
{
    // The knob's event, when the knob can still move, sets CdVolume from
    // the knob and writes the mixer; at the end of its travel only the
    // clamp below applies.
    if (direction == QLatin1String("up")) {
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
    StepCdVolume(QStringLiteral("up"));
}

void VolumeMixer::CdVolumeDown()
{
    StepCdVolume(QStringLiteral("down"));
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

void VolumeMixer::volsliderMoving(int16_t Value)
{
    state_.CdVolume = static_cast<int16_t>(controls_.sliderMaxValue(VolumeSlider::Cd) - Value);
    showVolumes();
    SetMixerLevel(kCompactDiscLine, kVolumeControl, state_.CdVolume);
}

void VolumeMixer::MvolSliderMoving(int16_t Value)
{
    state_.MasterVolume = static_cast<int16_t>(controls_.sliderMaxValue(VolumeSlider::Master) - Value);
    showVolumes();
    SetMixerLevel(kSpeakersLine, kVolumeControl, state_.MasterVolume);
}

void VolumeMixer::SliderMoveEnded()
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

void VolumeMixer::btnbassupClicked()
{
    setBass(state_.BassLevel + kStepperStep);
}

void VolumeMixer::btnbassdownClicked()
{
    setBass(state_.BassLevel - kStepperStep);
}

void VolumeMixer::btnTrebleupClicked()
{
    setTreble(state_.TrebleLevel + kStepperStep);
}

void VolumeMixer::btnTrebledownClicked()
{
    controls_.darkenButtons();
    setTreble(state_.TrebleLevel - kStepperStep);
}
