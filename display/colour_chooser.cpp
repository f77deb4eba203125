#include "display/colour_chooser.h"

#include "display/colour.h"

#include <QColorDialog>

ColourChooser::ColourChooser() : picker_(dialogPicker())
{
    customColours_.fill(0xFFFFFF);
}

int32_t ColourChooser::selectColor()
{
    QWidget* owner = control_ ? control_->window() : nullptr;
    for (int i = 0; i < kCustomColourCount; ++i)
        QColorDialog::setCustomColor(i, qColorFromColour(customColours_[std::size_t(i)]));
    const QColor chosen = picker_(owner, qColorFromColour(currentColor_));
    for (int i = 0; i < kCustomColourCount; ++i)
        customColours_[std::size_t(i)] = colourFromRgb(QColorDialog::customColor(i).rgb());
    if (chosen.isValid())
        currentColor_ = colourFromRgb(chosen.rgb());
    return currentColor_;
}

ColourChooser::Picker ColourChooser::dialogPicker()
{
    // A desktop's own colour dialog neither shows nor hands back the custom
    // colours QColorDialog keeps, so the instance's sixteen would be lost.
    return [](QWidget* owner, const QColor& initial) {
        return QColorDialog::getColor(initial, owner, QString(), QColorDialog::DontUseNativeDialog);
    };
}
