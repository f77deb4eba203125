/*
 * Tests SegmentLcd, which draws a caption into a PictureBox container by copying cells from its
 * coloured digit sheet: wide cells of 14 pixels at 14i and narrow cells of 5 at 196 + 5j, with
 * unlit segments in the upper band and without them in the lower. The fixture captures notices
 * through the notifier instead of message boxes. showsCell compares container pixels with sheet
 * pixels one to one, so it holds only for unscaled digits. Cases cover alignment, auto-size,
 * blinking, colour changes and misuse.
 */
#include "display/colour.h"
#include "display/lcd_sheet.h"
#include "display/segment_lcd.h"
#include "testsupport/table_row.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct Notice {
    NoticeIcon icon;
    QString text;
};

struct SegmentLcdFixture : ::testing::Test {
    PictureBox box;
    SegmentLcd lcd;
    std::vector<Notice> notices;

    SegmentLcdFixture()
    {
        // Each notice is recorded so a test can check its icon and text.
        lcd.setNotifier([this](NoticeIcon icon, const QString& text) { notices.push_back({icon, text}); });
    }

    void attach(int width, int height, int borderStyle = 0, int appearance = 0)
    {
        box.setBorderStyle(borderStyle);
        box.setAppearance(appearance);
        box.setOuterSize(width, height);
        lcd.setContainer(&box);
    }

    // Whether the container shows the sheet cell at sheetX (band of the
    // current setting) at container x, unscaled.
    bool showsCell(int x, int sheetX, int width, int band = 25) const
    {
        const QImage& image = box.image();
        for (int y = 0; y < 25; ++y)
            for (int i = 0; i < width; ++i)
                if (image.pixel(x + i, y) != lcd.digitSheet().pixel(sheetX + i, band + y))
                    return false;
        return true;
    }

    bool columnIsBackground(int x) const
    {
        for (int y = 0; y < box.image().height(); ++y)
            if (box.image().pixel(x, y) != rgbFromColour(lcd.backColor()))
                return false;
        return true;
    }
};

// Sheet x of wide cell i, each 14 pixels.
constexpr int wide(int i)
{
    return 14 * i;
}
// Sheet x of narrow cell j, after the 196 pixels of wide cells.
constexpr int narrow(int j)
{
    return 196 + 5 * j;
}

TEST_F(SegmentLcdFixture, RightAlignedCaptionIsDrawnFromTheRightEdgeBackwards)
{
    attach(100, 25);
    lcd.setCaption("12:34");
    // "12:34" measures 4 * 14 + 5 = 61 pixels. Drawn right-aligned, the 4 covers x 85-98 and the
    // cells run back to x 38, leaving columns 37 and 99 as background.
    EXPECT_TRUE(showsCell(85, wide(4), 14));
    EXPECT_TRUE(showsCell(71, wide(3), 14));
    EXPECT_TRUE(showsCell(66, narrow(LcdColonLit), 5));
    EXPECT_TRUE(showsCell(52, wide(2), 14));
    EXPECT_TRUE(showsCell(38, wide(1), 14));
    EXPECT_TRUE(columnIsBackground(99));
    EXPECT_TRUE(columnIsBackground(37));
}

TEST_F(SegmentLcdFixture, AlignmentPlacesCellsAndSkipsUnknownCharacters)
{
    struct Case {
        const char* caption;
        int16_t alignment;
        std::vector<std::pair<int, int>> cells; // container x, sheet x (all wide)
    };
    // Alignment 2 centres: "A1" measures 28, so it starts at (100 - 28) / 2 = 36. Characters with
    // no cell, such as 'x', are neither drawn nor measured.
    const Case cases[] = {
        {"A1", 2, {{36, wide(LcdLetterA)}, {50, wide(1)}}}, // measures 28
        {"xA1x", 2, {{36, wide(LcdLetterA)}, {50, wide(1)}}},
        {"A1", 0, {{0, wide(LcdLetterA)}, {14, wide(1)}}},
        {"p-", 0, {{0, wide(LcdLetterP)}, {14, wide(LcdMinus)}}},
        {"9x", 1, {{85, wide(9)}}},
        {"9x", 7, {{85, wide(9)}}}, // out of range: right alignment stays
    };
    attach(100, 25);
    for (const Case& c : cases) {
        lcd.setAlignment(c.alignment);
        lcd.setCaption(c.caption);
        for (auto [x, sheetX] : c.cells)
            EXPECT_TRUE(showsCell(x, sheetX, 14)) << c.caption << " at " << x;
    }
}

