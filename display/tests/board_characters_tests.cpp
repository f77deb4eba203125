// Characters beyond the built-in font: letters of other scripts, accented
// letters, and characters outside the 16-bit range, one cell each.
#include "display/tests/board_fixture.h"

#include "display/board_characters.h"
#include "display/colour.h"
#include "display/dot_glyph_atlas.h"
#include "display/raster_ops.h"
#include "testsupport/table_row.h"

#include <array>
#include <bitset>

namespace {

// A cell's 6 x 9 dots as the box shows them, row j at bits 6j..6j+5.
using CellDots = std::bitset<54>;

std::size_t dot(int k, int j)
{
    return std::size_t(j) * 6 + std::size_t(k);
}

CellDots cellDots(const QImage& image, int x, QRgb lit)
{
    CellDots dots;
    for (int j = 0; j < 9; ++j)
        for (int k = 0; k < 6; ++k)
            dots[dot(k, j)] = image.pixel(x + 3 * k, 3 * j + 1) == lit;
    return dots;
}

// The dots a glyph of the 5 x 7 font lights in its cell.
CellDots glyphDots(const DotGlyph& glyph)
{
    CellDots dots;
    for (int j = 0; j < kFontRows; ++j)
        for (int k = 0; k < kFontColumns; ++k)
            dots[dot(k + 1, j + 1)] = ((glyph[std::size_t(j)] >> (kFontColumns - 1 - k)) & 1) != 0;
    return dots;
}

// Whether every lit dot is one of the glyph's 5 x 7: dot columns 1-5, rows 1-7.
bool fitsTheGlyphArea(const CellDots& dots)
{
    for (int j = 0; j < 9; ++j)
        for (int k = 0; k < 6; ++k)
            if (dots[dot(k, j)] && (k == 0 || j == 0 || j == 8))
                return false;
    return true;
}

CellDots rows(const CellDots& dots, int first, int last)
{
    CellDots kept;
    for (int j = first; j <= last; ++j)
        for (int k = 0; k < 6; ++k)
            kept[dot(k, j)] = dots[dot(k, j)];
    return kept;
}

struct CharacterBoard : BoardFixture {
    // The dots of each cell of a caption standing still.
    std::vector<CellDots> cellsOf(const QString& caption)
    {
        const QImage image = staticImage(caption);
        std::vector<CellDots> cells;
        for (int x = board.messageLeft(); x < board.messageRight(); x += kDotCellWidth)
            cells.push_back(cellDots(image, x, rgbFromColour(board.foreColor())));
        return cells;
    }
};

TEST_F(CharacterBoard, LettersOfOtherScriptsGetGlyphsThatKeepThemApart)
{
    attach(231);
    struct Case {
        QString pair; // two letters a working rasteriser tells apart
    };
    const Case cases[] = {
        {QStringLiteral("ЖШ")}, {QStringLiteral("ИЙ")}, {QStringLiteral("ЛП")}, {QStringLiteral("ΩΟ")},
        {QStringLiteral("λγ")}, {QStringLiteral("ΣΕ")}, {QStringLiteral("łl")}, {QStringLiteral("ąa")},
        {QStringLiteral("żź")}, {QStringLiteral("ŚS")}, {QStringLiteral("ęe")}, {QStringLiteral("ÄA")},
    };
    const CellDots question = glyphDots(dotFontGlyph('?'));
    for (const Case& c : cases) {
        SCOPED_TRACE(tableRow(cases, c));
        const std::vector<CellDots> cells = cellsOf(c.pair);
        ASSERT_EQ(cells.size(), 2u);
        for (const CellDots& dots : cells) {
            EXPECT_TRUE(dots.any());
            EXPECT_TRUE(fitsTheGlyphArea(dots));
            EXPECT_NE(dots, question);
        }
        EXPECT_NE(cells[0], cells[1]);
    }
}

TEST_F(CharacterBoard, CharactersWithoutAFontGlyphShowAHollowBox)
{
    attach(231);
    const CellDots box = glyphDots(kPlaceholderDotGlyph);
    // U+0378 is unassigned: no font has it. A Japanese character shows
    // whatever an installed font gives, else the box.
    const std::vector<CellDots> cells = cellsOf(QStringLiteral("\u0378日"));
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0], box);
    EXPECT_TRUE(cells[1].any());
    EXPECT_TRUE(fitsTheGlyphArea(cells[1]));
}

TEST_F(CharacterBoard, AccentedLatinKeepsTheBuiltInLetterUnderItsMark)
{
    attach(231);
    struct Case {
        QString marked;
        char base;
        int firstRow, lastRow; // the base letter's dot rows in both cells
        int shift;             // how far the marked one is raised
    };
    const Case cases[] = {
        {QStringLiteral("é"), 'e', 3, 7, 0}, {QStringLiteral("ö"), 'o', 3, 7, 0}, {QStringLiteral("č"), 'c', 3, 7, 0},
        {QStringLiteral("ñ"), 'n', 3, 7, 0}, {QStringLiteral("ą"), 'a', 3, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tableRow(cases, c));
        const std::vector<CellDots> cells = cellsOf(c.marked + QLatin1Char(c.base));
        ASSERT_EQ(cells.size(), 2u);
        EXPECT_EQ(rows(cells[0], c.firstRow - c.shift, c.lastRow - c.shift),
                  rows(cells[1], c.firstRow, c.lastRow) >> dot(0, c.shift));
        EXPECT_NE(cells[0], cells[1]);
    }
}

