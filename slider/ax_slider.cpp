#include "slider/ax_slider.h"

#include "slider/default_pictures.h"
#include "slider/glissor_interfaces.h"
#include "slider/picture_box.h"

#include <QBuffer>
#include <QMouseEvent>
#include <QPixmap>

#include <cmath>
#include <limits>

namespace glissor {
namespace {

const QString kLinePictureKey = QStringLiteral("LinePicture");
const QString kKnobPictureKey = QStringLiteral("KnobPicture");
const QString kMaxValueKey = QStringLiteral("MaxValue");
constexpr int16_t kDefaultMaxValue = 500;
constexpr int16_t kCreationMove = -30000;

const QColor kControlBackground(0xC0, 0xC0, 0xC0); // light grey
const QColor kTrackBackground(0xFF, 0xFF, 0x80);   // light yellow, seen only where no picture is

// Shift, Ctrl and Alt as bits 1, 2 and 4.
int16_t shiftState(Qt::KeyboardModifiers modifiers)
{
    int16_t state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= 1;
    if (modifiers & Qt::ControlModifier)
        state |= 2;
    if (modifiers & Qt::AltModifier)
        state |= 4;
    return state;
}

// A stored picture: BMP bytes as Save writes them, or an image or pixmap a
// host put there itself. Anything unreadable counts as missing.
QImage storedPicture(const QVariantMap& bag, const QString& key)
{
    const QVariant stored = bag.value(key);
    if (stored.metaType() == QMetaType::fromType<QImage>())
        return stored.value<QImage>();
    if (stored.metaType() == QMetaType::fromType<QPixmap>())
        return stored.value<QPixmap>().toImage();
    if (stored.metaType() == QMetaType::fromType<QByteArray>())
        return QImage::fromData(stored.toByteArray());
    return {};
}

QByteArray bmpBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}

} // namespace

AxSlider::AxSlider(QWidget* parent)
    : QWidget(parent), SliderLine(new PictureBox(this, kTrackBackground)),
      SliderKnob(new PictureBox(SliderLine, QColor()))
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kControlBackground);
    setPalette(pal);
    setAutoFillBackground(true);
    SliderLine->setPicture(defaultTrackPicture());
    SliderKnob->setPicture(defaultKnobPicture());
    // A scale from the start, so a host that skips both initialisations
    // still gets a usable control.
    placeKnob();
    applySizeRule();
    RemoteIt(kCreationMove);
}

QImage AxSlider::LinePicture() const
{
    return SliderLine->picture();
}

QImage AxSlider::KnobPicture() const
{
    return SliderKnob->picture();
}

bool AxSlider::setLinePicture(const QImage& picture)
{
    if (gate_ && !gate_(DispLinePicture))
        return false;
    SliderLine->setPicture(picture);
    applySizeRule();
    dirty_ = true;
    return true;
}

bool AxSlider::setKnobPicture(const QImage& picture)
{
    if (gate_ && !gate_(DispKnobPicture))
        return false;
    SliderKnob->setPicture(picture);
    if (picture.isNull())
        SliderKnob->resize(0, 0);
    setKnobTop(knobTop_);
    dirty_ = true;
    return true;
}

bool AxSlider::setMaxValue(int16_t value)
{
    if (value < 1)
        return false;
    maxValue_ = value;
    dirty_ = true;
    return true;
}

double AxSlider::twipsPerPixel() const
{
    const int dpi = logicalDpiY();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

QSizeF AxSlider::knobSizeTwips() const
{
    return QSizeF(SliderKnob->size()) * twipsPerPixel();
}

QSizeF AxSlider::lineSizeTwips() const
{
    return QSizeF(SliderLine->size()) * twipsPerPixel();
}

QRect AxSlider::knobPixelRect() const
{
    return SliderKnob->geometry();
}

void AxSlider::placeKnob()
{
    const QSizeF line = lineSizeTwips();
    const QSizeF knob = knobSizeTwips();
    TwipsPerUnit = static_cast<float>((line.height() - knob.height()) / maxValue_);
    SliderLine->move(0, 0);
    knobLeft_ = line.width() / 2 - knob.width() / 2;
    setKnobTop(0);
    newPosition_ = 0;
    position_ = 0;
    applySizeRule();
}

void AxSlider::applySizeRule()
{
    setFixedSize(SliderLine->size());
}

void AxSlider::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (size() != SliderLine->size())
        applySizeRule();
}

