/*
 * Trims and fits text for fixed-width fields, counting width in UTF-16 units.
 */
#include "discinfo/fixed_text.h"

QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

QString fitToWidth(const QString& text, int width)
{
    if (text.size() >= width) {
        QString cut = text.left(width);
        // Half a surrogate pair becomes a blank, which keeps the width: "ab" plus an emoji at
        // width 3 gives "ab ".
        if (width > 0 && cut.back().isHighSurrogate())
            cut.back() = QLatin1Char(' ');
        return cut;
    }
    return text + QString(width - text.size(), QLatin1Char(' '));
}