TEST_F(CharacterBoard, AsciiCellsOfAMixedCaptionAreTheBuiltInOnes)
{
    for (bool grid : {true, false}) {
        SCOPED_TRACE(grid);
        attach(350);
        board.setShowGrid(grid);
        board.setForeColor(0x00FFFF);
        board.setBackColor(0x400000);
        const QString caption = QStringLiteral("Ab Жёлтый-12 Ωμέγα?");
        const QImage image = staticImage(caption);
        const QImage builtIn = colourSheet(dotMasterSheet(grid), 0x00FFFF, 0x400000);
        int x = board.messageLeft();
        for (QChar character : caption) {
            if (character.unicode() < 127) {
                const QPoint origin = dotCellOrigin(character.unicode());
                EXPECT_EQ(image.copy(x, 0, kDotCellWidth, kDotCellHeight),
                          builtIn.copy(origin.x(), origin.y(), kDotCellWidth, kDotCellHeight))
                    << "cell " << (x - board.messageLeft()) / kDotCellWidth;
            }
            x += kDotCellWidth;
        }
        EXPECT_EQ(x, board.messageRight());
    }
}

TEST_F(CharacterBoard, EachCodePointTakesOneCellInLayoutAndScroll)
{
    attach(231);
    struct Case {
        QString caption;
        int cells;
    };
    const Case cases[] = {
        {QStringLiteral("A\U0001D11EB"), 3},   // a character beyond 16 bits: two UTF-16 units
        {QStringLiteral("e\u0301t\u00E9"), 3}, // e and a combining accent compose
        {QStringLiteral("\uFEFFA\uFE0FB\u200D"), 2}, // nor do format characters and variation selectors
        {QStringLiteral("日本"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tableRow(cases, c));
        staticImage(QString(c.cells, QLatin1Char('X')));
        const int left = board.messageLeft();
        staticImage(c.caption);
        EXPECT_EQ(board.messageLeft(), left); // centred as n cells
        EXPECT_EQ(board.messageRight() - board.messageLeft(), kDotCellWidth * c.cells);

        board.setNotifyWhenFinished(true);
        board.setEffect(BoardEffect::Scroll);
        board.setCaption(c.caption);
        EXPECT_EQ(runWhileScrolling(), 6 * c.cells + 1);
        board.setNotifyWhenFinished(false);
    }
    EXPECT_EQ(staticImage(QStringLiteral("e\u0301")), staticImage(QStringLiteral("\u00E9")));
    // The cell count is 16-bit: a longer caption is cut.
    staticImage(QString(40000, QLatin1Char('A')));
    EXPECT_EQ(board.messageRight() - board.messageLeft(), kDotCellWidth * kMaxBoardCharacters);
}

TEST(DotGlyphAtlas, KeepsACellPerCharacterAndStartsAfreshWhenFull)
{
    DotGlyphAtlas atlas(kPrintableCount + 4);
    const QPoint space = dotCellOrigin(' ');
    EXPECT_TRUE(atlas.addCharacters({U'Ж', U'Ш', U'A'}));
    const QPoint zhe = atlas.cellOrigin(U'Ж');
    EXPECT_NE(zhe, space);
    EXPECT_NE(atlas.cellOrigin(U'Ш'), zhe);
    EXPECT_EQ(atlas.cellOrigin(U'A'), dotCellOrigin('A'));
    EXPECT_FALSE(atlas.addCharacters({U'Ш', U'Ж'}));
    EXPECT_EQ(atlas.cellOrigin(U'Ж'), zhe);
    // Both sheets light the same dots; only the grid sheet marks the unlit.
    const QRect cell(zhe, QSize(kDotCellWidth, kDotCellHeight));
    const QImage grid = atlas.sheet(true).copy(cell);
    const QImage plain = atlas.sheet(false).copy(cell);
    int lit = 0;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) {
            ASSERT_EQ(qGray(grid.pixel(x, y)) == 255, qGray(plain.pixel(x, y)) == 255);
            lit += qGray(plain.pixel(x, y)) == 255;
        }
    EXPECT_GT(lit, 0);

    // Four more than the room left: the sheets start again, three get cells
    // and the last shows the placeholder in the cell kept for it.
    EXPECT_TRUE(atlas.addCharacters({U'Щ', U'Ю', U'Я', U'Ф'}));
    EXPECT_EQ(atlas.cellOrigin(U'Ж'), space);
    for (char32_t code : {U'Щ', U'Ю', U'Я', U'Ф'})
        EXPECT_NE(atlas.cellOrigin(code), space);
    EXPECT_EQ(atlas.cellOrigin(U'Ф'), dotCellOriginAt(kPrintableCount + 3));
    EXPECT_EQ(atlas.sheet(true).height(), dotSheetHeight(6));
}

} // namespace
