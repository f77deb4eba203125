#pragma once
// The seven-segment master sheet, 226 x 50, black, white (lit) and grey
// (unlit). Two bands of 25 rows: at y = 0 unlit segments show as a grey
// checkerboard, at y = 25 only lit segments are drawn. Fourteen wide cells
// (14 x 25) at x = 14 i: digits 0-9, minus, blank, A, P; then six narrow cells
// (5 x 25) at x = 196 + 5 j: point, colon and comma, each lit then unlit.
#include <QImage>

constexpr int kLcdSheetWidth = 226;
constexpr int kLcdSheetHeight = 50;
constexpr int kLcdBandHeight = 25;
constexpr int kLcdWideWidth = 14;
constexpr int kLcdNarrowWidth = 5;
constexpr int kLcdNarrowLeft = 196;

enum LcdWideCell { LcdMinus = 10, LcdBlank = 11, LcdLetterA = 12, LcdLetterP = 13 };
enum LcdNarrowCell { LcdPointLit = 0, LcdPointUnlit, LcdColonLit, LcdColonUnlit, LcdCommaLit, LcdCommaUnlit };

// Generated once, on first use.
const QImage& lcdMasterSheet();
