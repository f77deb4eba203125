/*
 * Keeps two character sheets, with and without grid marks, that hold the built-in font and, after
 * it, cells drawn on demand. addCharacters filters out characters needing no cell, grows both
 * sheets at once, starts them afresh when the limit would be passed, and has the maker draw each
 * new character into both. cellOrigin maps a code to its built-in cell, its drawn cell or the
 * space cell. Undrawable characters share one placeholder cell, filed under a key no code point
 * has.
 */
#include "display/dot_glyph_atlas.h"

#include "display/dot_lookalikes.h"

#include <QChar>

#include <algorithm>
#include <cstring>

namespace {

// The placeholder's key: past the last code point, so no character has it.
constexpr char32_t kPlaceholderKey = 0x110000;

// The printable code whose built-in glyph shows code, or 0.
int builtInCode(char32_t code)
{
    // Printable ASCII is its own built-in cell; other codes may borrow one through the lookalike
    // table, where 0 means none.
    if (code >= char32_t(kFirstPrintable) && code <= char32_t(kLastPrintable))
        return int(code);
    return dotFontLookalike(code);
}

bool showsAsSpace(char32_t code)
{
    return QChar::isSpace(code) || QChar::category(code) == QChar::Other_Control;
}

int rowsFor(int cells)
{
    // Rounds up, so cells one past a whole row take another row.
    return (cells + kDotCellsPerRow - 1) / kDotCellsPerRow;
}

// The sheet with rows cell rows: its own rows, then blank cells with their
// letter gap.
QImage grownSheet(const QImage& sheet, int rows, bool withGrid)
{
    // The new sheet starts black and keeps the old rows byte for byte; each added row then gets
    // blank cells and its letter gap.
    QImage grown(kDotSheetWidth, dotSheetHeight(rows), QImage::Format_Grayscale8);
    grown.fill(0);
    for (int y = 0; y < sheet.height(); ++y)
        std::memcpy(grown.scanLine(y), sheet.constScanLine(y), std::size_t(kDotSheetWidth));
    const DotGlyph blank{};
    for (int row = sheet.height() / kDotCellHeight; row < rows; ++row) {
        for (int i = 0; i < kDotCellsPerRow; ++i)
            drawDotCell(grown, dotCellOriginAt(row * kDotCellsPerRow + i), blank, withGrid);
        drawDotLetterGap(grown, row, withGrid);
    }
    return grown;
}

} // namespace

// The limit is at least the built-in cells plus one, so the placeholder always has room.
DotGlyphAtlas::DotGlyphAtlas(int cellLimit) : cellLimit_(std::max(cellLimit, kPrintableCount + 1))
{
    restart();
}

DotGlyphAtlas::~DotGlyphAtlas() = default;

void DotGlyphAtlas::restart()
{
    cells_.clear();
    // Drawn cells are numbered after the built-in font's kPrintableCount cells.
    cellCount_ = kPrintableCount;
    grid_ = dotMasterSheet(true);
    plain_ = dotMasterSheet(false);
}

std::vector<char32_t> DotGlyphAtlas::charactersWithoutCell(const std::vector<char32_t>& characters) const
{
    std::vector<char32_t> result;
    for (char32_t code : characters) {
        // Duplicates are dropped too, so the batch size used in the room check counts each
        // character once.
        if (builtInCode(code) != 0 || showsAsSpace(code) || cells_.count(code) != 0)
            continue;
        if (std::find(result.begin(), result.end(), code) == result.end())
            result.push_back(code);
    }
    return result;
}

bool DotGlyphAtlas::addCharacters(const std::vector<char32_t>& characters)
{
    std::vector<char32_t> added = charactersWithoutCell(characters);
    if (added.empty())
        return false;
    // One more for the placeholder, which may not have its cell yet.
    if (cellCount_ + int(added.size()) + 1 > cellLimit_) {
        // After a restart every drawn cell is gone, so the characters are counted again.
        restart();
        added = charactersWithoutCell(characters);
    }
    // The sheets grow once for the whole batch, capped at the limit; characters that find no room
    // share the placeholder.
    growTo(std::min(cellLimit_, cellCount_ + int(added.size()) + 1));
    if (!maker_)
        maker_ = std::make_unique<DotGlyphMaker>();
    for (char32_t code : added)
        cells_[code] = cellFor(code);
    return true;
}

int DotGlyphAtlas::cellFor(char32_t code)
{
    // The last cell is kept for the placeholder, which the characters past
    // it show.
    const int room = cellLimit_ - (cells_.count(kPlaceholderKey) == 0 ? 1 : 0);
    // With a limit of 200 and no placeholder yet, room is 199; at cellCount_ 199 the character
    // takes the placeholder, which uses the last cell.
    if (cellCount_ >= room)
        return placeholderCell();
    const DotGlyph glyph = maker_->glyph(code);
    // A blank glyph maps to the space cell, and a placeholder glyph shares the one placeholder
    // cell instead of taking a new one.
    if (glyph == DotGlyph{})
        return 0; // the space cell
    if (glyph == kPlaceholderDotGlyph)
        return placeholderCell();
    return newCell(glyph);
}

void DotGlyphAtlas::growTo(int cells)
{
    const int rows = rowsFor(cells);
    // Sheets only grow; a height already large enough is left alone.
    if (dotSheetHeight(rows) <= grid_.height())
        return;
    grid_ = grownSheet(grid_, rows, true);
    plain_ = grownSheet(plain_, rows, false);
}

int DotGlyphAtlas::placeholderCell()
{
    const auto found = cells_.find(kPlaceholderKey);
    if (found != cells_.end())
        return found->second;
    const int cell = newCell(kPlaceholderDotGlyph);
    cells_[kPlaceholderKey] = cell;
    return cell;
}

int DotGlyphAtlas::newCell(const DotGlyph& glyph)
{
    // Indices are handed out in order, and growTo covers a cell past the batch's estimate.
    const int cell = cellCount_++;
    growTo(cellCount_);
    const QPoint origin = dotCellOriginAt(cell);
    drawDotCell(grid_, origin, glyph, true);
    drawDotCell(plain_, origin, glyph, false);
    return cell;
}

QPoint DotGlyphAtlas::cellOrigin(char32_t code) const
{
    if (const int shownAs = builtInCode(code))
        return dotCellOrigin(shownAs);
    const auto found = cells_.find(code);
    return found != cells_.end() ? dotCellOriginAt(found->second) : dotCellOrigin(' ');
}
