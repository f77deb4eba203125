/*
 * Fits texts to the board's cells. Trimming removes only U+0020; counting and cutting work on the
 * NFC-composed text, where a surrogate pair takes one cell. fit pads to kCells or, when the text
 * is too long, appends two blanks.
 */
#include "engine/board_text.h"

#include <algorithm>

namespace board_text {

QString trimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

qsizetype cellCount(const QString& text)
{
    const QString composed = text.normalized(QString::NormalizationForm_C);
    // Each low surrogate closes a pair whose high half is already counted, so subtracting them
    // counts each pair once.
    return composed.size() - std::count_if(composed.begin(), composed.end(), [](QChar c) { return c.isLowSurrogate(); });
}

QString leftCells(const QString& text, qsizetype cells)
{
    const QString composed = text.normalized(QString::NormalizationForm_C);
    qsizetype end = 0;
    for (qsizetype taken = 0; end < composed.size() && taken < cells; ++taken)
        end += composed.at(end).isHighSurrogate() && end + 1 < composed.size() ? 2 : 1;
    return composed.left(end);
}

QString fit(const QString& text)
{
    const QString trimmed = trimSpaces(text);
    const qsizetype cells = cellCount(trimmed);
    if (cells > kCells)
        return trimmed + QStringLiteral("  ");
    return trimmed + QString(kCells - cells, QLatin1Char(' '));
}

QString twoDigits(int number)
{
    const QString digits = QString::number(number);
    return digits.size() == 1 ? QLatin1Char('0') + digits : digits;
}

} // namespace board_text
