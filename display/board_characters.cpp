#include "display/board_characters.h"

#include <QChar>

std::vector<char32_t> boardCharacters(const QString& caption)
{
    const QList<uint> codes = caption.normalized(QString::NormalizationForm_C).toUcs4();
    std::vector<char32_t> characters;
    characters.reserve(std::size_t(std::min<qsizetype>(codes.size(), kMaxBoardCharacters)));
    for (uint code : codes) {
        if (QChar::category(code) == QChar::Other_Format)
            continue;
        if (int(characters.size()) == kMaxBoardCharacters)
            break;
        characters.push_back(char32_t(code));
    }
    return characters;
}
