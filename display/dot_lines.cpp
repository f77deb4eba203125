/*
 * Shrinks a glyph one line at a time. Dropping a repeated line or merging an edge line each
 * reports the removed index, so the caller can move the baseline. Transposing lets the same
 * helpers work on columns.
 */
#include "display/dot_lines.h"

#include <bit>

int dropRepeatedLine(std::vector<uint32_t>& lines)
{
    std::size_t best = 0;
    std::size_t bestLength = 1;
    for (std::size_t i = 0; i < lines.size();) {
        std::size_t end = i + 1;
        while (end < lines.size() && lines[end] == lines[i])
            ++end;
        // Only a strictly longer run replaces the best, so ties go to the first: in {1,2,2,3,3} a
        // line at index 1 is dropped.
        if (end - i > bestLength) {
            best = i;
            bestLength = end - i;
        }
        i = end;
    }
    if (bestLength < 2)
        return -1;
    lines.erase(lines.begin() + std::ptrdiff_t(best));
    return int(best);
}

int mergeEdgeLine(std::vector<uint32_t>& lines)
{
    const std::size_t count = lines.size();
    if (count < 2)
        return -1;
    // On equal dot counts the first line merges into the second.
    if (std::popcount(lines.back()) < std::popcount(lines.front())) {
        lines[count - 2] |= lines[count - 1];
        lines.pop_back();
        return int(count - 1);
    }
    lines[1] |= lines[0];
    lines.erase(lines.begin());
    return 0;
}

std::vector<uint32_t> transposed(const std::vector<uint32_t>& lines, int width)
{
    std::vector<uint32_t> result(std::size_t(width), 0);
    for (std::size_t y = 0; y < lines.size(); ++y)
        for (int x = 0; x < width; ++x)
            if ((lines[y] >> x) & 1u)
                result[std::size_t(x)] |= 1u << y;
    return result;
}
