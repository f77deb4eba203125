/*
 * Computes a window's origin from the area's own origin, so a second screen's offset carries into
 * the result; halves are truncated by integer division.
 */
#include "ui/common/screen_place.h"

namespace screen_place {

QPoint centred(const QRect& area, const QSize& window)
{
    return {area.x() + (area.width() - window.width()) / 2, area.y() + (area.height() - window.height()) / 2};
}

QPoint bottomRight(const QRect& area, const QSize& window, int bottomGap)
{
    return {area.x() + area.width() - window.width(), area.y() + area.height() - window.height() - bottomGap};
}

} // namespace screen_place
