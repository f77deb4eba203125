/*
 * Tries first to build a marked letter from a rasterised base letter, treating a base no font
 * draws as absent; anything else is rasterised whole.
 */
#include "display/dot_glyph_maker.h"

#include "display/marked_letter.h"

DotGlyph DotGlyphMaker::glyph(char32_t code) const
{
    const auto baseGlyph = [this](char32_t base) -> std::optional<DotGlyph> {
        const DotGlyph drawn = rasteriser_.glyph(base);
        if (drawn == kPlaceholderDotGlyph)
            return std::nullopt;
        return drawn;
    };
    if (const std::optional<DotGlyph> marked = markedLetterGlyph(code, baseGlyph))
        return *marked;
    return rasteriser_.glyph(code);
}
