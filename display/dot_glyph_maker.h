#pragma once
// Glyphs for the characters beyond the built-in dot font: a letter with one
// diacritic is put together from its base letter and a drawn mark, and any
// other character is drawn by a system font.
#include "display/dot_glyph_rasteriser.h"

class DotGlyphMaker {
public:
    DotGlyph glyph(char32_t code) const;

private:
    DotGlyphRasteriser rasteriser_;
};
