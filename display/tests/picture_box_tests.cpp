/*
 * Checks how PictureBox derives its inner image from the outer size and border settings, keeps
 * pixels across a resize, places the inner image inside the border in the outer image, and reports
 * mouse events. Every test configures the border before setOuterSize and then reads sizes or
 * pixels back.
 */
#include "display/colour.h"
#include "display/picture_box.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(PictureBox, InnerSizeIsOuterLessTheBorder)
{
    struct Case {
        int borderStyle, appearance, borderWidth;
    };
    // Border width comes from style and appearance: style 0 gives 0, style 1 flat gives 1, style 1
    // with appearance 1 gives 2. For example, a 100 x 29 box with width 2 has a 96 x 25 inner
    // image.
    for (const Case c : {Case{0, 0, 0}, Case{0, 1, 0}, Case{1, 0, 1}, Case{1, 1, 2}}) {
        PictureBox box;
        box.setBorderStyle(c.borderStyle);
        box.setAppearance(c.appearance);
        box.setOuterSize(100, 29);
        EXPECT_EQ(box.borderWidth(), c.borderWidth);
        EXPECT_EQ(box.innerWidth(), 100 - 2 * c.borderWidth);
        EXPECT_EQ(box.innerHeight(), 29 - 2 * c.borderWidth);
        EXPECT_EQ(box.image().size(), QSize(box.innerWidth(), box.innerHeight()));
        EXPECT_EQ(box.outerImage().size(), QSize(100, 29));
    }
}

TEST(PictureBox, ImageKeepsItsContentsWhenResizedAndClearsToBackColour)
{
    PictureBox box;
    box.setOuterSize(10, 10);
    // Colours are in blue-green-red order, so 0xFF0000 is blue, and rgbFromColour converts them to
    // QRgb.
    box.setBackColor(0xFF0000); // blue
    box.image().setPixel(2, 2, qRgb(1, 2, 3));
    // The resize keeps pixel (2, 2), and the newly exposed area (x 15) takes the back colour.
    // clear() then refills the whole image.
    box.setOuterSize(20, 5);
    EXPECT_EQ(box.image().pixel(2, 2), qRgb(1, 2, 3));
    EXPECT_EQ(box.image().pixel(15, 1), rgbFromColour(0xFF0000));
    box.clear();
    EXPECT_EQ(box.image().pixel(2, 2), rgbFromColour(0xFF0000));
}

TEST(PictureBox, OuterImagePlacesTheImageInsideTheBorder)
{
    PictureBox box;
    box.setBorderStyle(1);
    box.setAppearance(1);
    box.setOuterSize(20, 10);
    box.setBackColor(0x00FF00);
    const QImage outer = box.outerImage();
    // With a 2-pixel border, the inner image covers outer x 2-17 and y 2-7; (1, 1) and (18, 8)
    // fall on the border.
    EXPECT_EQ(outer.pixel(2, 2), rgbFromColour(0x00FF00));
    EXPECT_EQ(outer.pixel(17, 7), rgbFromColour(0x00FF00));
    EXPECT_NE(outer.pixel(1, 1), rgbFromColour(0x00FF00));
    EXPECT_NE(outer.pixel(18, 8), rgbFromColour(0x00FF00));
}

TEST(PictureBox, ReportsPressesAndDoubleClicksInInnerCoordinates)
{
    PictureBox box;
    box.setBorderStyle(1);
    box.setAppearance(0);
    box.setOuterSize(40, 20);
    box.show();
    QSignalSpy pressed(&box, &PictureBox::mousePressed);
    QSignalSpy doubled(&box, &PictureBox::doubleClicked);
    QTest::mousePress(&box, Qt::RightButton, {}, QPoint(5, 6));
    QTest::mouseDClick(&box, Qt::LeftButton, {}, QPoint(5, 6));
    // The double click can add further presses, so only the first reported press is checked.
    ASSERT_GE(pressed.count(), 1);
    EXPECT_EQ(pressed.front().at(0).value<Qt::MouseButton>(), Qt::RightButton);
    // The flat border is 1 pixel, so widget point (5, 6) is reported as inner point (4, 5).
    EXPECT_EQ(pressed.front().at(1).toPoint(), QPoint(4, 5));
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled.front().at(0).value<Qt::MouseButton>(), Qt::LeftButton);
}

} // namespace
