#pragma once
// Characters the built-in dot font lacks, drawn by a system font into the
// 5 x 7 dot grid. The font is a monospaced one at the pixel size whose
// capitals are seven pixels high, drawn without smoothing and fully hinted:
// its designers' own small-size outlines then fall on whole pixels, and each
// pixel becomes a dot. A glyph too large for the grid first loses the rows
// and columns that repeat their neighbour (a straight stretch of a stroke, a
// wide gap) and, still one line too large, joins its lighter edge line to the
// next; failing that it is drawn a pixel size smaller.
#include "display/dot_font.h"

#include <QFont>

class DotGlyphRasteriser {
public:
    DotGlyphRasteriser();

    // The glyph of one code point; the placeholder box when no installed
    // font has one.
    DotGlyph glyph(char32_t code) const;

private:
    QFont font_;
};

// A hollow box, shown for a character that no font can draw.
inline constexpr DotGlyph kPlaceholderDotGlyph = {0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F};