TEST_F(SegmentLcdFixture, AutoSizeFitsContainerOrDigits)
{
    struct Case {
        int16_t autoSize;
        int borderStyle, appearance, heightBefore, heightAfter;
        int digitHeight, wide, narrow;
    };
    // autoSize 0 resizes the container to hold 25-pixel digits plus the border (25, 27 or 29).
    // autoSize 1 scales the digits to the inner height: 21 gives cells 12 and 4, and 38 (40 less a
    // 1-pixel border) gives 21 and 8. autoSize 2 leaves both sizes alone.
    const Case cases[] = {
        {0, 0, 0, 40, 25, 25, 14, 5}, {0, 1, 0, 40, 27, 25, 14, 5}, {0, 1, 1, 40, 29, 25, 14, 5},
        {1, 1, 1, 29, 29, 25, 14, 5}, {1, 0, 0, 21, 21, 21, 12, 4}, {1, 1, 0, 40, 40, 38, 21, 8},
        {2, 0, 0, 40, 40, 25, 14, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tableRow(cases, c));
        PictureBox container;
        container.setBorderStyle(c.borderStyle);
        container.setAppearance(c.appearance);
        container.setOuterSize(120, c.heightBefore);
        SegmentLcd display;
        display.setContainer(&container);
        display.setAutoSize(c.autoSize);
        display.setCaption("0");
        EXPECT_EQ(container.outerHeight(), c.heightAfter) << c.autoSize << " " << c.heightBefore;
        EXPECT_EQ(display.digitHeight(), c.digitHeight) << c.autoSize << " " << c.heightBefore;
        EXPECT_EQ(display.wideCellWidth(), c.wide);
        EXPECT_EQ(display.narrowCellWidth(), c.narrow);
    }
}

TEST_F(SegmentLcdFixture, ScaledDigitsFollowTheContainerHeight)
{
    attach(100, 25);
    lcd.setAutoSize(1);
    lcd.setCaption("8");
    EXPECT_EQ(lcd.digitHeight(), 25);
    // The new height takes effect only when the caption is set again.
    box.setOuterHeight(50);
    lcd.setCaption("8");
    EXPECT_EQ(lcd.digitHeight(), 50);
    // Height 50 gives a wide cell of 28, so the right-aligned 8 covers x 71-98.
    EXPECT_EQ(lcd.wideCellWidth(), 28);
    // The scaled 8 fills its cell: lit pixels near the bottom right of x 71-98.
    EXPECT_EQ(box.image().pixel(95, 40), rgbFromColour(lcd.foreColor()));
}

TEST_F(SegmentLcdFixture, BlinkingColonAndFlashingDigitsAlternateAtEachSet)
{
    attach(100, 25);
    lcd.setBlinkColon(true);
    // Each setCaption toggles the colon while blinking, starting unlit. The colon cell sits at x
    // 80, left of the 2 at 85.
    const int colonExpected[] = {LcdColonUnlit, LcdColonLit, LcdColonUnlit};
    for (int cell : colonExpected) {
        lcd.setCaption("1:2");
        EXPECT_TRUE(showsCell(80, narrow(cell), 5)) << cell;
    }
    lcd.setBlinkColon(false);
    // Turning blinking off leaves the colon lit.
    EXPECT_TRUE(lcd.colonLit());

    lcd.setFlashDigits(true);
    // Flashing digits also toggle at each set, starting unlit: digits show the blank cell and the
    // colon its unlit form. The next set is lit, and the third is unlit again.
    lcd.setCaption("1:2"); // all unlit
    EXPECT_FALSE(lcd.digitsLit());
    EXPECT_TRUE(showsCell(85, wide(LcdBlank), 14));
    EXPECT_TRUE(showsCell(80, narrow(LcdColonUnlit), 5));
    EXPECT_TRUE(showsCell(66, wide(LcdBlank), 14));
    lcd.setCaption("1.2");
    EXPECT_TRUE(showsCell(85, wide(2), 14));
    EXPECT_TRUE(showsCell(80, narrow(LcdPointLit), 5));
    lcd.setCaption("1,2");
    EXPECT_TRUE(showsCell(80, narrow(LcdCommaUnlit), 5));
    lcd.setFlashDigits(false);
    EXPECT_TRUE(lcd.digitsLit());
}

TEST_F(SegmentLcdFixture, ClsBlanksButKeepsTheCaptionForRedisplay)
{
    attach(100, 25);
    lcd.setCaption("12:34");
    // clearScreen blanks the container but keeps the caption, so redisplay can draw it again.
    lcd.clearScreen();
    EXPECT_EQ(lcd.caption(), "12:34");
    EXPECT_TRUE(columnIsBackground(90));
    lcd.redisplay();
    EXPECT_TRUE(showsCell(85, wide(4), 14));
}

