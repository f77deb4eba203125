#pragma once
// A volume slider as a screen reader sees it: a slider whose value is the
// level, 0 with the knob at the bottom up to MaxValue at the top, as the
// mixer reads it. Setting the value moves the knob as a user's drag does.
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

#include <functional>

namespace glissor {
class AxSliderHost;
}

class VolumeSliderAccess final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    // host finds the control's host, which exists only once the control is
    // made: the reader may ask about the widget before that.
    VolumeSliderAccess(QWidget* slider, std::function<glissor::AxSliderHost*()> host);

    void* interface_cast(QAccessible::InterfaceType t) override;
    // The knob and the track are pictures inside the one control.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    std::function<glissor::AxSliderHost*()> host_;
};

// The level host's knob shows.
int sliderLevel(const glissor::AxSliderHost& host);
// Tells a screen reader the level changed; the deck calls it on every move.
void reportSliderLevel(const glissor::AxSliderHost& host);
