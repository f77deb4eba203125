/*
 * A vertical slider made of two PictureBox children, a track picture with a knob picture on it,
 * whose value runs from 0 to maxValue_. Geometry is kept in twips: placeKnob() derives
 * twipsPerUnit_ from the track and knob heights, and setKnobTop() converts a twip offset to pixels
 * to move the knob. Mouse drags and moveKnobBy() both go through moveTo(), which pins the value to
 * 0..maxValue_ and emits sliderIsMoving; presses and releases emit startOfMove and endOfMove.
 * initProperties() or readProperties() sets the scale, and writeProperties() stores the pictures
 * as BMP bytes for readProperties() to load back.
 */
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
    // Example: Shift with Alt held gives 1 | 4 = 5.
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
    // A missing key gives an invalid QVariant, which matches none of the types and yields a null
    // image.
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
    // If encoding fails the array stays empty, and storedPicture reads that back as a null image.
    picture.save(&buffer, "BMP");
    return bytes;
}

} // namespace

AxSlider::AxSlider(QWidget* parent)
    : QWidget(parent), line_(new PictureBox(this, kTrackBackground)), knob_(new PictureBox(line_, QColor()))
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kControlBackground);
    setPalette(pal);
    setAutoFillBackground(true);
    line_->setPicture(defaultTrackPicture());
    knob_->setPicture(defaultKnobPicture());
    // A scale from the start, so a host that skips both initialisations
    // still gets a usable control.
    placeKnob();
    applySizeRule();
    // From position 0, a move of -30000 pins at 0. The position does not change, so moveTo returns
    // without emitting a signal or moving the knob.
    moveKnobBy(kCreationMove);
}

QImage AxSlider::linePicture() const
{
    return line_->picture();
}

QImage AxSlider::knobPicture() const
{
    return knob_->picture();
}

bool AxSlider::setLinePicture(const QImage& picture)
{
    // When gate_ is set and refuses, the picture and dirty_ stay as they were and the caller gets
    // false.
    if (gate_ && !gate_(DispLinePicture))
        return false;
    line_->setPicture(picture);
    applySizeRule();
    dirty_ = true;
    return true;
}

bool AxSlider::setKnobPicture(const QImage& picture)
{
    if (gate_ && !gate_(DispKnobPicture))
        return false;
    knob_->setPicture(picture);
    // A null knob picture leaves the knob sized 0 by 0.
    if (picture.isNull())
        knob_->resize(0, 0);
    // Applies the current top again, so the new knob stands where the old one stood.
    setKnobTop(knobTop_);
    dirty_ = true;
    return true;
}

bool AxSlider::setMaxValue(int16_t value)
{
    // Zero and negative maxima are refused, since placeKnob divides by maxValue_.
    if (value < 1)
        return false;
    maxValue_ = value;
    dirty_ = true;
    return true;
}

double AxSlider::twipsPerPixel() const
{
    const int dpi = logicalDpiY();
    // At 96 dots per inch a pixel is 1440 / 96 = 15 twips, the same value used when no DPI is
    // reported.
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

QSizeF AxSlider::knobSizeTwips() const
{
    return QSizeF(knob_->size()) * twipsPerPixel();
}

QSizeF AxSlider::lineSizeTwips() const
{
    return QSizeF(line_->size()) * twipsPerPixel();
}

QRect AxSlider::knobPixelRect() const
{
    return knob_->geometry();
}

void AxSlider::placeKnob()
{
    const QSizeF line = lineSizeTwips();
    const QSizeF knob = knobSizeTwips();
    // At 15 twips per pixel, a 150-pixel track (2250 twips), a 10-pixel knob (150 twips) and
    // MaxValue 500 give 2100 / 500 = 4.2 twips per unit. Value 500 then puts the knob's top 2100
    // twips down, with its bottom flush with the track's.
    twipsPerUnit_ = static_cast<float>((line.height() - knob.height()) / maxValue_);
    line_->move(0, 0);
    // Centres the knob horizontally on the track.
    knobLeft_ = line.width() / 2 - knob.width() / 2;
    setKnobTop(0);
    // Placing the knob sets the value back to 0 without emitting anything.
    newPosition_ = 0;
    position_ = 0;
    applySizeRule();
}

void AxSlider::applySizeRule()
{
    // The control is fixed at exactly the size of its track picture.
    setFixedSize(line_->size());
}

void AxSlider::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Any resize to a size other than the track's is undone.
    if (size() != line_->size())
        applySizeRule();
}

void AxSlider::setKnobTop(double twips)
{
    knobTop_ = twips;
    // Twips round to the nearest pixel, so 1050 twips at 15 per pixel is pixel 70.
    const double perPixel = twipsPerPixel();
    // Only the knob moves; the track underneath keeps its drawing.
    knob_->move(static_cast<int>(std::lround(knobLeft_ / perPixel)),
                static_cast<int>(std::lround(knobTop_ / perPixel)));
}

