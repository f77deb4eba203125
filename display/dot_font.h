#pragma once
// The dot-matrix board's 5 x 7 font for the printable codes 32 to 126. Each
// glyph is seven rows, top first; in a row, bit 4 is the leftmost dot. Letters
// with descenders are drawn raised so that every glyph fits the seven rows.
#include <array>
#include <cstdint>

constexpr int kFirstPrintable = 32;
constexpr int kLastPrintable = 126;
constexpr int kPrintableCount = kLastPrintable - kFirstPrintable + 1;
constexpr int kFontRows = 7;
constexpr int kFontColumns = 5;

using DotGlyph = std::array<uint8_t, kFontRows>;

// The glyph of a code in 32..126.
const DotGlyph& dotFontGlyph(int code);

// A capital letter 'A'..'Z' five rows high, in the rows of the lower case
// (rows 2-6), for a letter that carries a mark above or below it.
const DotGlyph& dotFontSmallCapital(char letter);
