#include "display/colour_chooser.h"

#include "display/colour.h"

#include <QColorDialog>

ColourChooser::ColourChooser() : m_picker(DialogPicker())
{
    m_customColours.fill(0xFFFFFF);
}

int32_t ColourChooser::SelectColor()
{
    QWidget* owner = m_control ? m_control->window() : nullptr;
    for (int i = 0; i < kCustomColourCount; ++i)
        QColorDialog::setCustomColor(i, QColorFromColour(m_customColours[std::size_t(i)]));
    const QColor chosen = m_picker(owner, QColorFromColour(m_currentColor));
    for (int i = 0; i < kCustomColourCount; ++i)
        m_customColours[std::size_t(i)] = ColourFromRgb(QColorDialog::customColor(i).rgb());
    if (chosen.isValid())
        m_currentColor = ColourFromRgb(chosen.rgb());
    return m_currentColor;
}

ColourChooser::Picker ColourChooser::DialogPicker()
{
    // A desktop's own colour dialog neither shows nor hands back the custom
    // colours QColorDialog keeps, so the instance's sixteen would be lost.
    return [](QWidget* owner, const QColor& initial) {
        return QColorDialog::getColor(initial, owner, QString(), QColorDialog::DontUseNativeDialog);
    };
}
