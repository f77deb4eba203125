// The master sheets are generated pixel by pixel; these pin the layout the
// displays cut their cells from.
#include "display/dot_font.h"
#include "display/dot_sheet.h"
#include "display/lcd_sheet.h"
#include "testsupport/table_row.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

namespace {

// The three tones of the master sheets: black is background and frame, white is a lit pixel, and
// grey is an unlit mark (unlit segments, or grid dots).
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kGrey = qRgb(192, 192, 192);

QRgb pixel(const QImage& image, int x, int y)
{
    // Keeps the colour bits and forces the alpha byte to opaque, so every read compares equal to a
    // qRgb value whatever alpha the sheet's format reports.
    return (image.pixel(x, y) & 0xFFFFFF) | 0xFF000000;
}

int countPixels(const QImage& image, QRect area, QRgb colour)
{
    int count = 0;
    // QRect's bottom() and right() are inclusive (x + w - 1), so the loops visit exactly w * h
    // pixels; for example, QRect(154, 0, 14, 25) visits 350.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += pixel(image, x, y) == colour;
    return count;
}

TEST(LcdMasterSheet, SizeAndEveryPixelIsOneOfThreeTones)
{
    const QImage& sheet = lcdMasterSheet();
    // 226 columns are 14 wide cells of 14 pixels (196) plus 6 narrow cells of 5; 50 rows are two
    // bands of 25, the upper band with unlit marks and the lower band without.
    ASSERT_EQ(sheet.size(), QSize(226, 50));
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            const QRgb p = pixel(sheet, x, y);
            ASSERT_TRUE(p == kBlack || p == kWhite || p == kGrey) << x << "," << y;
        }
}

TEST(LcdMasterSheet, WideCellsKeepTheirFrameBlackAndEightLightsEverySegment)
{
    const QImage& sheet = lcdMasterSheet();
    // Each of the 14 wide cells has a black frame (rows 0 and 24, columns 0 and 13) in both bands.
    for (int i = 0; i < 14; ++i)
        for (int band : {0, 25}) {
            const int left = 14 * i;
            for (int x = 0; x < 14; ++x) {
                EXPECT_EQ(pixel(sheet, left + x, band), kBlack);
                EXPECT_EQ(pixel(sheet, left + x, band + 24), kBlack);
            }
            for (int y = 0; y < 25; ++y) {
                EXPECT_EQ(pixel(sheet, left, band + y), kBlack);
                EXPECT_EQ(pixel(sheet, left + 13, band + y), kBlack);
            }
        }
    // Segment areas: the middles of a (row 1), g (row 12), d (row 23) and of
    // the four verticals (columns 1 and 12, rows 6 and 17).
    const std::vector<QPoint> segmentPoints = {{6, 1}, {6, 12}, {6, 23}, {1, 6}, {12, 6}, {1, 17}, {12, 17}};
    // Cell 8 holds digit 8, which lights every segment, so all seven probe points are white in
    // both bands.
    for (QPoint p : segmentPoints) {
        EXPECT_EQ(pixel(sheet, 14 * 8 + p.x(), p.y()), kWhite);
        EXPECT_EQ(pixel(sheet, 14 * 8 + p.x(), 25 + p.y()), kWhite);
    }
    // Horizontal segments stay within columns 2-11, verticals within 1-3/10-12.
    for (int y = 0; y < 25; ++y) {
        // Column 1 of the 8 is lit only along the two left verticals, rows 2-11 and 13-22. Row 12
        // is where segment g crosses, but g starts at column 2.
        EXPECT_EQ(pixel(sheet, 14 * 8 + 1, y) == kWhite, (y >= 2 && y <= 11) || (y >= 13 && y <= 22)) << y;
    }
    for (int x = 0; x < 14; ++x)
        EXPECT_EQ(pixel(sheet, 14 * 8 + x, 1) == kWhite, x >= 2 && x <= 11) << x;
}

