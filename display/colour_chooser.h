#pragma once
// The colour chooser: shows Qt's own colour dialog owned by a control's
// window, starting from CurrentColor, and gives back the chosen colour, or
// CurrentColor unchanged on cancel. The instance keeps the dialog's sixteen
// custom colours between calls.
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class ColourChooser {
public:
    static constexpr int kCustomColourCount = 16;
    // Shows a modal picker; returns an invalid colour when cancelled. It reads
    // and writes QColorDialog's custom colours, which hold the instance's own
    // while it runs.
    using Picker = std::function<QColor(QWidget* owner, const QColor& initial)>;

    ColourChooser();

    QWidget* control() const { return control_; }
    void setControl(QWidget* control) { control_ = control; }
    int32_t currentColor() const { return currentColor_; }
    void setCurrentColor(int32_t colour) { currentColor_ = colour; }

    int32_t selectColor();

    const std::array<int32_t, kCustomColourCount>& customColours() const { return customColours_; }
    void setPicker(Picker picker) { picker_ = std::move(picker); }

    static Picker dialogPicker();

private:
    QPointer<QWidget> control_;
    int32_t currentColor_ = 0;
    std::array<int32_t, kCustomColourCount> customColours_;
    Picker picker_;
};
