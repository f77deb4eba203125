/*
 * Turns a caption into board cells. NFC composition merges a letter with its combining accent, and
 * toUcs4 makes a surrogate pair one code point. Format characters and variation selectors are
 * dropped.
 */
#include "display/board_characters.h"

#include <QChar>

#include <algorithm>

namespace {

// Invisible: they only choose among a character's forms.
bool isVariationSelector(char32_t code)
{
    return (code >= 0xFE00 && code <= 0xFE0F) || (code >= 0xE0100 && code <= 0xE01EF);
}

} // namespace

std::vector<char32_t> boardCharacters(const QString& caption)
{
    const QList<uint> codes = caption.normalized(QString::NormalizationForm_C).toUcs4();
    std::vector<char32_t> characters;
    characters.reserve(std::size_t(std::min<qsizetype>(codes.size(), kMaxBoardCharacters)));
    for (uint code : codes) {
        if (QChar::category(code) == QChar::Other_Format || isVariationSelector(code))
            continue;
        // The cap is checked after skipping, so invisible characters never use up cells.
        if (int(characters.size()) == kMaxBoardCharacters)
            break;
        characters.push_back(char32_t(code));
    }
    return characters;
}
