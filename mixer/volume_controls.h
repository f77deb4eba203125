#pragma once
// What the volume logic needs of the window that shows it: the labels it
// writes and the two sliders it reads and moves. The main window implements
// this (HostedVolumeControls does it for the usual widgets).
#include <QString>

#include <cstdint>

enum class VolumeSlider {
    Master, // MvolSlider
    Cd,     // cdSlider
};

class VolumeControls {
public:
    virtual ~VolumeControls() = default;

    virtual void setVolumeText(const QString& text) = 0; // Lvol
    virtual void setBassText(const QString& text) = 0;   // bassLevel
    virtual void setTrebleText(const QString& text) = 0; // trebleLevel

    virtual int16_t sliderMaxValue(VolumeSlider slider) = 0;
    // Moves the knob; when it really moves, the slider's SliderIsMoving
    // reaches VolumeMixer before this returns.
    virtual void remoteIt(VolumeSlider slider, int16_t toMoveWith) = 0;

    // The main window's darkenButtons.
    virtual void darkenButtons() = 0;
};
