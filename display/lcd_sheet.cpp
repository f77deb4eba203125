#include "display/lcd_sheet.h"

#include <array>
#include <cstdint>
#include <utility>

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kLit = qRgb(255, 255, 255);
const QRgb kUnlit = qRgb(192, 192, 192);

// Segment bits: a top, b upper right, c lower right, d bottom, e lower left,
// f upper left, g middle.
enum : uint8_t { SegA = 1, SegB = 2, SegC = 4, SegD = 8, SegE = 16, SegF = 32, SegG = 64 };

constexpr std::array<uint8_t, 14> kWideSegments = {
    SegA | SegB | SegC | SegD | SegE | SegF,        // 0
    SegB | SegC,                                    // 1
    SegA | SegB | SegD | SegE | SegG,               // 2
    SegA | SegB | SegC | SegD | SegG,               // 3
    SegB | SegC | SegF | SegG,                      // 4
    SegA | SegC | SegD | SegF | SegG,               // 5
    SegA | SegC | SegD | SegE | SegF | SegG,        // 6
    SegA | SegB | SegC,                             // 7
    SegA | SegB | SegC | SegD | SegE | SegF | SegG, // 8
    SegA | SegB | SegC | SegD | SegF | SegG,        // 9
    SegG,                                           // minus
    0,                                              // blank
    SegA | SegB | SegC | SegE | SegF | SegG,        // A
    SegA | SegB | SegE | SegF | SegG,               // P
};

// Whether cell pixel (x, y) belongs to a segment. Segments are 3 pixels thick
// and bevelled: each row (or column) away from the cell edge is one pixel
// shorter at both ends, so neighbouring segments meet only at a corner.
bool inSegment(uint8_t segment, int x, int y)
{
    auto horizontal = [&](int centreRow, bool taperDown, bool taperUp) {
        // Rows of a top or bottom segment narrow towards the cell's inside;
        // the middle segment narrows both ways from its centre row.
        int depth = 0;
        if (taperDown)
            depth = y - (centreRow - 1);
        else if (taperUp)
            depth = (centreRow + 1) - y;
        else
            depth = y > centreRow ? y - centreRow : centreRow - y;
        if (depth < 0 || depth > 2)
            return false;
        return x >= 2 + depth && x <= 11 - depth;
    };
    auto vertical = [&](int edgeColumn, bool fromLeft, int top, int bottom) {
        const int depth = fromLeft ? x - edgeColumn : edgeColumn - x;
        if (depth < 0 || depth > 2)
            return false;
        return y >= top + depth && y <= bottom - depth;
    };
    switch (segment) {
    case SegA:
        return horizontal(2, true, false);
    case SegD:
        return horizontal(22, false, true);
    case SegG:
        return horizontal(12, false, false);
    case SegF:
        return vertical(1, true, 2, 11);
    case SegE:
        return vertical(1, true, 13, 22);
    case SegB:
        return vertical(12, false, 2, 11);
    case SegC:
        return vertical(12, false, 13, 22);
    }
    return false;
}

bool checker(int x, int y)
{
    return (x + y) % 2 == 0;
}

void drawWideCell(QImage& sheet, int index)
{
    const int left = index * kLcdWideWidth;
    for (int bit = 0; bit < 7; ++bit) {
        const uint8_t segment = uint8_t(1u << bit);
        const bool lit = (kWideSegments[std::size_t(index)] & segment) != 0;
        for (int y = 0; y < kLcdBandHeight; ++y)
            for (int x = 0; x < kLcdWideWidth; ++x) {
                if (!inSegment(segment, x, y))
                    continue;
                if (lit) {
                    sheet.setPixel(left + x, y, kLit);
                    sheet.setPixel(left + x, kLcdBandHeight + y, kLit);
                } else if (checker(x, y)) {
                    sheet.setPixel(left + x, y, kUnlit);
                }
            }
    }
}

// A narrow glyph as runs of (row, first column, last column).
using Run = std::array<int, 3>;

void drawNarrowShape(QImage& sheet, int index, bool lit, std::initializer_list<Run> runs)
{
    const int left = kLcdNarrowLeft + index * kLcdNarrowWidth;
    for (const Run& run : runs)
        for (int x = run[1]; x <= run[2]; ++x) {
            const int y = run[0];
            if (lit) {
                sheet.setPixel(left + x, y, kLit);
                sheet.setPixel(left + x, kLcdBandHeight + y, kLit);
            } else if (checker(x, y)) {
                sheet.setPixel(left + x, y, kUnlit);
            }
        }
}

void drawNarrowCells(QImage& sheet)
{
    const std::initializer_list<Run> point = {{21, 1, 3}, {22, 1, 3}, {23, 1, 3}};
    const std::initializer_list<Run> colon = {{7, 1, 3}, {8, 1, 3}, {9, 1, 3}, {17, 1, 3}, {18, 1, 3}, {19, 1, 3}};
    const std::initializer_list<Run> comma = {{2, 1, 3}, {3, 1, 3}, {4, 1, 2}, {5, 1, 1}};
    drawNarrowShape(sheet, LcdPointLit, true, point);
    drawNarrowShape(sheet, LcdPointUnlit, false, point);
    drawNarrowShape(sheet, LcdColonLit, true, colon);
    drawNarrowShape(sheet, LcdColonUnlit, false, colon);
    drawNarrowShape(sheet, LcdCommaLit, true, comma);
    drawNarrowShape(sheet, LcdCommaUnlit, false, comma);
}

QImage buildLcdMasterSheet()
{
    QImage sheet(kLcdSheetWidth, kLcdSheetHeight, QImage::Format_Grayscale8);
    sheet.fill(kBlack);
    for (int i = 0; i < int(kWideSegments.size()); ++i)
        drawWideCell(sheet, i);
    drawNarrowCells(sheet);
    return sheet;
}

} // namespace

const QImage& lcdMasterSheet()
{
    static const QImage kSheet = buildLcdMasterSheet();
    return kSheet;
}
