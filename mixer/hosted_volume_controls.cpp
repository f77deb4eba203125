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
    if (widgets_.MvolSlider && widgets_.MvolSlider->widget())
        widgets_.MvolSlider->widget()->setToolTip(kMasterVolumeTip);
    if (widgets_.volslider && widgets_.volslider->widget())
        widgets_.volslider->widget()->setToolTip(kCdVolumeTip);
}

void HostedVolumeControls::connectTo(VolumeMixer& mixer)
{
    // StartOfMove means nothing to the volumes; EndOfMove is when a dragged
    // level is kept.
    if (widgets_.volslider) {
        QObject::connect(widgets_.volslider, &glissor::AxSliderHost::SliderIsMoving, widgets_.volslider,
                         [&mixer](short value, short, short) { mixer.CdSliderMoved(value); });
        QObject::connect(widgets_.volslider, &glissor::AxSliderHost::EndOfMove, widgets_.volslider,
                         [&mixer](short) { mixer.SliderReleased(); });
    }
    if (widgets_.MvolSlider) {
        QObject::connect(widgets_.MvolSlider, &glissor::AxSliderHost::SliderIsMoving, widgets_.MvolSlider,
                         [&mixer](short value, short, short) { mixer.MasterSliderMoved(value); });
        QObject::connect(widgets_.MvolSlider, &glissor::AxSliderHost::EndOfMove, widgets_.MvolSlider,
                         [&mixer](short) { mixer.SliderReleased(); });
    }
}

glissor::AxSliderHost* HostedVolumeControls::slider(VolumeSlider which) const
{
    return which == VolumeSlider::Cd ? widgets_.volslider : widgets_.MvolSlider;
}

void HostedVolumeControls::setVolumeText(const QString& text)
{
    if (widgets_.Lvol)
        widgets_.Lvol->setText(text);
}

void HostedVolumeControls::setBassText(const QString& text)
{
    if (widgets_.lblbass)
        widgets_.lblbass->setText(text);
}

void HostedVolumeControls::setTrebleText(const QString& text)
{
    if (widgets_.lbltreble)
        widgets_.lbltreble->setText(text);
}

int16_t HostedVolumeControls::sliderMaxValue(VolumeSlider which)
{
    glissor::AxSliderHost* s = slider(which);
    return s ? s->MaxValue() : 0;
}

void HostedVolumeControls::remoteIt(VolumeSlider which, int16_t toMoveWith)
{
    if (glissor::AxSliderHost* s = slider(which))
        s->RemoteIt(toMoveWith);
}

void HostedVolumeControls::darkenButtons()
{
    if (widgets_.darkenbuttons)
        widgets_.darkenbuttons();
}
