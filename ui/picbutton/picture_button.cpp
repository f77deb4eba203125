/*
 * Paints a push button as a style bevel with a picture centred above an optional caption inside a
 * padded face. sizeHint and paintEvent use the same padding and gap constants, so the size asked
 * for matches what is drawn. The gap counts only when both picture and caption exist. The
 * constructor forwards QAbstractButton::clicked to leftClicked, so the signal obeys the base
 * class's rules for which clicks count.
 */
#include "ui/picbutton/picture_button.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// Blank space in pixels between the bevel edge and the content, on every side.
constexpr int kPadding = 4;
// Pixels between picture and caption, used only when both are shown.
constexpr int kCaptionGap = 2;

// The disabled look: the picture in grey, lighter, so the button reads as off.
QImage greyed(const QImage& picture)
{
    // ARGB32 lets each scan line be read as QRgb values and keeps each pixel's alpha.
    QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Halves the grey level and lifts it into 128..255: black becomes 128 and white 128 +
            // 127 = 255, so the greyed picture is always light.
            const int level = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(level, level, level, qAlpha(line[x]));
        }
    }
    return grey;
}

} // namespace

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent)
{
    // Every click the base class accepts is passed on as leftClicked.
    connect(this, &QAbstractButton::clicked, this, &PictureButton::leftClicked);
}

// Delegates first so the clicked connection exists before picture and caption are set.
PictureButton::PictureButton(const QImage& picture, const QString& caption, QWidget* parent) : PictureButton(parent)
{
    setPicture(picture);
    setCaption(caption);
}

void PictureButton::setPicture(const QImage& picture)
{
    picture_ = picture;
    // The size hint depends on the picture, so layouts are asked to measure again before the
    // repaint.
    updateGeometry();
    update();
}

QSize PictureButton::sizeHint() const
{
    // Example: a 10x10 picture with a caption measuring 80x14 gives 80 wide and 10 + 2 + 14 = 26
    // high, then 8 padding each way: 88x34.
    QSize content = picture_.size();
    if (!text().isEmpty()) {
        // TextShowMnemonic measures "&" as an underline marker, not as a drawn character.
        const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text());
        content = QSize(std::max(content.width(), textSize.width()),
                        content.height() + (picture_.isNull() ? 0 : kCaptionGap) + textSize.height());
    }
    return content + QSize(2 * kPadding, 2 * kPadding);
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton face;
    face.initFrom(this);
    face.features = QStyleOptionButton::None;
    if (isDown())
        face.state |= QStyle::State_Sunken;
    else
        face.state |= QStyle::State_Raised;
    // Only the bevel is drawn by the style; picture and caption are placed by hand below.
    painter.drawControl(QStyle::CE_PushButtonBevel, face);

    // Pressed content moves by one pixel, as a real key would.
    const int shift = isDown() ? 1 : 0;
    // Both edges move by the shift, so the content box keeps its size and slides one pixel down
    // and right while pressed.
    const QRect inner = rect().adjusted(kPadding + shift, kPadding + shift, -kPadding + shift, -kPadding + shift);
    const int textHeight = text().isEmpty() ? 0 : fontMetrics().height();
    const int gap = (text().isEmpty() || picture_.isNull()) ? 0 : kCaptionGap;
    const int contentHeight = (picture_.isNull() ? 0 : picture_.height()) + gap + textHeight;
    // Centres the picture, gap and caption block vertically inside the padded area.
    int top = inner.top() + (inner.height() - contentHeight) / 2;

    if (!picture_.isNull()) {
        // A greyed copy is made on each paint while disabled; the stored picture is not changed.
        const QImage shown = isEnabled() ? picture_ : greyed(picture_);
        const QPoint at(inner.left() + (inner.width() - shown.width()) / 2, top);
        painter.drawImage(at, shown);
        top += shown.height() + gap;
    }
    if (!text().isEmpty()) {
        const QRect textBox(inner.left(), top, inner.width(), textHeight);
        style()->drawItemText(&painter, textBox, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), text(),
                              QPalette::ButtonText);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame sits 3 pixels inside the button edge.
        focus.rect = rect().adjusted(3, 3, -3, -3);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
