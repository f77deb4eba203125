/*
 * Presents a volume slider to accessibility as a value: the level is maxValue minus the host's
 * knob position, so position 0 is the loudest level. The host comes from host_ on every call, and
 * while it returns null the getters give 0 and setting does nothing.
 */
#include "ui/main/volume_slider_access.h"

#include "slider/host/ax_slider_host.h"

#include <algorithm>

VolumeSliderAccess::VolumeSliderAccess(QWidget* slider, std::function<glissor::AxSliderHost*()> host)
    : QAccessibleWidget(slider, QAccessible::Slider), host_(std::move(host))
{}

void* VolumeSliderAccess::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QVariant VolumeSliderAccess::currentValue() const
{
    const glissor::AxSliderHost* host = host_();
    return host ? sliderLevel(*host) : 0;
}

void VolumeSliderAccess::setCurrentValue(const QVariant& value)
{
    glissor::AxSliderHost* host = host_();
    if (!host)
        return;
    // Example with maxValue 655, knob at 0 and value 600: level 600, so toMoveWith = 55 − 0 = 55,
    // and the drag leaves the knob at position 55. A value that gives the current level makes
    // toMoveWith 0, and no drag or move signals happen.
    const int level = std::clamp(value.toInt(), 0, int{host->maxValue()});
    const int toMoveWith = (host->maxValue() - level) - host->position();
    if (toMoveWith != 0)
        host->dragKnobBy(static_cast<int16_t>(toMoveWith));
}

QVariant VolumeSliderAccess::maximumValue() const
{
    const glissor::AxSliderHost* host = host_();
    return host ? int{host->maxValue()} : 0;
}

QVariant VolumeSliderAccess::minimumValue() const
{
    return 0;
}

QVariant VolumeSliderAccess::minimumStepSize() const
{
    return 1;
}

int sliderLevel(const glissor::AxSliderHost& host)
{
    return host.maxValue() - host.position();
}

void reportSliderLevel(const glissor::AxSliderHost& host)
{
    if (QWidget* slider = host.widget()) {
        QAccessibleValueChangeEvent event(slider, sliderLevel(host));
        QAccessible::updateAccessibility(&event);
    }
}
