#pragma once
// Colours cross the player as 24-bit values in a 32-bit integer with red in the
// low byte and blue in the high byte (0x808000 is teal). Images want QRgb.
#include <QColor>
#include <QRgb>

#include <cstdint>

inline QRgb rgbFromColour(int32_t colour)
{
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

inline int32_t colourFromRgb(QRgb rgb)
{
    return int32_t(qRed(rgb)) | (int32_t(qGreen(rgb)) << 8) | (int32_t(qBlue(rgb)) << 16);
}

inline QColor qColorFromColour(int32_t colour)
{
    return QColor(rgbFromColour(colour));
}
