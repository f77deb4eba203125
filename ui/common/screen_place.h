#pragma once
// Where a window goes on a screen when no saved position applies. The area
// is the screen's geometry in desktop coordinates: a screen that is not the
// leftmost or topmost one has an origin other than 0,0, and the place is
// measured from it.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace screen_place {

// Centred on the area.
QPoint centred(const QRect& area, const QSize& window);
// In the area's right corner, bottomGap pixels above its bottom edge.
QPoint bottomRight(const QRect& area, const QSize& window, int bottomGap);

} // namespace screen_place
