#pragma once
// How setting texts turn into values and back. Readers convert exactly this
// way; the conversions are part of the stored format.
#include <QString>

#include <cstdint>
#include <optional>

// "Usetheme" (at start-up) and "Label": set unless the text is exactly "False".
bool flagUnlessFalse(const QString& text);
// Every other flag: set only when the text is exactly "True".
bool flagOnlyIfTrue(const QString& text);
QString flagText(bool value);

// A colour: the whole text as a 32-bit number, decimal or "&H" hexadecimal,
// blanks around it ignored. Anything else fails.
std::optional<int32_t> parseColour(const QString& text);
// Colours (and "cdvol", "mastervol") are written with one blank in front of a
// non-negative number: 8421376 → " 8421376".
QString blankedNumberText(int64_t value);

// The leading number of a text, "12abc" → 12, "abc" → 0. Blanks anywhere are
// skipped, a sign, a fraction, an exponent and "&H" hex are understood.
double leadingNumber(const QString& text);
// To the nearest whole number, halves to the even one; beyond int64_t the
// nearest bound, and 0 for NaN.
int64_t roundToWhole(double value);

// The whole text must be a whole number (blanks around it allowed).
std::optional<int64_t> parseWholeNumber(const QString& text);
