/*
 * Converts one protocol line between bytes and text, reading or writing UTF-8 only when the level
 * allows it and the bytes are valid, otherwise Windows-1252.
 */
#include "discinfo/cddb/cddb_charset.h"

#include "platform/profile/codepage.h"

QString decodeLine(const QByteArray& line, CddbCharset charset)
{
    if (charset == CddbCharset::Utf8 && line.isValidUtf8())
        return QString::fromUtf8(line);
    return codepage::fromWindows1252(line);
}

QByteArray encodeLine(const QString& line, CddbCharset charset)
{
    return charset == CddbCharset::Utf8 ? line.toUtf8() : codepage::toWindows1252(line);
}
