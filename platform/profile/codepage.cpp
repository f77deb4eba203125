#include "platform/profile/codepage.h"

#include <array>

namespace codepage {
namespace {

// 0x80..0x9F; 0 marks the bytes Windows-1252 leaves undefined.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char16_t decode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F && kHighControls[byte - 0x80] != 0)
        return kHighControls[byte - 0x80];
    return byte;
}

// Letters and signs without a decomposition to a Windows-1252 letter, with
// the one they are written as when that is all there is.
struct Substitute {
    char16_t from;
    char to;
};
constexpr std::array<Substitute, 16> kSubstitutes = {{
    {0x0110, 'D'}, {0x0111, 'd'}, {0x0126, 'H'}, {0x0127, 'h'}, {0x0131, 'i'}, {0x0141, 'L'},
    {0x0142, 'l'}, {0x0166, 'T'}, {0x0167, 't'}, {0x2010, '-'}, {0x2011, '-'}, {0x2012, '-'},
    {0x2212, '-'}, {0x2032, '\''}, {0x2033, '"'}, {0x2044, '/'},
}};

// The byte of a character the code page has, or 0.
char directByte(char16_t u)
{
    if ((u > 0 && u < 0x80) || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (int b = 0; b < 32; ++b) {
        if (kHighControls[b] == u || (kHighControls[b] == 0 && u == 0x80 + b))
            return static_cast<char>(0x80 + b);
    }
    return 0;
}

char bestFitByte(char16_t u)
{
    for (const Substitute& s : kSubstitutes)
        if (s.from == u)
            return s.to;
    // The base letter of an accented one: the first character of its
    // decomposition, itself decomposed again when need be ("ǖ" → "ü").
    for (QString parts = QChar(u).decomposition(); !parts.isEmpty(); parts = parts.front().decomposition()) {
        if (parts.front().isHighSurrogate())
            break;
        if (const char byte = directByte(parts.front().unicode()); byte != 0 && parts.front().isLetter())
            return byte;
    }
    return '?';
}

} // namespace

QString fromWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes)
        text.append(QChar(decode(static_cast<unsigned char>(c))));
    return text;
}

QByteArray toWindows1252(const QString& text, Missing missing)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        char out = '?';
        if (QChar::isHighSurrogate(u)) {
            ++i; // one '?' for the whole pair
        } else if (u == 0) {
            out = 0;
        } else if (const char byte = directByte(u); byte != 0) {
            out = byte;
        } else if (missing == Missing::BestFit) {
            out = bestFitByte(u);
        }
        bytes.append(out);
    }
    return bytes;
}

} // namespace codepage
