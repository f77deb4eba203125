/*
 * Builds the grayscale master sheets and maps codes to cell origins. Each printable code's glyph
 * is drawn dot by dot into its 18 x 27 cell, then an unlit letter-gap column is added right of
 * each cell row. The grid and plain sheets differ only in how unlit dots look, and each is built
 * on first request.
 */
#include "display/dot_sheet.h"

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kLit = qRgb(255, 255, 255);
const QRgb kGridMark = qRgb(192, 192, 192);

constexpr int kDotColumns = 6;
constexpr int kDotRows = 9;

void drawDot(QImage& sheet, int left, int top, int k, int j, bool lit, bool withGrid)
{
    const int x = left + kDotPitch * k;
    // The +1 matches the y = 3j+1 dot rows of the sheet layout.
    const int y = top + kDotPitch * j + 1;
    if (lit) {
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                sheet.setPixel(x + dx, y + dy, kLit);
    } else if (withGrid) {
        // An unlit grid dot shows only its diagonal pair of pixels.
        sheet.setPixel(x, y, kGridMark);
        sheet.setPixel(x + 1, y + 1, kGridMark);
    }
}

bool glyphDot(const DotGlyph& glyph, int k, int j)
{
    // Dot column 0 and dot rows 0 and 8 are the spacing around the glyph.
    if (k < 1 || k > kFontColumns || j < 1 || j > kFontRows)
        return false;
    // Dot column 1 reads the row's highest glyph bit, and column kFontColumns reads bit 0.
    return (glyph[std::size_t(j - 1)] >> (kFontColumns - k)) & 1;
}

QImage buildDotMasterSheet(bool withGrid)
{
    QImage sheet(kDotSheetWidth, kDotSheetHeight, QImage::Format_Grayscale8);
    sheet.fill(kBlack);
    for (int code = kFirstPrintable; code <= kLastPrintable; ++code)
        drawDotCell(sheet, dotCellOrigin(code), dotFontGlyph(code), withGrid);
    // 95 codes at 19 per row give rows 0 to 4. That matches a height of 5 x 27 + 1 = 136.
    for (int row = 0; row * kDotCellsPerRow < kPrintableCount; ++row)
        drawDotLetterGap(sheet, row, withGrid);
    return sheet;
}

} // namespace

// Each sheet is built the first time it is asked for: a display shows one
// of the two and most never switch.
const QImage& dotMasterSheet(bool withGrid)
{
    if (withGrid) {
        // A function-local static is initialised once, on first use, and the language makes that
        // thread-safe.
        static const QImage kGrid = buildDotMasterSheet(true);
        return kGrid;
    }
    static const QImage kPlain = buildDotMasterSheet(false);
    return kPlain;
}

QPoint dotCellOrigin(int code)
{
    // Codes outside 32..126 fall back to the space cell.
    if (code < kFirstPrintable || code > kLastPrintable)
        code = ' ';
    return dotCellOriginAt(code - kFirstPrintable);
}

QPoint dotCellOriginAt(int index)
{
    return {kDotCellWidth * (index % kDotCellsPerRow), kDotCellHeight * (index / kDotCellsPerRow)};
}

int dotSheetHeight(int rows)
{
    return kDotCellHeight * rows + 1;
}

void drawDotCell(QImage& sheet, QPoint origin, const DotGlyph& glyph, bool withGrid)
{
    for (int j = 0; j < kDotRows; ++j)
        for (int k = 0; k < kDotColumns; ++k)
            drawDot(sheet, origin.x(), origin.y(), k, j, glyphDot(glyph, k, j), withGrid);
}

void drawDotLetterGap(QImage& sheet, int row, bool withGrid)
{
    const int stripLeft = kDotCellsPerRow * kDotCellWidth;
    for (int j = 0; j < kDotRows; ++j)
        drawDot(sheet, stripLeft, row * kDotCellHeight, 0, j, false, withGrid);
}
