#pragma once
// The board's character sheets, with and without grid marks: the built-in
// font's master sheets, grown downwards a cell row at a time for the
// characters drawn from a system font. A character is drawn once, into both
// sheets, the first time it is shown, and keeps its cell from then on.
#include "display/dot_glyph_maker.h"
#include "display/dot_sheet.h"

#include <QImage>
#include <QPoint>

#include <memory>
#include <unordered_map>
#include <vector>

// A hundred cell rows: every character of many discs' names, at about 3 MB
// for a coloured copy. A caption needing more starts the sheets afresh.
inline constexpr int kDotAtlasCellLimit = kDotCellsPerRow * 100;

class DotGlyphAtlas {
public:
    // cellLimit counts the built-in font's cells too, and leaves room for one more.
    explicit DotGlyphAtlas(int cellLimit = kDotAtlasCellLimit);
    ~DotGlyphAtlas();
    DotGlyphAtlas(const DotGlyphAtlas&) = delete;
    DotGlyphAtlas& operator=(const DotGlyphAtlas&) = delete;

    // Gives every character a cell; true when the sheets changed.
    bool addCharacters(const std::vector<char32_t>& characters);
    // The space cell for white space, control codes and characters not added.
    QPoint cellOrigin(char32_t code) const;
    const QImage& sheet(bool withGrid) const { return withGrid ? grid_ : plain_; }

private:
    std::vector<char32_t> charactersWithoutCell(const std::vector<char32_t>& characters) const;
    void restart();
    void growTo(int cells);
    int cellFor(char32_t code);
    int placeholderCell();
    int newCell(const DotGlyph& glyph);

    std::unordered_map<char32_t, int> cells_; // code point to cell index
    int cellLimit_;
    int cellCount_ = 0;
    QImage grid_;
    QImage plain_;
    std::unique_ptr<DotGlyphMaker> maker_; // made when first needed
};
