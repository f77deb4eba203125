#pragma once
// Letters with one diacritic (é, Č, ą, ő, й, ά): the base letter's dots with
// the mark drawn above or below them, so that accented Latin keeps the look
// of the built-in font. Under a mark above, the base comes down to the five
// rows of the lower case: a built-in capital has its small capital, i and j
// lose their dot, any other letter loses repeated rows. Over a mark below it
// may keep six.
#include "display/dot_font.h"

#include <functional>
#include <optional>

// The glyph of a character whose decomposition is a letter and one of the
// marks drawn here, or nothing. baseGlyph gives the glyph of a base letter
// outside the built-in font, or nothing when it has none.
std::optional<DotGlyph> markedLetterGlyph(char32_t code,
                                          const std::function<std::optional<DotGlyph>(char32_t)>& baseGlyph);
