#pragma once
// How texts are fitted to the message board's 12 cells. The board gives one
// cell to each character of the composed text: a letter and its combining
// accent share one, and so do the two halves of a character beyond U+FFFF.
#include <QString>

namespace board_text {

inline constexpr int kCells = 12;

// Leading and trailing blanks (U+0020 only) removed.
QString trimSpaces(const QString& text);

// How many cells text takes on the board.
qsizetype cellCount(const QString& text);

// The first cells of text, never half a character.
QString leftCells(const QString& text, qsizetype cells);

// Trimmed; then, when longer than the board, two blanks appended, otherwise
// blanks up to exactly the board's width.
QString fit(const QString& text);

// Two digits for numbers below 10: 5 -> "05", 12 -> "12", 0 -> "00".
QString twoDigits(int number);

} // namespace board_text
