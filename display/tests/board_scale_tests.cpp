// The board on screens whose logical pixel is not one device pixel: whatever
// the ratio, its lit dots must form a regular lattice.
#include "display/tests/board_fixture.h"

#include "display/colour.h"
#include "testsupport/table_row.h"

#include <QRect>

#include <algorithm>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The bounding boxes of the areas of colour lit, each a set of pixels joined
// side to side.
std::vector<QRect> litAreas(const QImage& picture, QRgb lit)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    std::vector<bool> seen(std::size_t(w) * std::size_t(h), false);
    auto at = [w](int x, int y) { return std::size_t(y) * std::size_t(w) + std::size_t(x); };
    auto isLit = [&](int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == (lit & 0xFFFFFF); };
    std::vector<QRect> areas;
    for (int y0 = 0; y0 < h; ++y0) {
        for (int x0 = 0; x0 < w; ++x0) {
            if (seen[at(x0, y0)] || !isLit(x0, y0))
                continue;
            QRect bounds(x0, y0, 1, 1);
            std::vector<QPoint> pending{{x0, y0}};
            seen[at(x0, y0)] = true;
            while (!pending.empty()) {
                const QPoint p = pending.back();
                pending.pop_back();
                bounds |= QRect(p, QSize(1, 1));
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + step;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h)
                        continue;
                    if (seen[at(q.x(), q.y())] || !isLit(q.x(), q.y()))
                        continue;
                    seen[at(q.x(), q.y())] = true;
                    pending.push_back(q);
                }
            }
            areas.push_back(bounds);
        }
    }
    return areas;
}

// The smallest spacing between the values, and whether every value lies on
// steps of it from the first.
struct Spacing {
    int step = 0;
    bool even = false;
};

Spacing spacingOf(const std::set<int>& values)
{
    Spacing spacing;
    if (values.size() < 2)
        return spacing;
    int previous = *values.begin();
    spacing.step = *std::next(values.begin()) - previous;
    for (int value : values) {
        spacing.step = value == previous ? spacing.step : std::min(spacing.step, value - previous);
        previous = value;
    }
    spacing.even = std::all_of(values.begin(), values.end(),
                               [&](int value) { return (value - *values.begin()) % spacing.step == 0; });
    return spacing;
}

// What the lit dots of a picture are: their count, whether they are all one
// square size on one even spacing across and down, and that size and spacing.
struct Lattice {
    std::size_t dots = 0;
    bool regular = false;
    int size = 0;
    int pitch = 0;
    std::string why;
};

Lattice latticeOf(const QImage& picture, QRgb lit)
{
    const std::vector<QRect> dots = litAreas(picture, lit);
    Lattice lattice;
    lattice.dots = dots.size();
    if (dots.empty()) {
        lattice.why = "no lit dots";
        return lattice;
    }
    lattice.size = dots.front().width();
    std::set<int> lefts;
    std::set<int> tops;
    for (const QRect& dot : dots) {
        if (dot.width() != lattice.size || dot.height() != lattice.size) {
            std::ostringstream why;
            why << "a dot of " << dot.width() << " x " << dot.height() << " at (" << dot.x() << ", " << dot.y()
                << ") beside dots of " << lattice.size << " x " << lattice.size;
            lattice.why = why.str();
            return lattice;
        }
        lefts.insert(dot.x());
        tops.insert(dot.y());
    }
    const Spacing across = spacingOf(lefts);
    const Spacing down = spacingOf(tops);
    lattice.pitch = across.step;
    if (!across.even || !down.even || across.step != down.step) {
        std::ostringstream why;
        why << "dots " << across.step << " apart across (" << (across.even ? "even" : "uneven") << ") and "
            << down.step << " apart down (" << (down.even ? "even" : "uneven") << ")";
        lattice.why = why.str();
        return lattice;
    }
    lattice.regular = true;
    return lattice;
}

// Yellow, which no border of the box is drawn in.
constexpr int32_t kForeColour = 0x00FFFF;
const QRgb kLit = rgbFromColour(kForeColour);
const QString kCaption = QStringLiteral("QUILLON 4:08");

TEST_F(BoardFixture, DotsFormARegularLatticeAtEveryScale)
{
    struct Case {
        int borderStyle, appearance;
        qreal ratio;
    };
    const Case cases[] = {
        {0, 0, 1.0}, {0, 0, 1.25}, {0, 0, 1.5}, {0, 0, 2.0}, //
        {1, 0, 1.0}, {1, 0, 1.25}, {1, 0, 1.5}, {1, 0, 2.0}, //
        {1, 1, 1.0}, {1, 1, 1.25}, {1, 1, 1.5}, {1, 1, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tableRow(cases, c));
        attach(240, c.borderStyle, c.appearance);
        board.setForeColor(kForeColour);
        staticImage(kCaption);
        const std::size_t litAtOne = litAreas(box->image(), kLit).size();
        ASSERT_GT(litAtOne, 50u);

        const QImage shown = box->outerImage(c.ratio);
        // The board keeps its place and size on the screen.
        EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(box->outerWidth(), box->outerHeight()));
        const Lattice lattice = latticeOf(shown, kLit);
        EXPECT_TRUE(lattice.regular) << lattice.why;
        EXPECT_EQ(lattice.dots, litAtOne);
        // Dots grow with the screen, to within the pixel that whole steps cost.
        EXPECT_GT(lattice.pitch, 3 * c.ratio - 1);
        EXPECT_LE(lattice.pitch, 3 * c.ratio);
        EXPECT_LT(lattice.size, lattice.pitch);
    }
}

// The widget itself as the screen shows it; the test program also runs under
// scaled screens.
TEST_F(BoardFixture, ShowsARegularLatticeOnTheScreen)
{
    attach(240, 1, 1);
    board.setForeColor(kForeColour);
    staticImage(kCaption);
    const std::size_t litAtOne = litAreas(box->image(), kLit).size();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        ASSERT_EQ(box->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    const QImage shown = box->grab().toImage();
    EXPECT_EQ(shown.devicePixelRatio(), box->devicePixelRatioF());
    const Lattice lattice = latticeOf(shown, kLit);
    EXPECT_TRUE(lattice.regular) << "at ratio " << box->devicePixelRatioF() << ": " << lattice.why;
    EXPECT_EQ(lattice.dots, litAtOne);
}

TEST_F(BoardFixture, AScrollingMessageStaysOnTheLatticeAtOneAndAHalf)
{
    attach(240);
    board.setForeColor(kForeColour);
    board.setScrollAmount(0);
    board.setEffect(BoardEffect::Scroll);
    board.setCaption(QStringLiteral("88"));
    DisplayTimerHost& host = board.timerHost();
    for (int tick = 1; tick <= 30; ++tick) {
        host.scrollTick();
        if (tick % 5 != 0)
            continue;
        SCOPED_TRACE(tick);
        const std::size_t litAtOne = litAreas(box->image(), kLit).size();
        const Lattice lattice = latticeOf(box->outerImage(1.5), kLit);
        EXPECT_TRUE(lattice.regular) << lattice.why;
        EXPECT_EQ(lattice.dots, litAtOne);
    }
}

} // namespace
