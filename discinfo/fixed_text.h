#pragma once
// Text fields of a fixed number of characters, as the disc record keeps them:
// storing pads with blanks on the right or cuts to the width, and reading
// always yields the full width, trailing blanks included.
#include <QString>

// Leading and trailing blanks (U+0020 only) removed. Tabs and no-break
// spaces are part of a name, so they stay.
QString trimBlanks(const QString& text);

// The text cut or blank-padded to exactly width characters. A cut never
// leaves half of a surrogate pair behind.
QString fitToWidth(const QString& text, int width);

template <int Width>
class FixedText {
public:
    static constexpr int kWidth = Width;

    FixedText() : text_(Width, QLatin1Char(' ')) {}
    FixedText(const QString& text) : text_(fitToWidth(text, Width)) {}

    FixedText& operator=(const QString& text)
    {
        text_ = fitToWidth(text, Width);
        return *this;
    }

    const QString& text() const { return text_; }
    operator const QString&() const { return text_; }
    QString trimmed() const { return trimBlanks(text_); }

    bool operator==(const FixedText&) const = default;

private:
    QString text_;
};
