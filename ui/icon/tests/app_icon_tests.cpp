#include "ui/icon/app_icon.h"

#include <QPixmap>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Share of the picture that is not transparent.
double coverage(const QImage& image)
{
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) > 128;
    return double(opaque) / (image.width() * image.height());
}

TEST(AppIcon, HoldsAPictureAtEverySizeWithATransparentCorner)
{
    const QIcon icon = appIcon();
    ASSERT_FALSE(icon.isNull());
    QList<QSize> expected;
    for (int size : kAppIconSizes)
        expected.append(QSize(size, size));
    EXPECT_EQ(icon.availableSizes(), expected);

    for (int size : kAppIconSizes) {
        const QImage image = icon.pixmap(size, size).toImage();
        ASSERT_EQ(image.size(), QSize(size, size)) << size;
        EXPECT_EQ(qAlpha(image.pixel(size - 1, 0)), 0) << size; // the icon is no square tile
        // Disc and quill fill most of the square at every size, the small
        // drawing included.
        EXPECT_GT(coverage(image), 0.45) << size;
        EXPECT_LT(coverage(image), 0.9) << size;
    }
}

// The icon draws each size only when asked; what it gives must still be the
// drawing at the size that covers the request, scaled down where needed.
TEST(AppIcon, GivesTheDrawingThatCoversEachRequest)
{
    const QIcon icon = appIcon();
    const struct {
        int requested;
        int drawn;
    } cases[] = {{16, 16}, {20, 22}, {40, 48}, {64, 64}, {256, 256}, {300, 256}};
    for (const auto& c : cases) {
        const int side = std::min(c.requested, c.drawn); // never scaled up
        const QImage expected = QPixmap::fromImage(drawAppIcon(c.drawn))
                                    .scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32);
        for (int round = 0; round < 2; ++round) { // the second time from what was kept, if anything
            const QImage image = icon.pixmap(c.requested, c.requested).toImage().convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(image, expected) << c.requested << " round " << round;
        }
        EXPECT_EQ(icon.actualSize(QSize(c.requested, c.requested)), QSize(side, side)) << c.requested;
    }
    EXPECT_TRUE(icon.availableSizes(QIcon::Disabled).isEmpty());
    EXPECT_FALSE(icon.pixmap(32, QIcon::Disabled).isNull());
}

TEST(AppIcon, SvgCarriesEveryLayerOfTheFullDrawing)
{
    const QString svg = appIconSvg();
    EXPECT_TRUE(svg.startsWith("<?xml")) << svg.left(40).toStdString();
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 256 256\""));
    EXPECT_EQ(svg.count("<path "), qsizetype(appIconLayers(true).size()));
    EXPECT_EQ(svg.count("<linearGradient"), svg.count("</linearGradient>"));
    // Every gradient a path uses is defined.
    const QRegularExpression use("url\\(#(fill\\d+)\\)");
    for (auto it = use.globalMatch(svg); it.hasNext();) {
        const QString id = it.next().captured(1);
        EXPECT_TRUE(svg.contains("id=\"" + id + "\"")) << id.toStdString();
    }
    EXPECT_FALSE(svg.contains("nan")) << "a number went astray";
    EXPECT_TRUE(svg.trimmed().endsWith("</svg>"));
}

} // namespace
