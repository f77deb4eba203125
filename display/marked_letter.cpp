#include "display/marked_letter.h"

#include "display/dot_lines.h"
#include "display/dot_lookalikes.h"

#include <QString>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace {

// A combining mark as dots: one or two rows, bit 4 the leftmost dot. A mark
// above takes rows 0-1 (one row leaves a gap under it); a mark below row 6.
struct DotMark {
    char32_t code;
    bool below;
    std::array<uint8_t, 2> rows;
    int height;
};

constexpr DotMark kMarks[] = {
    {0x0300, false, {0x08, 0x04}, 2}, // grave
    {0x0301, false, {0x02, 0x04}, 2}, // acute (the Greek tonos too)
    {0x0302, false, {0x04, 0x0A}, 2}, // circumflex
    {0x0303, false, {0x0D, 0x12}, 2}, // tilde
    {0x0304, false, {0x0E, 0x00}, 1}, // macron
    {0x0306, false, {0x11, 0x0E}, 2}, // breve
    {0x0307, false, {0x04, 0x00}, 1}, // dot above
    {0x0308, false, {0x0A, 0x00}, 1}, // diaeresis
    {0x030A, false, {0x0E, 0x0A}, 2}, // ring above
    {0x030B, false, {0x05, 0x0A}, 2}, // double acute
    {0x030C, false, {0x0A, 0x04}, 2}, // caron
    {0x0323, true, {0x04, 0x00}, 1},  // dot below
    {0x0326, true, {0x04, 0x00}, 1},  // comma below
    {0x0327, true, {0x04, 0x00}, 1},  // cedilla
    {0x0328, true, {0x03, 0x00}, 1},  // ogonek
};

constexpr int kRowsUnderMarkAbove = 5;
constexpr int kRowsOverMarkBelow = 6;

const DotMark* findMark(char32_t code)
{
    const auto* found =
        std::find_if(std::begin(kMarks), std::end(kMarks), [code](const DotMark& mark) { return mark.code == code; });
    return found == std::end(kMarks) ? nullptr : found;
}

// The glyph's rows from its first dot to its last.
std::vector<uint32_t> inkRows(const DotGlyph& glyph)
{
    const auto first = std::find_if(glyph.begin(), glyph.end(), [](uint8_t row) { return row != 0; });
    const auto last = std::find_if(glyph.rbegin(), glyph.rend(), [](uint8_t row) { return row != 0; }).base();
    return first < last ? std::vector<uint32_t>(first, last) : std::vector<uint32_t>();
}

// The base's rows fitted to at most limit rows, or nothing.
std::optional<std::vector<uint32_t>> bodyRows(const DotGlyph& glyph, bool markAbove, int limit)
{
    std::vector<uint32_t> rows = inkRows(glyph);
    if (rows.empty())
        return std::nullopt;
    // A mark above takes the place of the dot of i and j.
    if (markAbove && rows.size() > 2 && rows[1] == 0 && std::has_single_bit(rows[0]))
        rows.erase(rows.begin(), rows.begin() + 2);
    while (int(rows.size()) > limit)
        if (dropRepeatedLine(rows) < 0)
            return std::nullopt;
    return rows;
}

std::optional<std::vector<uint32_t>> baseRows(char32_t base, const DotMark& mark,
                                              const std::function<std::optional<DotGlyph>(char32_t)>& baseGlyph)
{
    const int limit = mark.below ? kRowsOverMarkBelow : kRowsUnderMarkAbove;
    if (const int shownAs = dotFontLookalike(base))
        base = char32_t(shownAs);
    if (base >= U'A' && base <= U'Z') {
        if (mark.below) {
            if (auto rows = bodyRows(dotFontGlyph(int(base)), false, limit))
                return rows;
        }
        return bodyRows(dotFontSmallCapital(char(base)), false, limit);
    }
    if (base >= char32_t(kFirstPrintable) && base <= char32_t(kLastPrintable))
        return bodyRows(dotFontGlyph(int(base)), !mark.below, limit);
    const std::optional<DotGlyph> glyph = baseGlyph(base);
    if (!glyph)
        return std::nullopt;
    return bodyRows(*glyph, !mark.below, limit);
}

} // namespace

std::optional<DotGlyph> markedLetterGlyph(char32_t code,
                                          const std::function<std::optional<DotGlyph>(char32_t)>& baseGlyph)
{
    const QList<uint> parts = QString::fromUcs4(&code, 1).normalized(QString::NormalizationForm_D).toUcs4();
    if (parts.size() != 2 || !QChar::isLetter(parts[0]))
        return std::nullopt;
    const DotMark* mark = findMark(parts[1]);
    if (!mark)
        return std::nullopt;
    const std::optional<std::vector<uint32_t>> body = baseRows(parts[0], *mark, baseGlyph);
    if (!body)
        return std::nullopt;
    DotGlyph glyph{};
    const int height = int(body->size());
    // Above: the base stands on the bottom row. Below: on the row over the mark.
    const int top = (mark->below ? kFontRows - 1 : kFontRows) - height;
    for (int j = 0; j < height; ++j)
        glyph[std::size_t(top) + std::size_t(j)] = uint8_t((*body)[std::size_t(j)]);
    if (mark->below) {
        glyph[kFontRows - 1] = mark->rows[0];
    } else {
        for (int j = 0; j < mark->height; ++j)
            glyph[std::size_t(j)] = mark->rows[std::size_t(j)];
    }
    return glyph;
}