void AxSlider::moveTo(int64_t t, int64_t d, int16_t shift)
{
    // With maxValue_ 500 and position 495, a target of 520 pins to 500 and reports a delta of 5,
    // not the 25 asked for.
    if (t < 0 || t > maxValue_) {
        newPosition_ = t < 0 ? 0 : maxValue_;
        // Already at that end, nothing is emitted, so dragging further past an end stays silent.
        if (position_ == newPosition_)
            return;
        moveDelta_ = static_cast<int16_t>(newPosition_ - position_);
        // Pinned at an end: the host hears of it before the knob moves.
        emit sliderIsMoving(newPosition_, moveDelta_, shift);
        setKnobTop(newPosition_ * static_cast<double>(twipsPerUnit_));
        position_ = newPosition_;
        return;
    }
    newPosition_ = static_cast<int16_t>(t);
    // In range, the knob moves first and the host hears of it afterwards, with the delta the
    // caller passed.
    setKnobTop(newPosition_ * static_cast<double>(twipsPerUnit_));
    emit sliderIsMoving(newPosition_, static_cast<int16_t>(d), shift);
    position_ = newPosition_;
}

void AxSlider::moveKnobBy(int16_t toMoveWith)
{
    // Wider than 16 bits, so a far move from near an end pins instead of
    // wrapping round.
    const int64_t target = int64_t{position_} + toMoveWith;
    // A zero move returns before moveTo, so nothing is emitted.
    if (toMoveWith == 0)
        return;
    // No keyboard state is known here, so shift is 0.
    moveTo(target, toMoveWith, 0);
}

void AxSlider::mousePressEvent(QMouseEvent* event)
{
    const double perPixel = twipsPerPixel();
    const double x = event->position().x() * perPixel;
    const double y = event->position().y() * perPixel;
    const QSizeF knob = knobSizeTwips();
    // The hit test works in twips and includes the knob's edges. Dragging starts only when the
    // press lands on the knob.
    dragging_ = x >= knobLeft_ && x <= knobLeft_ + knob.width() && y >= knobTop_ && y <= knobTop_ + knob.height();
    if (dragging_)
        grabOffset_ = static_cast<int16_t>(std::nearbyint(y - knobTop_));
    // Emitted on every press, on the knob or off it, with the current value.
    emit startOfMove(position_);
}

void AxSlider::mouseMoveEvent(QMouseEvent* event)
{
    // Only a drag with the left button alone held counts.
    if (event->buttons() != Qt::LeftButton || !dragging_)
        return;
    const double y = event->position().y() * twipsPerPixel();
    const double unit = (y - grabOffset_) / static_cast<double>(twipsPerUnit_);
    // When twipsPerUnit_ is 0, which happens when the track and knob are the same height, 0/0
    // gives NaN and the move is ignored. A nonzero offset over 0 gives infinity, which the clamp
    // pins.
    if (std::isnan(unit))
        return;
    // Pinned well outside the 16-bit range before the moving rules pin it
    // to 0..MaxValue; nearbyint rounds halves to even.
    constexpr double kFar = 1e9;
    const auto t = static_cast<int64_t>(std::nearbyint(std::clamp(unit, -kFar, kFar)));
    if (t == position_)
        return;
    // The delta is clamped to 16 bits before moveTo, which replaces it with the pinned distance
    // when the target lies outside 0..maxValue_.
    moveDelta_ = static_cast<int16_t>(std::clamp<int64_t>(t - position_, INT16_MIN, INT16_MAX));
    moveTo(t, moveDelta_, shiftState(event->modifiers()));
}

void AxSlider::mouseReleaseEvent(QMouseEvent*)
{
    // Emitted on every release, whether or not a drag took place.
    emit endOfMove(position_);
}

void AxSlider::initProperties()
{
    // A newly created control gets the default scale of 500 units.
    maxValue_ = kDefaultMaxValue;
    placeKnob();
}

void AxSlider::readProperties(const QVariantMap& bag)
{
    // A missing or unreadable picture falls back to the built-in one.
    const QImage line = storedPicture(bag, kLinePictureKey);
    setLinePicture(line.isNull() ? defaultTrackPicture() : line);
    const QImage knob = storedPicture(bag, kKnobPictureKey);
    setKnobPicture(knob.isNull() ? defaultKnobPicture() : knob);
    bool ok = false;
    const int stored = bag.value(kMaxValueKey).toInt(&ok);
    // A MaxValue that is not a number, or lies outside 1..32767, gives the default 500.
    maxValue_ = ok && stored >= 1 && stored <= INT16_MAX ? static_cast<int16_t>(stored) : kDefaultMaxValue;
    placeKnob();
    // Reading does not count as a change, so dirty_ is cleared after the setters have set it.
    dirty_ = false;
}

void AxSlider::writeProperties(QVariantMap& bag) const
{
    // Like any saved control, a property at its default is left out.
    if (!linePicture().isNull())
        bag.insert(kLinePictureKey, bmpBytes(linePicture()));
    if (!knobPicture().isNull())
        bag.insert(kKnobPictureKey, bmpBytes(knobPicture()));
    // Pictures go out as BMP bytes, which storedPicture reads back through QImage::fromData.
    // MaxValue is stored as an int only when it differs from 500, and reading a bag without it
    // gives 500 again.
    if (maxValue_ != kDefaultMaxValue)
        bag.insert(kMaxValueKey, int{maxValue_});
}

} // namespace glissor
