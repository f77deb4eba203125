#pragma once
// Window geometry is kept in twips (1/1440 inch) and turned into pixels with
// the screen's logical DPI, so the deck keeps its proportions on any screen.
#include <QRect>

namespace twips {

struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// 1440 / logical DPI of the primary screen; 15 at 96 DPI.
double twipsPerPixel();
int toPixels(int twips);
int fromPixels(int pixels);
QRect toPixels(const Place& place);

} // namespace twips
