/*
 * Maps Greek and Cyrillic capitals and small letters that look like Latin ones, and typographic
 * dashes and quotes, to the printable character whose built-in glyph shows them. A lookup is a
 * binary search over a table sorted by code.
 */
#include "display/dot_lookalikes.h"

#include <algorithm>
#include <iterator>

namespace {

struct Lookalike {
    char32_t code;
    char shownAs;
};

// Sorted by code.
constexpr Lookalike kLookalikes[] = {
    {0x0391, 'A'}, {0x0392, 'B'}, {0x0395, 'E'}, {0x0396, 'Z'},  {0x0397, 'H'},  {0x0399, 'I'}, {0x039A, 'K'},
    {0x039C, 'M'}, {0x039D, 'N'}, {0x039F, 'O'}, {0x03A1, 'P'},  {0x03A4, 'T'},  {0x03A5, 'Y'}, {0x03A7, 'X'},
    {0x03BD, 'v'}, {0x03BF, 'o'}, {0x0405, 'S'}, {0x0406, 'I'},  {0x0408, 'J'},  {0x0410, 'A'}, {0x0412, 'B'},
    {0x0415, 'E'}, {0x041A, 'K'}, {0x041C, 'M'}, {0x041D, 'H'},  {0x041E, 'O'},  {0x0420, 'P'}, {0x0421, 'C'},
    {0x0422, 'T'}, {0x0425, 'X'}, {0x0430, 'a'}, {0x0435, 'e'},  {0x043E, 'o'},  {0x0440, 'p'}, {0x0441, 'c'},
    {0x0443, 'y'}, {0x0445, 'x'}, {0x0455, 's'}, {0x0456, 'i'},  {0x0458, 'j'},  {0x2010, '-'}, {0x2011, '-'},
    {0x2012, '-'}, {0x2013, '-'}, {0x2014, '-'}, {0x2018, '\''}, {0x2019, '\''}, {0x201C, '"'}, {0x201D, '"'},
    {0x2212, '-'},
};
// The order is checked at compile time, since lower_bound needs it.
static_assert(std::is_sorted(std::begin(kLookalikes), std::end(kLookalikes),
                             [](const Lookalike& a, const Lookalike& b) { return a.code < b.code; }));

} // namespace

int dotFontLookalike(char32_t code)
{
    const auto* found = std::lower_bound(std::begin(kLookalikes), std::end(kLookalikes), code,
                                         [](const Lookalike& entry, char32_t key) { return entry.code < key; });
    // lower_bound finds the first entry not below the code, so equality must be checked; Cyrillic
    // 0x0410 gives 'A', 65, and an unlisted code gives 0.
    return found != std::end(kLookalikes) && found->code == code ? found->shownAs : 0;
}
