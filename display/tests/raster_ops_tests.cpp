#include "display/colour.h"
#include "display/raster_ops.h"

#include <gtest/gtest.h>

namespace {

// An image whose every pixel says where it is, so moved blocks can be traced.
QImage numbered(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x, y, 7));
    return image;
}

TEST(Colour, BlueGreenRedOrderMapsToRgb)
{
    EXPECT_EQ(rgbFromColour(0x808000), qRgb(0, 128, 128)); // teal
    EXPECT_EQ(rgbFromColour(0xFFFF00), qRgb(0, 255, 255)); // cyan
    EXPECT_EQ(rgbFromColour(0xFF), qRgb(255, 0, 0));
    EXPECT_EQ(colourFromRgb(qRgb(0, 128, 128)), 0x808000);
    EXPECT_EQ(colourFromRgb(rgbFromColour(16744576)), 16744576);
}

// The same three tones give the same sheet whether the master holds them
// as colour pixels or as grey bytes.
TEST(ColourSheet, AppliesTheRasterRulePerChannel)
{
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_Grayscale8}) {
        QImage master(3, 1, format);
        master.setPixel(0, 0, qRgb(0, 0, 0));
        master.setPixel(1, 0, qRgb(255, 255, 255));
        master.setPixel(2, 0, qRgb(192, 192, 192));
        const int32_t fore = 0x4080FF; // r ff, g 80, b 40
        const int32_t back = 0x30A010; // r 10, g a0, b 30
        const QImage sheet = colourSheet(master, fore, back);
        EXPECT_EQ(sheet.format(), QImage::Format_RGB32) << format;
        EXPECT_EQ(sheet.pixel(0, 0), rgbFromColour(back)) << format;
        EXPECT_EQ(sheet.pixel(1, 0), rgbFromColour(fore)) << format;
        // (back AND 63) OR (fore AND 192)
        EXPECT_EQ(sheet.pixel(2, 0),
                  qRgb((0x10 & 63) | (0xFF & 192), (0xA0 & 63) | (0x80 & 192), (0x30 & 63) | (0x40 & 192)))
            << format;
    }
}

TEST(Blit, ClipsAtEveryEdgeAndLeavesTheRestAlone)
{
    const QImage src = numbered(10, 10);
    struct Case {
        int dx, dy, w, h, sx, sy;
        QPoint probe; // destination pixel
        bool written; // whether it received a source pixel
        QPoint from;  // which one
    };
    const Case cases[] = {
        {-3, 0, 5, 1, 0, 0, {0, 0}, true, {3, 0}}, // destination left of the image
        {0, 0, 5, 1, -2, 0, {0, 0}, false, {}},    // source left of its image
        {0, 0, 5, 1, -2, 0, {2, 0}, true, {0, 0}}, {8, 0, 5, 1, 0, 0, {9, 0}, true, {1, 0}}, // cut at the right
        {0, 0, 5, 1, 8, 0, {2, 0}, false, {}},                                               // source runs out
        {0, 0, -4, 1, 0, 0, {0, 0}, false, {}},   // negative width copies nothing
        {0, 8, 1, 5, 0, 0, {0, 9}, true, {0, 1}}, // cut at the bottom
    };
    for (const Case& c : cases) {
        QImage dst(10, 10, QImage::Format_RGB32);
        dst.fill(qRgb(200, 200, 200));
        blit(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy);
        const QRgb expected = c.written ? src.pixel(c.from) : qRgb(200, 200, 200);
        EXPECT_EQ(dst.pixel(c.probe), expected) << c.dx << " " << c.sx << " " << c.probe.x();
    }
}

TEST(Blit, MovesOverlappingBlocksWithinOneImageAsAWhole)
{
    struct Case {
        int dx, dy, sx, sy;
    };
    for (const Case c : {Case{0, 0, 3, 0}, Case{3, 0, 0, 0}, Case{0, 0, 0, 3}, Case{0, 3, 0, 0}, Case{6, 3, 0, 0}}) {
        QImage image = numbered(12, 12);
        const QImage before = image;
        blit(image, c.dx, c.dy, 6, 6, image, c.sx, c.sy);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                ASSERT_EQ(image.pixel(c.dx + x, c.dy + y), before.pixel(c.sx + x, c.sy + y))
                    << c.dx << "," << c.dy << " <- " << c.sx << "," << c.sy;
    }
}

TEST(StretchBlit, SameSizeIsExactAndScalingFillsTheDestination)
{
    const QImage src = numbered(20, 20);
    QImage dst(40, 40, QImage::Format_RGB32);
    dst.fill(Qt::black);
    stretchBlit(dst, 1, 1, 5, 5, src, 10, 10, 5, 5);
    EXPECT_EQ(dst.pixel(1, 1), src.pixel(10, 10));
    EXPECT_EQ(dst.pixel(5, 5), src.pixel(14, 14));
    EXPECT_EQ(dst.pixel(6, 6), qRgb(0, 0, 0));
    stretchBlit(dst, 20, 0, 10, 10, src, 0, 0, 5, 5);
    EXPECT_EQ(dst.pixel(19, 0), qRgb(0, 0, 0));
    EXPECT_EQ(dst.pixel(30, 0), qRgb(0, 0, 0));
    EXPECT_NE(dst.pixel(29, 9), qRgb(0, 0, 0));
}

} // namespace
