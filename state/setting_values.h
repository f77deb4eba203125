#pragma once
// How setting texts turn into values and back. Readers convert exactly this
// way; the conversions are part of the stored format.
#include <QString>

#include <cstdint>
#include <optional>

// "Usetheme" (at start-up) and "Label": set unless the text is exactly "False".
bool FlagUnlessFalse(const QString& text);
// Every other flag: set only when the text is exactly "True".
bool FlagOnlyIfTrue(const QString& text);
QString FlagText(bool value);

// A colour: the whole text as a 32-bit number, decimal or "&H" hexadecimal,
// blanks around it ignored. Anything else fails.
std::optional<int32_t> ParseColour(const QString& text);
// Colours (and "cdvol", "mastervol") are written with one blank in front of a
// non-negative number: 8421376 → " 8421376".
QString BlankedNumberText(int64_t value);

// The leading number of a text, "12abc" → 12, "abc" → 0. Blanks anywhere are
// skipped, a sign, a fraction, an exponent and "&H" hex are understood.
double LeadingNumber(const QString& text);
// To the nearest whole number, halves to the even one; beyond int64_t the
// nearest bound, and 0 for NaN.
int64_t RoundToWhole(double value);

// The whole text must be a whole number (blanks around it allowed).
std::optional<int64_t> ParseWholeNumber(const QString& text);
