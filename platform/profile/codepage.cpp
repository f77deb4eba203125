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

} // namespace

QString fromWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes)
        text.append(QChar(decode(static_cast<unsigned char>(c))));
    return text;
}

QByteArray toWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        char out = '?';
        if (QChar::isHighSurrogate(u)) {
            ++i; // one '?' for the whole pair
        } else if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out = static_cast<char>(u);
        } else {
            for (int b = 0; b < 32; ++b) {
                if (kHighControls[b] == u || (kHighControls[b] == 0 && u == 0x80 + b)) {
                    out = static_cast<char>(0x80 + b);
                    break;
                }
            }
        }
        bytes.append(out);
    }
    return bytes;
}

} // namespace codepage