TEST(LcdMasterSheet, UnlitSegmentsAreACheckerboardOnlyInTheTopBand)
{
    const QImage& sheet = lcdMasterSheet();
    // Digit 1 lights b and c only; its top segment a is unlit.
    const int left = 14 * 1;
    EXPECT_EQ(pixel(sheet, left + 12, 6), kWhite);
    int grey = 0;
    for (int x = 2; x <= 11; ++x) {
        const QRgb p = pixel(sheet, left + x, 1);
        // Only the odd columns 3, 5, 7, 9 and 11 of unlit segment a are grey, which gives the five
        // grey pixels counted below. The same segment in the lower band (row 26) is plain black.
        EXPECT_EQ(p, (x + 1) % 2 == 0 ? kGrey : kBlack) << x;
        grey += p == kGrey;
        EXPECT_EQ(pixel(sheet, left + x, 26), kBlack);
    }
    EXPECT_EQ(grey, 5);
    // The blank cell has no lit pixel in either band and nothing in the lower.
    EXPECT_EQ(countPixels(sheet, QRect(14 * 11, 0, 14, 25), kWhite), 0);
    EXPECT_GT(countPixels(sheet, QRect(14 * 11, 0, 14, 25), kGrey), 0);
    // Cell 11 is the blank: its lower band is black in all 350 pixels, frame included.
    EXPECT_EQ(countPixels(sheet, QRect(14 * 11, 25, 14, 25), kBlack), 14 * 25);
}

