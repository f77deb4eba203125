#pragma once
// Windows-1252, the 8-bit code page of the files users bring over from
// Windows (data.cd, cdplayer.ini, color.ini).
#include <QByteArray>
#include <QString>

namespace codepage {

// Every byte maps to one character; the five bytes the code page leaves
// undefined map to the control characters of the same value.
QString fromWindows1252(const QByteArray& bytes);

// What becomes of a character the code page lacks.
enum class Missing {
    Question, // '?'
    // The nearest letter the code page has, where there is one: the letter
    // without its accents ("ą" gives "a", "Ő" gives "O"), a few letters with
    // a stroke ("ł" gives "l") and dashes and primes ("‐" gives "-"); '?'
    // for every other character (Greek, Cyrillic, CJK, ...).
    BestFit,
};

// Characters the code page lacks become what missing says; a surrogate pair
// is one character.
QByteArray toWindows1252(const QString& text, Missing missing = Missing::Question);

} // namespace codepage