void AxSlider::setKnobTop(double twips)
{
    knobTop_ = twips;
    const double perPixel = twipsPerPixel();
    // Only the knob moves; the track underneath keeps its drawing.
    SliderKnob->move(static_cast<int>(std::lround(knobLeft_ / perPixel)),
                     static_cast<int>(std::lround(knobTop_ / perPixel)));
}

void AxSlider::moveTo(int64_t t, int64_t d, int16_t shift)
{
    if (t < 0 || t > maxValue_) {
        newPosition_ = t < 0 ? 0 : maxValue_;
        if (position_ == newPosition_)
            return;
        moveDelta_ = static_cast<int16_t>(newPosition_ - position_);
        // Pinned at an end: the host hears of it before the knob moves.
        emit SliderIsMoving(newPosition_, moveDelta_, shift);
        setKnobTop(newPosition_ * static_cast<double>(TwipsPerUnit));
        position_ = newPosition_;
        return;
    }
    newPosition_ = static_cast<int16_t>(t);
    setKnobTop(newPosition_ * static_cast<double>(TwipsPerUnit));
    emit SliderIsMoving(newPosition_, static_cast<int16_t>(d), shift);
    position_ = newPosition_;
}

void AxSlider::RemoteIt(int16_t toMoveWith)
{
    // Wider than 16 bits, so a far move from near an end pins instead of
    // wrapping round.
    const int64_t target = int64_t{position_} + toMoveWith;
    if (toMoveWith == 0)
        return;
    moveTo(target, toMoveWith, 0);
}

void AxSlider::mousePressEvent(QMouseEvent* event)
{
    const double perPixel = twipsPerPixel();
    const double x = event->position().x() * perPixel;
    const double y = event->position().y() * perPixel;
    const QSizeF knob = knobSizeTwips();
    dragging_ = x >= knobLeft_ && x <= knobLeft_ + knob.width() && y >= knobTop_ && y <= knobTop_ + knob.height();
    if (dragging_)
        grabOffset_ = static_cast<int16_t>(std::nearbyint(y - knobTop_));
    emit StartOfMove(position_);
}

void AxSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::LeftButton || !dragging_)
        return;
    const double y = event->position().y() * twipsPerPixel();
    const double unit = (y - grabOffset_) / static_cast<double>(TwipsPerUnit);
    if (std::isnan(unit))
        return;
    // Pinned well outside the 16-bit range before the moving rules pin it
    // to 0..MaxValue; nearbyint rounds halves to even.
    constexpr double kFar = 1e9;
    const auto t = static_cast<int64_t>(std::nearbyint(std::clamp(unit, -kFar, kFar)));
    if (t == position_)
        return;
    moveDelta_ = static_cast<int16_t>(std::clamp<int64_t>(t - position_, INT16_MIN, INT16_MAX));
    moveTo(t, moveDelta_, shiftState(event->modifiers()));
}

void AxSlider::mouseReleaseEvent(QMouseEvent*)
{
    emit EndOfMove(position_);
}

void AxSlider::InitProperties()
{
    maxValue_ = kDefaultMaxValue;
    placeKnob();
}

void AxSlider::ReadProperties(const QVariantMap& bag)
{
    const QImage line = storedPicture(bag, kLinePictureKey);
    setLinePicture(line.isNull() ? defaultTrackPicture() : line);
    const QImage knob = storedPicture(bag, kKnobPictureKey);
    setKnobPicture(knob.isNull() ? defaultKnobPicture() : knob);
    bool ok = false;
    const int stored = bag.value(kMaxValueKey).toInt(&ok);
    maxValue_ = ok && stored >= 1 && stored <= INT16_MAX ? static_cast<int16_t>(stored) : kDefaultMaxValue;
    placeKnob();
    dirty_ = false;
}

void AxSlider::WriteProperties(QVariantMap& bag) const
{
    // Like any saved control, a property at its default is left out.
    if (!LinePicture().isNull())
        bag.insert(kLinePictureKey, bmpBytes(LinePicture()));
    if (!KnobPicture().isNull())
        bag.insert(kKnobPictureKey, bmpBytes(KnobPicture()));
    if (maxValue_ != kDefaultMaxValue)
        bag.insert(kMaxValueKey, int{maxValue_});
}

} // namespace glissor
