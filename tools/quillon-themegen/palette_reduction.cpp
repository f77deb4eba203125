/*
 * Maps any picture to an indexed image of at most maxColours entries. It first builds a histogram
 * of opaque colours, and if the histogram fits, its sorted distinct colours become the palette.
 * Otherwise median cut splits the Box with the widest channel spread at its pixel-weighted median
 * until there are enough boxes, and each box gives its weighted average as one entry. Each pixel
 * then takes the palette entry nearest by a weighted squared distance, with the answer cached per
 * distinct colour.
 */
#include "tools/quillon-themegen/palette_reduction.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// A set of distinct colours with parallel pixel counts; colours and counts always have the same
// length and share indices.
struct Box {
    std::vector<QRgb> colours; // distinct colours
    std::vector<int> counts;   // pixels of each

    int range(int channel) const
    {
        int low = 255, high = 0;
        for (QRgb c : colours) {
            const int v = channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        return high - low;
    }
    int widestChannel() const
    {
        int best = 0;
        // Channel 0 is red, 1 green, 2 blue. On equal spread the earlier channel is kept, so red
        // wins over green and blue.
        for (int channel = 1; channel < 3; ++channel) {
            if (range(channel) > range(best))
                best = channel;
        }
        return best;
    }
    QRgb average() const
    {
        long long r = 0, g = 0, b = 0, n = 0;
        for (size_t i = 0; i < colours.size(); ++i) {
            r += qRed(colours[i]) * static_cast<long long>(counts[i]);
            g += qGreen(colours[i]) * static_cast<long long>(counts[i]);
            b += qBlue(colours[i]) * static_cast<long long>(counts[i]);
            n += counts[i];
        }
        // n is not zero for any box built here: each box keeps at least one colour, and each
        // colour counts at least one pixel.
        return qRgb(int(r / n), int(g / n), int(b / n));
    }
};

// Splits a box at the pixel-weighted median of its widest channel.
std::pair<Box, Box> split(const Box& box)
{
    const int channel = box.widestChannel();
    auto value = [channel](QRgb c) { return channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c); };
    std::vector<size_t> order(box.colours.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // stable_sort keeps colours with equal channel values in their incoming order. That order is
    // sorted colour order, so splits repeat exactly.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return value(box.colours[a]) < value(box.colours[b]); });
    long long total = 0;
    for (int n : box.counts)
        total += n;
    Box low, high;
    long long seen = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t i = order[k];
        // Both halves keep at least one colour.
        const bool toLow = (seen < total / 2 && k + 1 < order.size()) || k == 0;
        Box& target = toLow ? low : high;
        target.colours.push_back(box.colours[i]);
        target.counts.push_back(box.counts[i]);
        seen += box.counts[i];
    }
    return {low, high};
}

int distance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    // Squared differences are weighted 2, 4 and 3 for red, green and blue. At most 9 * 65025, the
    // sum stays well within int.
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

} // namespace

QImage reducePalette(const QImage& image, int maxColours)
{
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> histogram;
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x)
            ++histogram[line[x] | 0xFF000000u];
    }

    QList<QRgb> palette;
    // Exact case: each distinct colour gets its own entry and maps to it, since that entry is at
    // distance zero.
    if (histogram.size() <= maxColours) {
        palette = histogram.keys();
        std::sort(palette.begin(), palette.end());
    } else {
        // In colour order, so the same picture always gets the same palette.
        std::vector<Box> boxes(1);
        QList<QRgb> colours = histogram.keys();
        std::sort(colours.begin(), colours.end());
        for (QRgb colour : colours) {
            boxes[0].colours.push_back(colour);
            boxes[0].counts.push_back(histogram.value(colour));
        }
        while (int(boxes.size()) < maxColours) {
            // The box whose colours lie furthest apart goes next.
            auto score = [](const Box& box) { return box.colours.size() < 2 ? -1 : box.range(box.widestChannel()); };
            auto widest = std::max_element(boxes.begin(), boxes.end(),
                                           [&](const Box& a, const Box& b) { return score(a) < score(b); });
            // If the best box holds one colour, every box does and no split can help, so the
            // palette keeps fewer than maxColours entries.
            if (widest->colours.size() < 2)
                break;
            // The low half replaces the box in place and the high half is appended, so each round
            // adds exactly one box.
            auto [low, high] = split(*widest);
            *widest = std::move(low);
            boxes.push_back(std::move(high));
        }
        for (const Box& box : boxes)
            palette.push_back(box.average());
    }

    QImage indexed(source.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    QHash<QRgb, int> nearest;
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            const QRgb colour = line[x] | 0xFF000000u;
            // nearest caches each source colour's index, so the palette search runs once per
            // distinct colour rather than once per pixel.
            auto found = nearest.constFind(colour);
            if (found == nearest.cend()) {
                int best = 0;
                // Only a strictly smaller distance wins, so ties go to the lower index.
                for (int i = 1; i < palette.size(); ++i) {
                    if (distance(colour, palette[i]) < distance(colour, palette[best]))
                        best = i;
                }
                found = nearest.insert(colour, best);
            }
            out[x] = uchar(found.value());
        }
    }
    return indexed;
}
