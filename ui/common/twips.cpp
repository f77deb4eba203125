#include "ui/common/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace twips {

double TwipsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int ToPixels(int twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel()));
}

int FromPixels(int pixels)
{
    return static_cast<int>(std::lround(pixels * TwipsPerPixel()));
}

QRect ToPixels(const Place& place)
{
    // Edges are converted, not sizes, so neighbouring controls never drift apart.
    const int left = ToPixels(place.left);
    const int top = ToPixels(place.top);
    return QRect(left, top, ToPixels(place.left + place.width) - left, ToPixels(place.top + place.height) - top);
}

} // namespace twips
