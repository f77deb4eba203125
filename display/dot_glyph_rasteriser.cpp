#include "display/dot_glyph_rasteriser.h"

#include "display/dot_lines.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Each covers Latin, Greek and Cyrillic; the first draws the cleanest
// strokes at this size. What none of them has comes from the system's
// fallback fonts.
const QStringList kFamilies = {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
                               QStringLiteral("monospace")};

// Largest first: at the first the capitals of the first family are seven
// pixels high, and its lower case five, as in the built-in font.
constexpr int kPixelSizes[] = {10, 9, 8, 7, 6};

// A drawn pixel at least this bright is a dot. The drawing is unsmoothed, so
// any level between black and white would do.
constexpr int kInkLevel = 128;

// A character's drawing cut to its ink: rows top first, bit x of a row the
// pixel x from the left.
struct Ink {
    std::vector<uint32_t> rows;
    int width = 0;
    // Blank rows between the ink's bottom and the baseline; negative when the
    // ink reaches below it.
    int rise = 0;
};

bool hasGlyph(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty())
        return false;
    // Glyph 0 is a font's stand-in for a character it lacks.
    return std::none_of(runs.begin(), runs.end(), [](const QGlyphRun& run) {
        const QList<quint32> indexes = run.glyphIndexes();
        return indexes.isEmpty() || indexes.contains(0);
    });
}

Ink drawnInk(const QFont& font, const QString& text, int pixelSize)
{
    QFont sized(font);
    sized.setPixelSize(pixelSize);
    // Room for accents above, descenders below and a wide glyph to the right.
    const int side = 3 * pixelSize;
    const int baseline = 2 * pixelSize;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setFont(sized);
        painter.setPen(Qt::white);
        painter.drawText(pixelSize, baseline, text);
    }
    int top = side;
    int bottom = -1;
    int left = side;
    int right = -1;
    for (int y = 0; y < side; ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < side; ++x) {
            if (line[x] < kInkLevel)
                continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    Ink ink;
    if (bottom < 0)
        return ink;
    ink.width = right - left + 1;
    for (int y = top; y <= bottom; ++y) {
        const uchar* line = image.constScanLine(y);
        uint32_t row = 0;
        for (int x = left; x <= right; ++x)
            if (line[x] >= kInkLevel)
                row |= 1u << (x - left);
        ink.rows.push_back(row);
    }
    ink.rise = baseline - 1 - bottom;
    return ink;
}

// Whether the ink fits the grid once its repeated rows and columns are gone
// and, one line too large, its lighter edge line has joined its neighbour.
bool squeezed(Ink& ink)
{
    while (int(ink.rows.size()) > kFontRows) {
        const int dropped = dropRepeatedLine(ink.rows);
        if (dropped < 0)
            break;
        // One row fewer below the baseline lifts the bottom by one.
        if (ink.rise < 0 && dropped >= int(ink.rows.size()) + 1 + ink.rise)
            ++ink.rise;
    }
    if (int(ink.rows.size()) == kFontRows + 1) {
        const int merged = mergeEdgeLine(ink.rows);
        if (ink.rise < 0 && merged > 0)
            ++ink.rise;
    }
    if (ink.width > kFontColumns) {
        std::vector<uint32_t> columns = transposed(ink.rows, ink.width);
        while (int(columns.size()) > kFontColumns && dropRepeatedLine(columns) >= 0) {
        }
        if (int(columns.size()) == kFontColumns + 1)
            mergeEdgeLine(columns);
        ink.width = int(columns.size());
        ink.rows = transposed(columns, int(ink.rows.size()));
    }
    return int(ink.rows.size()) <= kFontRows && ink.width <= kFontColumns;
}

// The last resort for ink still too large at the smallest size: every dot
// takes the pixel nearest to it.
void sampleDown(Ink& ink)
{
    const int height = std::min(int(ink.rows.size()), kFontRows);
    const int width = std::min(ink.width, kFontColumns);
    std::vector<uint32_t> rows(std::size_t(height), 0);
    for (int j = 0; j < height; ++j) {
        const uint32_t source = ink.rows[std::size_t(j * int(ink.rows.size()) / height)];
        for (int k = 0; k < width; ++k)
            if ((source >> (k * ink.width / width)) & 1u)
                rows[std::size_t(j)] |= 1u << k;
    }
    ink.rows = std::move(rows);
    ink.width = width;
    ink.rise = std::max(ink.rise, 0);
}

// Centred across; standing on the baseline under the bottom row, or with a
// descender raised to end there, as the built-in font raises its own.
DotGlyph placed(const Ink& ink)
{
    const int height = int(ink.rows.size());
    const int top = std::max(0, kFontRows - std::max(ink.rise, 0) - height);
    const int left = (kFontColumns - ink.width) / 2;
    DotGlyph glyph{};
    for (int j = 0; j < height; ++j) {
        uint8_t row = 0;
        for (int x = 0; x < ink.width; ++x)
            if ((ink.rows[std::size_t(j)] >> x) & 1u)
                row |= uint8_t(1u << (kFontColumns - 1 - left - x));
        glyph[std::size_t(top) + std::size_t(j)] = row;
    }
    return glyph;
}

} // namespace

DotGlyphRasteriser::DotGlyphRasteriser()
{
    font_.setFamilies(kFamilies);
    font_.setStyleStrategy(QFont::NoAntialias);
    font_.setHintingPreference(QFont::PreferFullHinting);
}

DotGlyph DotGlyphRasteriser::glyph(char32_t code) const
{
    const QString text = QString::fromUcs4(&code, 1);
    if (!hasGlyph(font_, text))
        return kPlaceholderDotGlyph;
    Ink ink;
    for (int size : kPixelSizes) {
        ink = drawnInk(font_, text, size);
        if (ink.rows.empty())
            return {};
        if (squeezed(ink))
            return placed(ink);
    }
    sampleDown(ink);
    return placed(ink);
}
