#include "ui/common/screen_place.h"

#include <gtest/gtest.h>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QPoint& point, std::ostream* os)
{
    *os << '(' << point.x() << ", " << point.y() << ')';
}
QT_END_NAMESPACE

// A second monitor right of or above the first has an origin of its own;
// the window must land on that screen, not at the same offset on the first.
TEST(ScreenPlace, PlacesAreMeasuredFromTheScreensOrigin)
{
    struct Case {
        const char* name;
        QRect area;
        QPoint centred;
        QPoint bottomRight;
    };
    const QSize window(100, 50);
    const int gap = 27;
    const Case cases[] = {
        {"first screen", QRect(0, 0, 1920, 1080), QPoint(910, 515), QPoint(1820, 1003)},
        {"screen to the right", QRect(1920, 0, 1280, 1024), QPoint(2510, 487), QPoint(3100, 947)},
        {"screen above and left", QRect(-1600, -900, 1600, 900), QPoint(-850, -475), QPoint(-100, -77)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(screen_place::centred(c.area, window), c.centred);
        EXPECT_EQ(screen_place::bottomRight(c.area, window, gap), c.bottomRight);
    }
}
