#pragma once
// VolumeControls over the main window's widgets: two hosted slider controls
// (given their tool tips and names here) and three labels. connectTo() routes the
// sliders' events to the volume logic, so the window only builds this and
// connects the stepper buttons' clicks.
#include "mixer/volume_controls.h"

#include <QPointer>

#include <functional>

class QLabel;
class VolumeMixer;
namespace glissor {
class AxSliderHost;
}

class HostedVolumeControls final : public VolumeControls {
public:
    struct Widgets {
        glissor::AxSliderHost* masterSlider = nullptr;
        glissor::AxSliderHost* cdSlider = nullptr;
        QLabel* volumeReadout = nullptr;
        QLabel* bassLevel = nullptr;
        QLabel* trebleLevel = nullptr;
        std::function<void()> darkenButtons;
    };

    explicit HostedVolumeControls(Widgets widgets);

    void connectTo(VolumeMixer& mixer);

    void setVolumeText(const QString& text) override;
    void setBassText(const QString& text) override;
    void setTrebleText(const QString& text) override;
    int16_t sliderMaxValue(VolumeSlider slider) override;
    void remoteIt(VolumeSlider slider, int16_t toMoveWith) override;
    void darkenButtons() override;

private:
    glissor::AxSliderHost* slider(VolumeSlider which) const;

    Widgets widgets_;
};