TEST_F(SegmentLcdFixture, NewColoursRebuildTheSheetAndLeaveTheDisplayBlank)
{
    attach(100, 25);
    lcd.setCaption("88");
    // Each colour change rebuilds the sheet and blanks the container until redisplay.
    lcd.setBackColor(0x400000);
    lcd.setForeColor(0x00FF00);
    EXPECT_TRUE(columnIsBackground(90));
    EXPECT_EQ(box.image().pixel(0, 0), rgbFromColour(0x400000));
    // Lit pixels take ForeColor, background BackColor, unlit marks the mix.
    EXPECT_EQ(lcd.digitSheet().pixel(wide(8) + 6, 1), rgbFromColour(0x00FF00));
    EXPECT_EQ(lcd.digitSheet().pixel(wide(8), 0), rgbFromColour(0x400000));
    // Column 3, row 1 of digit 1 is a grey mark of unlit segment a. It takes back AND 0x3F3F3F OR
    // fore AND 0xC0C0C0.
    EXPECT_EQ(lcd.digitSheet().pixel(wide(1) + 3, 1), rgbFromColour((0x400000 & 0x3F3F3F) | (0x00FF00 & 0xC0C0C0)));
    lcd.redisplay();
    EXPECT_TRUE(showsCell(85, wide(8), 14));
}

TEST_F(SegmentLcdFixture, UnlitSegmentsComeFromTheUpperBand)
{
    attach(100, 25);
    lcd.setCaption("1");
    lcd.setShowUnlitSegments(true);
    // Band 0 is the upper band, the one with unlit segments.
    EXPECT_TRUE(showsCell(85, wide(1), 14, 0));
    lcd.setShowUnlitSegments(false);
    EXPECT_TRUE(showsCell(85, wide(1), 14, 25));
}

TEST_F(SegmentLcdFixture, MisuseIsReportedInMessageBoxes)
{
    // Without a container the call only raises a Warning notice, and the caption stays empty.
    lcd.setCaption("00:00");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].icon, NoticeIcon::Warning);
    EXPECT_EQ(notices[0].text, "The Container property has not been set!");
    EXPECT_EQ(lcd.caption(), "");

    attach(100, 25);
    QLabel label;
    // A container that is not a PictureBox raises an Error notice and the previous container is
    // kept.
    lcd.setContainer(&label);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].icon, NoticeIcon::Error);
    EXPECT_EQ(notices[1].text, "LCD container is not a PictureBox!");
    EXPECT_EQ(lcd.container(), &box);
}

TEST_F(SegmentLcdFixture, SelectForeColorAppliesTheChosenColourAndRedraws)
{
    attach(100, 25);
    lcd.setCaption("8");
    QColor offered;
    lcd.setColourPicker([&](QWidget*, const QColor& initial) {
        offered = initial;
        return QColor(0, 255, 0);
    });
    // The picker is offered the current fore colour, red here. Its answer becomes the fore colour,
    // 0x00FF00 in blue-green-red order, and the display is redrawn at once.
    lcd.selectForeColor();
    EXPECT_EQ(offered, QColor(255, 0, 0));
    EXPECT_EQ(lcd.foreColor(), 0x00FF00);
    EXPECT_TRUE(showsCell(85, wide(8), 14));
    EXPECT_EQ(box.image().pixel(85 + 6, 1), qRgb(0, 255, 0));
}

// On a scaled screen the digits are drawn again at device pixels: the screen
// shows what a box that many pixels large shows at 1:1, not the small image
// enlarged.
TEST(SegmentLcdOnAScaledScreen, ShowsTheDigitsDrawnAtDevicePixels)
{
    // Renders the box's outer image at the given device ratio, then resets the ratio so the two
    // images are compared on pixels and size alone.
    auto shownBy = [](QSize size, qreal ratio, int16_t alignment) {
        PictureBox box;
        box.setOuterSize(size.width(), size.height());
        SegmentLcd lcd;
        lcd.setContainer(&box);
        lcd.setAutoSize(1);
        lcd.setShowUnlitSegments(true);
        lcd.setAlignment(alignment);
        lcd.setCaption("-4:08");
        QImage shown = box.outerImage(ratio);
        shown.setDevicePixelRatio(1);
        return shown;
    };
    for (const qreal ratio : {1.25, 1.5, 2.0})
        for (const int16_t alignment : {0, 1, 2}) {
            SCOPED_TRACE(ratio);
            SCOPED_TRACE(alignment);
            const QImage scaled = shownBy({60, 24}, ratio, alignment);
            // QSize times a ratio gives the device size: 75 x 30, 90 x 36 or 120 x 48.
            const QImage large = shownBy(QSize(60, 24) * ratio, 1, alignment);
            EXPECT_EQ(scaled.size(), large.size());
            EXPECT_TRUE(scaled == large);
        }
}

} // namespace
