#pragma once
// Windows-1252, the 8-bit code page of the files users bring over from
// Windows (data.cd, cdplayer.ini, color.ini).
#include <QByteArray>
#include <QString>

namespace codepage {

// Every byte maps to one character; the five bytes the code page leaves
// undefined map to the control characters of the same value.
QString fromWindows1252(const QByteArray& bytes);

// Characters the code page lacks become '?'.
QByteArray toWindows1252(const QString& text);

} // namespace codepage
