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

    QWidget* Control() const { return m_control; }
    void setControl(QWidget* control) { m_control = control; }
    int32_t CurrentColor() const { return m_currentColor; }
    void setCurrentColor(int32_t colour) { m_currentColor = colour; }

    int32_t SelectColor();

    const std::array<int32_t, kCustomColourCount>& CustomColours() const { return m_customColours; }
    void setPicker(Picker picker) { m_picker = std::move(picker); }

    static Picker DialogPicker();

private:
    QPointer<QWidget> m_control;
    int32_t m_currentColor = 0;
    std::array<int32_t, kCustomColourCount> m_customColours;
    Picker m_picker;
};
