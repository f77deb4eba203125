#pragma once
// The dot-matrix master sheets, 345 x 136: the 95 printable codes 32..126 in
// 18 x 27 cells, 19 to a row. A cell is 6 x 9 dots at a 3-pixel pitch; dot
// (k, j) covers x = 3k..3k+1, y = 3j+1..3j+2. The glyph sits in dot columns
// 1-5 and rows 1-7. In the grid sheet every unlit dot shows two grey pixels
// on its diagonal. The strip x = 342..344 is one more unlit dot column, the
// letter gap right of the last cell of each row.
#include "display/dot_font.h"

#include <QImage>
#include <QPoint>

constexpr int kDotSheetWidth = 345;
constexpr int kDotSheetHeight = 136;
constexpr int kDotCellWidth = 18;
constexpr int kDotCellHeight = 27;
constexpr int kDotCellsPerRow = 19;
constexpr int kDotPitch = 3;

// Generated once, on first use.
const QImage& dotMasterSheet(bool withGrid);

// Sheet origin of a character's cell from its 8-bit code; codes without a
// glyph give the space cell.
QPoint dotCellOrigin(int code);

// Sheet origin of the cell at index, counting from the space cell along the
// rows; cells past the built-in font continue the same layout downwards.
QPoint dotCellOriginAt(int index);

// Height of a sheet of rows cell rows, with the black line below the last.
int dotSheetHeight(int rows);

// Draws one whole cell (its margins too) at origin.
void drawDotCell(QImage& sheet, QPoint origin, const DotGlyph& glyph, bool withGrid);

// Draws the unlit letter-gap column right of the last cell of cell row row.
void drawDotLetterGap(QImage& sheet, int row, bool withGrid);
