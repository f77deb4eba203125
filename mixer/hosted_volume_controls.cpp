/*
 * Adapts the main window's two hosted slider controls, three labels and a darkening callback to
 * the VolumeControls interface that the volume logic calls back through. The constructor gives
 * each slider its name; connectTo() then forwards each slider's moving and end-of-move signals to
 * a VolumeMixer, which answers through the text setters, sliderMaxValue and remoteIt. Any member
 * of Widgets may be null or empty, and every method then does nothing or returns 0, so the logic
 * runs with any of the widgets absent.
 */
#include "mixer/hosted_volume_controls.h"

#include "mixer/volume_mixer.h"
#include "slider/host/ax_slider_host.h"

#include <QLabel>
#include <QWidget>

namespace {
const QString kMasterVolumeTip = QStringLiteral("Master Volume");
const QString kCdVolumeTip = QStringLiteral("CD Audio Volume");
} // namespace

HostedVolumeControls::HostedVolumeControls(Widgets widgets) : widgets_(std::move(widgets))
{
    // The tip is all the slider says of itself: a screen reader reads it as
    // the slider's name.
    if (widgets_.masterSlider && widgets_.masterSlider->widget()) {
        widgets_.masterSlider->widget()->setToolTip(kMasterVolumeTip);
        widgets_.masterSlider->widget()->setAccessibleName(kMasterVolumeTip);
    }
    if (widgets_.cdSlider && widgets_.cdSlider->widget()) {
        widgets_.cdSlider->widget()->setToolTip(kCdVolumeTip);
        widgets_.cdSlider->widget()->setAccessibleName(kCdVolumeTip);
    }
}

// Both lambdas hold the mixer by reference, so it must outlive the connections; each slider is its
// own context object, so its connections end when it is destroyed. Only the first argument of
// sliderIsMoving, the knob's value, is passed on.
void HostedVolumeControls::connectTo(VolumeMixer& mixer)
{
    // StartOfMove means nothing to the volumes; EndOfMove is when a dragged
    // level is kept.
    if (widgets_.cdSlider) {
        QObject::connect(widgets_.cdSlider, &glissor::AxSliderHost::sliderIsMoving, widgets_.cdSlider,
                         [&mixer](short value, short, short) { mixer.cdSliderMoved(value); });
        QObject::connect(widgets_.cdSlider, &glissor::AxSliderHost::endOfMove, widgets_.cdSlider,
                         [&mixer](short) { mixer.sliderReleased(); });
    }
    if (widgets_.masterSlider) {
        QObject::connect(widgets_.masterSlider, &glissor::AxSliderHost::sliderIsMoving, widgets_.masterSlider,
                         [&mixer](short value, short, short) { mixer.masterSliderMoved(value); });
        QObject::connect(widgets_.masterSlider, &glissor::AxSliderHost::endOfMove, widgets_.masterSlider,
                         [&mixer](short) { mixer.sliderReleased(); });
    }
}

// Any value other than Cd selects the master slider.
glissor::AxSliderHost* HostedVolumeControls::slider(VolumeSlider which) const
{
    return which == VolumeSlider::Cd ? widgets_.cdSlider : widgets_.masterSlider;
}

void HostedVolumeControls::setVolumeText(const QString& text)
{
    if (widgets_.volumeReadout)
        widgets_.volumeReadout->setText(text);
}

void HostedVolumeControls::setBassText(const QString& text)
{
    if (widgets_.bassLevel)
        widgets_.bassLevel->setText(text);
}

void HostedVolumeControls::setTrebleText(const QString& text)
{
    if (widgets_.trebleLevel)
        widgets_.trebleLevel->setText(text);
}

// Gives 0 when that slider is absent.
int16_t HostedVolumeControls::sliderMaxValue(VolumeSlider which)
{
    glissor::AxSliderHost* s = slider(which);
    return s ? s->maxValue() : 0;
}

// The move is relative. When the knob moves, the slider raises its moving event, which reaches the
// mixer through connectTo, as the tests' moveKnobBy calls show.
void HostedVolumeControls::remoteIt(VolumeSlider which, int16_t toMoveWith)
{
    if (glissor::AxSliderHost* s = slider(which))
        s->moveKnobBy(toMoveWith);
}

// An empty callback is skipped rather than called.
void HostedVolumeControls::darkenButtons()
{
    if (widgets_.darkenButtons)
        widgets_.darkenButtons();
}
