/*
 * Turns setting texts into flags, colours and numbers and back. The strict readers accept the
 * whole text or give nullopt, while leadingNumber never fails and falls back to 0, and
 * roundToWhole brings its double to an integer. Colour parsing and leading-number parsing both
 * read "&H" hex as a 32-bit pattern.
 */
#include "state/setting_values.h"

#include <cmath>
#include <limits>

bool flagUnlessFalse(const QString& text)
{
    // Case matters: "false" and the empty text both count as set.
    return text != QLatin1String("False");
}

bool flagOnlyIfTrue(const QString& text)
{
    return text == QLatin1String("True");
}

QString flagText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

namespace {

// Eight digits at most, read as a signed 32-bit pattern, so "FFFFFFFF" gives -1.
std::optional<int64_t> parseHex(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    bool ok = false;
    const uint32_t bits = digits.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return static_cast<int32_t>(bits);
}

bool isHexPrefix(QStringView text)
{
    return text.size() >= 2 && text[0] == QLatin1Char('&')
           && (text[1] == QLatin1Char('H') || text[1] == QLatin1Char('h'));
}

} // namespace

std::optional<int32_t> parseColour(const QString& text)
{
    const QString t = text.trimmed();
    if (isHexPrefix(t)) {
        if (const auto v = parseHex(QStringView(t).mid(2)))
            return static_cast<int32_t>(*v);
        return std::nullopt;
    }
    // A decimal colour must lie in int32_t's range: "99999999999" parses as int64_t but fails
    // here.
    if (const auto v = parseWholeNumber(t);
        v && *v >= std::numeric_limits<int32_t>::min() && *v <= std::numeric_limits<int32_t>::max())
        return static_cast<int32_t>(*v);
    return std::nullopt;
}

QString blankedNumberText(int64_t value)
{
    return value >= 0 ? QLatin1Char(' ') + QString::number(value) : QString::number(value);
}

double leadingNumber(const QString& text)
{
    QString t;
    // Blanks are dropped from the whole text first, so "1 2 3" reads as 123.
    for (QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            t.append(c);
    }
    if (isHexPrefix(t)) {
        qsizetype end = 2;
        // end < 10 stops the scan after eight digits past the two-character prefix; with no
        // digits, parseHex fails and the result is 0.
        while (end < t.size() && end < 10 && QStringLiteral("0123456789abcdefABCDEF").contains(t[end]))
            ++end;
        return static_cast<double>(parseHex(QStringView(t).mid(2, end - 2)).value_or(0));
    }
    // Longest prefix of the form [sign] digits [. digits] [e [sign] digits].
    qsizetype i = 0;
    auto digits = [&] {
        const qsizetype from = i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
            ++i;
        return i - from;
    };
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    qsizetype mantissa = digits();
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        mantissa += digits();
    }
    // No digit before or after the point, as in "-" or ".", reads as 0.
    if (mantissa == 0)
        return 0;
    qsizetype end = i;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ++i;
        // The exponent is kept only with a digit after it: "7e" ends before the e and gives 7.
        if (digits() > 0)
            end = i;
    }
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    // An overflowing text such as "1e999" gives 0 rather than infinity.
    return ok && std::isfinite(value) ? value : 0;
}

int64_t roundToWhole(double value)
{
    // Converting a double outside int64_t's range is undefined; such values
    // come from texts like "1e300" and saturate instead.
    constexpr double kBound = 9223372036854775808.0; // 2^63
    const double rounded = std::nearbyint(value);
    if (std::isnan(rounded))
        return 0;
    // 2^63 is exact as a double; -2^63 itself fits, so it passes through to the last line.
    if (rounded >= kBound)
        return std::numeric_limits<int64_t>::max();
    if (rounded < -kBound)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(rounded);
}

std::optional<int64_t> parseWholeNumber(const QString& text)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}
