#pragma once
// Characters drawn with a glyph of the built-in font: the Greek and Cyrillic
// letters that look exactly like a Latin one, and the typographic quotes and
// dashes, so that mixed text keeps one look.
// The printable code (32..126) whose glyph shows code, or 0 for none.
int dotFontLookalike(char32_t code);
