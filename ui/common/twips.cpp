/*
 * Converts between twips and pixels using the primary screen's logical horizontal DPI, which is
 * read again on each call.
 */
#include "ui/common/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace twips {

double twipsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen, or a DPI of zero or less, 96 is used, which gives 15 twips per pixel.
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int toPixels(int twips)
{
    // The result is rounded to the nearest pixel: 100 twips at 96 DPI is 6.67, which gives 7.
    return static_cast<int>(std::lround(twips / twipsPerPixel()));
}

int fromPixels(int pixels)
{
    return static_cast<int>(std::lround(pixels * twipsPerPixel()));
}

QRect toPixels(const Place& place)
{
    // Edges are converted, not sizes, so neighbouring controls never drift apart.
    const int left = toPixels(place.left);
    const int top = toPixels(place.top);
    return QRect(left, top, toPixels(place.left + place.width) - left, toPixels(place.top + place.height) - top);
}

} // namespace twips
