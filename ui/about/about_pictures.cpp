/*
 * Draws the About box's pictures in code at any device pixel ratio: two logos the box alternates,
 * the tall credits picture, and a hand cursor. Each picture starts as a black canvas of the
 * logical size times the ratio, so painting uses logical coordinates and stays sharp on dense
 * screens. The logos share a font helper and a routine that fills centred text with a vertical
 * gradient.
 */
#include "ui/about/about_pictures.h"

#include "state/maker.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>

namespace {

// Logical sizes in pixels. The box's logo place of 3225 x 420 twips is 215 x 28 pixels at 15 twips
// per pixel.
constexpr QSize kLogoSize(215, 28);
constexpr QSize kCreditsSize(225, 864);

QFont logoFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Absolute spacing adds 2 pixels between letters.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    return font;
}

// Text filled with a vertical gradient: the logos' lettering.
void drawGradientText(QPainter& painter, const QRectF& box, const QFont& font, const QString& text, QColor top,
                      QColor bottom)
{
    QPainterPath path;
    // The text is laid out at the origin and its bounding box is then moved onto the box's centre,
    // so placement does not depend on the font's ascent.
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    path.translate(box.center() - bounds.center());
    // The gradient spans the target box rather than the glyphs, so a given height gets the same
    // colour whatever the text.
    QLinearGradient fill(0, box.top(), 0, box.bottom());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.fillPath(path, fill);
}

QImage blackCanvas(QSize size, qreal ratio)
{
    // Example: 215 x 28 at ratio 2 gives a 430 x 56 image that reports 215 x 28 logical pixels.
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    return image;
}

} // namespace

QImage productLogoPicture(qreal ratio)
{
    QImage image = blackCanvas(kLogoSize, ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = logoFont(20, true);
    QPainterPath word;
    word.addText(0, 0, font, QStringLiteral("QUILLON"));
    // The disc mark and the word, centred together.
    constexpr double kDisc = 11, kGap = 8;
    const QRectF wordBounds = word.boundingRect();
    // The disc's diameter, the gap and the word are centred as one group. With a word 120 wide the
    // group is 150 wide and starts at 32.5.
    const double groupWidth = 2 * kDisc + kGap + wordBounds.width();
    const double left = (kLogoSize.width() - groupWidth) / 2;
    const QPointF centre(left + kDisc, kLogoSize.height() / 2.0);
    // The focal point sits 3 pixels up and left of centre, which puts the highlight off-centre.
    QRadialGradient disc(centre, kDisc, centre - QPointF(3, 3));
    disc.setColorAt(0, QColor(0xE0, 0xFF, 0xFF));
    disc.setColorAt(0.6, QColor(0x30, 0xC0, 0xD0));
    disc.setColorAt(1, QColor(0x10, 0x50, 0x60));
    painter.setBrush(disc);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(centre, kDisc, kDisc);
    painter.setBrush(Qt::black);
    // A black dot of radius 3 marks the disc's centre.
    painter.drawEllipse(centre, 3, 3);
    const double wordLeft = left + 2 * kDisc + kGap;
    drawGradientText(painter, QRectF(wordLeft, 0, wordBounds.width(), kLogoSize.height()), font,
                     QStringLiteral("QUILLON"), QColor(0xF0, 0xFF, 0xFF), QColor(0x20, 0xB0, 0xC8));
    return image;
}

QImage makerLogoPicture(qreal ratio)
{
    QImage image = blackCanvas(kLogoSize, ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xC0, 0x30, 0x30), 1));
    // A 1-pixel pen centred at y 22.5 covers pixel row 22 exactly under antialiasing, instead of
    // spreading over two rows.
    painter.drawLine(QPointF(8, 22.5), QPointF(207, 22.5));
    // The name is centred in the 22 pixels above the line.
    drawGradientText(painter, QRectF(0, 0, 215, 22), logoFont(17, true), kMakerName.toUpper(), QColor(0xFF, 0xE8, 0xC0),
                     QColor(0xE0, 0x70, 0x30));
    return image;
}

QImage creditsPicture(qreal ratio)
{
    struct CreditLine {
        const char* text;
        int pixelSize;
        bool heading;
    };
    static const std::array<CreditLine, 17> kLines = {{
        {"QUILLON", 22, true},
        {"audio CD player", 12, false},
        {"", 12, false},
        {"Programming", 14, true},
        {"the Quillon developers", 12, false},
        {"", 12, false},
        {"Deck and pictures", 14, true},
        {"drawn for Quillon", 12, false},
        {"", 12, false},
        {"Slider control", 14, true},
        {"Glissor", 12, false},
        {"", 12, false},
        {"Built with", 14, true},
        {"Qt, libcdio, ALSA", 12, false},
        {"", 12, false},
        {"Thank you for listening", 14, true},
        {"", 12, false},
    }};

    QImage image = blackCanvas(kCreditsSize, ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Each row is pixelSize + 20 high, starting at y 6. The 17 rows take 564 pixels and end at
    // 570, leaving the rest of the 864-pixel picture black.
    int y = 6;
    for (const CreditLine& line : kLines) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(line.pixelSize);
        font.setBold(line.heading);
        painter.setFont(font);
        painter.setPen(line.heading ? QColor(0x40, 0xD8, 0xE8) : QColor(0xD8, 0xD8, 0xD8));
        const int height = line.pixelSize + 20;
        // Empty strings still move y on, which makes blank spacer rows.
        painter.drawText(QRect(0, y, kCreditsSize.width(), height), Qt::AlignHCenter | Qt::AlignVCenter,
                         QString::fromLatin1(line.text));
        y += height;
    }
    return image;
}

QCursor handCursor()
{
    // Hot spot at the tip of the index finger: 'X' outline, '.' fill.
    static const std::array<const char*, 16> kRows = {
        "     XX         ", "    X..X        ", "    X..X        ", "    X..X        ",
        "    X..XXX      ", "    X..X..XXX   ", "    X..X..X..XX ", "XX  X........X.X",
        "X..XX..........X", "X...X..........X", " X.............X", "  X............X",
        "  X...........X ", "   X..........X ", "    X........X  ", "    XXXXXXXXXX  ",
    };
    // 'X' becomes black and '.' white; any other character leaves the pixel transparent.
    QImage hand(16, 16, QImage::Format_ARGB32);
    hand.fill(Qt::transparent);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (kRows[y][x] == 'X')
                hand.setPixel(x, y, qRgb(0, 0, 0));
            else if (kRows[y][x] == '.')
                hand.setPixel(x, y, qRgb(255, 255, 255));
        }
    }
    // The hot spot is at column 5, row 0 of the 16 x 16 image.
    return QCursor(QPixmap::fromImage(hand), 5, 0);
}
