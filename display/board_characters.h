#pragma once
// A caption as the board lays it out: one cell for each code point of its
// composed form, so that a letter written with a combining accent takes one
// cell and a character beyond the 16-bit range one cell, not two; the
// invisible format characters (byte order marks, joiners, direction marks)
// and variation selectors take none.
#include <QString>

#include <vector>

// The board counts its cells in 16 bits; a longer caption is cut.
inline constexpr int kMaxBoardCharacters = 32766;

std::vector<char32_t> boardCharacters(const QString& caption);
