#pragma once
// Fits a picture into at most 256 colours for formats that need a palette.
#include <QImage>

// Indexed8 with at most maxColours entries. A picture that already has few
// enough colours keeps them exactly; otherwise median cut picks the palette
// and each pixel takes its nearest entry.
QImage reducePalette(const QImage& image, int maxColours = 256);
