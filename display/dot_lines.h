#pragma once
// Making a glyph's dots fit fewer rows or columns without blurring them:
// lines (rows, or columns once transposed) are bit masks, bit x the dot x.
#include <cstdint>
#include <vector>

// Drops one line of the longest run of equal neighbours (a straight stretch
// of a stroke, a wide gap) and returns its index, or -1 when no line equals
// the next.
int dropRepeatedLine(std::vector<uint32_t>& lines);

// Merges the first or the last line, whichever has fewer dots, into its
// neighbour (a tail or a serif joins its stroke) and returns the index of
// the line removed; -1 for fewer than two lines.
int mergeEdgeLine(std::vector<uint32_t>& lines);

// Rows to columns and back: bit x of line y becomes bit y of line x.
std::vector<uint32_t> transposed(const std::vector<uint32_t>& lines, int width);
