#include "ui/common/screen_place.h"

namespace screen_place {

QPoint Centred(const QRect& area, const QSize& window)
{
    return {area.x() + (area.width() - window.width()) / 2, area.y() + (area.height() - window.height()) / 2};
}

QPoint BottomRight(const QRect& area, const QSize& window, int bottomGap)
{
    return {area.x() + area.width() - window.width(), area.y() + area.height() - window.height() - bottomGap};
}

} // namespace screen_place