TEST(LcdMasterSheet, NarrowCellsHoldPointColonAndComma)
{
    const QImage& sheet = lcdMasterSheet();
    using Runs = std::vector<std::array<int, 3>>; // row, first column, last column
    // cell is a narrow-cell index j. Each run is inclusive from its first to its last column.
    struct Case {
        int cell;
        Runs lit;
    };
    const Case cases[] = {
        {0, {{21, 1, 3}, {22, 1, 3}, {23, 1, 3}}},
        {2, {{7, 1, 3}, {8, 1, 3}, {9, 1, 3}, {17, 1, 3}, {18, 1, 3}, {19, 1, 3}}},
        {4, {{2, 1, 3}, {3, 1, 3}, {4, 1, 2}, {5, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tableRow(cases, c));
        // Keyed as (column, row) to match the lookup in the comparison loop.
        std::set<std::pair<int, int>> expected;
        for (const auto& run : c.lit)
            for (int x = run[1]; x <= run[2]; ++x)
                expected.insert({x, run[0]});
        // Narrow cell j starts at 196 + 5j, just past the wide cells. Its lit pixels must match
        // the runs exactly in both bands.
        const int left = 196 + 5 * c.cell;
        for (int band : {0, 25})
            for (int y = 0; y < 25; ++y)
                for (int x = 0; x < 5; ++x)
                    EXPECT_EQ(pixel(sheet, left + x, band + y) == kWhite, expected.count({x, y}) == 1)
                        << "cell " << c.cell << " at " << x << "," << band + y;
        // The unlit twin: grey marks above, all black below.
        const QRect twin(left + 5, 0, 5, 25);
        // The twin is narrow cell j + 1, so cells 1, 3 and 5 are the unlit forms of cells 0, 2 and
        // 4.
        EXPECT_EQ(countPixels(sheet, twin, kWhite), 0);
        EXPECT_GT(countPixels(sheet, twin, kGrey), 0);
        EXPECT_EQ(countPixels(sheet, twin.translated(0, 25), kBlack), 5 * 25);
    }
}

TEST(DotMasterSheet, CellOriginsFollowCodeOrder)
{
    EXPECT_EQ(dotCellOrigin(' '), QPoint(0, 0));
    // Cells are 18 x 27 pixels, 19 per row, in code order from 32. 'A' is index 33, which gives
    // column 14 and row 1, so its origin is (252, 27).
    EXPECT_EQ(dotCellOrigin('A'), QPoint(18 * ((65 - 32) % 19), 27 * ((65 - 32) / 19)));
    // '~' is index 94, which gives column 18 and row 4, so its origin is (324, 108): the last
    // cell.
    EXPECT_EQ(dotCellOrigin('~'), QPoint(18 * 18, 27 * 4));
    // Codes below 32 or above 126 fall back to the space cell's origin.
    EXPECT_EQ(dotCellOrigin(0x1F), QPoint(0, 0));
    EXPECT_EQ(dotCellOrigin(0xE9), QPoint(0, 0));
}

TEST(DotMasterSheet, DotsSitOnTheThreePixelPitchAndGlyphsStayInsideTheirMargins)
{
    for (bool grid : {true, false}) {
        const QImage& sheet = dotMasterSheet(grid);
        // 345 = 19 * 18 + 3 leaves a right strip at columns 342-344, and 136 = 5 * 27 + 1 leaves a
        // final row 135 below the cells.
        ASSERT_EQ(sheet.size(), QSize(345, 136));
        for (int x = 0; x < 345; ++x)
            ASSERT_EQ(pixel(sheet, x, 135), kBlack);
        for (int code = 32; code <= 126; ++code) {
            const QPoint o = dotCellOrigin(code);
            int lit = 0;
            for (int y = 0; y < 27; ++y)
                for (int x = 0; x < 18; ++x) {
                    const QRgb p = pixel(sheet, o.x() + x, o.y() + y);
                    // Each dot sits on a 3 x 3 pitch (dot column k, dot row j). Its 2 x 2 lit area
                    // is x % 3 in {0, 1} and y % 3 in {1, 2}; for example, pixel (4, 5) belongs to
                    // dot (1, 1). The spacer column and row around it must stay black.
                    const int k = x / 3, j = y / 3;
                    const bool dotPixel = x % 3 != 2 && y % 3 != 0;
                    if (!dotPixel) {
                        ASSERT_EQ(p, kBlack) << code << " " << x << "," << y;
                        continue;
                    }
                    if (p == kWhite) {
                        ++lit;
                        // Lit dots stay within dot columns 1-5 and rows 1-7, leaving column 0 and
                        // rows 0 and 8 as margin.
                        ASSERT_TRUE(k >= 1 && k <= 5 && j >= 1 && j <= 7) << code << " " << k << "," << j;
                    }
                }
            ASSERT_EQ(lit % 4, 0) << code; // whole 2 x 2 dots
            if (code != ' ') {
                // Every printable code except space must light at least one dot.
                EXPECT_GT(lit, 0) << code;
            }
        }
    }
}

TEST(DotMasterSheet, GridMarksOnlyInTheGridSheetAndOnTheRightStrip)
{
    const QImage& grid = dotMasterSheet(true);
    const QImage& plain = dotMasterSheet(false);
    // Unlit dot (0, 0) of the space cell, and of the right strip of each row.
    for (int row = 0; row < 5; ++row) {
        // x 0 is dot (0, 0) of the first cell in the row; x 342 is the same position in the right
        // strip. A grid mark is the two grey pixels on one diagonal of the 2 x 2 dot, with the
        // other diagonal black.
        for (int x : {0, 342}) {
            const int y = 27 * row;
            EXPECT_EQ(pixel(grid, x, y + 1), kGrey);
            EXPECT_EQ(pixel(grid, x + 1, y + 2), kGrey);
            EXPECT_EQ(pixel(grid, x + 1, y + 1), kBlack);
            EXPECT_EQ(pixel(grid, x, y + 2), kBlack);
            EXPECT_EQ(pixel(plain, x, y + 1), kBlack);
            EXPECT_EQ(pixel(plain, x + 1, y + 2), kBlack);
        }
        // The strip's last column, 344, never carries a mark.
        EXPECT_EQ(pixel(grid, 344, 27 * row + 1), kBlack);
    }
    // Lit dots are the same in both sheets.
    for (int y = 0; y < 136; ++y)
        for (int x = 0; x < 345; ++x)
            ASSERT_EQ(pixel(grid, x, y) == kWhite, pixel(plain, x, y) == kWhite);
}

TEST(DotFont, EveryGlyphIsDistinctAndFiveDotsWide)
{
    // Rows are compared as whole glyphs through std::set ordering. insert().second is false when
    // an identical glyph has already been seen.
    std::set<DotGlyph> seen;
    // Starts at 33 because the space glyph has no dots to compare.
    for (int code = 33; code <= 126; ++code) {
        const DotGlyph& glyph = dotFontGlyph(code);
        for (uint8_t row : glyph)
            EXPECT_EQ(row & ~0x1F, 0) << code;
        EXPECT_TRUE(seen.insert(glyph).second) << "duplicate glyph for code " << code;
    }
}

TEST(DotFont, SmallCapitalsFillTheLowerCaseRowsAndDiffer)
{
    std::set<DotGlyph> seen;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const DotGlyph& glyph = dotFontSmallCapital(letter);
        // Small capitals leave rows 0 and 1 empty and must reach both row 2 and row 6.
        EXPECT_EQ(glyph[0] | glyph[1], 0) << letter;
        EXPECT_NE(glyph[2], 0) << letter;
        EXPECT_NE(glyph[6], 0) << letter;
        for (uint8_t row : glyph)
            EXPECT_EQ(row & ~0x1F, 0) << letter;
        EXPECT_TRUE(seen.insert(glyph).second) << "duplicate small capital " << letter;
    }
}

} // namespace
