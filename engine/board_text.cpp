#include "engine/board_text.h"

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

QString fit(const QString& text)
{
    const QString trimmed = trimSpaces(text);
    if (trimmed.size() > kCells)
        return trimmed + QStringLiteral("  ");
    return trimmed.leftJustified(kCells, QLatin1Char(' '));
}

QString twoDigits(int number)
{
    const QString digits = QString::number(number);
    return digits.size() == 1 ? QLatin1Char('0') + digits : digits;
}

} // namespace board_text
