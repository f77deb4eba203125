#pragma once
// AxSlider: a vertical slider drawn from a track picture and a knob picture.
// Its value runs from 0 (knob at the top) to MaxValue (knob at the bottom).
// There is no value property: hosts learn the value from the events and move
// the knob only relatively, by RemoteIt.
//
// Geometry is kept in twips (1/1440 inch), as hosts of the control measure
// it, and turned into pixels only to place the knob on screen.
#include <QImage>
#include <QVariantMap>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace glissor {

class PictureBox;

class AxSlider : public QWidget {
    Q_OBJECT

public:
    explicit AxSlider(QWidget* parent = nullptr);

    QImage linePicture() const;
    QImage knobPicture() const;
    int16_t maxValue() const { return maxValue_; }
    // Each returns false when the host's gate refused the change.
    bool setLinePicture(const QImage& picture);
    bool setKnobPicture(const QImage& picture);
    // Does not rescale or move the knob; that happens only when properties
    // are initialised or read. Values below 1 are refused (the scale divides
    // by MaxValue).
    bool setMaxValue(int16_t value);

    void moveKnobBy(int16_t toMoveWith);

    // Persistence: a new control, one read from saved properties, and the
    // saved form ("LinePicture", "KnobPicture", "MaxValue").
    void initProperties();
    void readProperties(const QVariantMap& bag);
    void writeProperties(QVariantMap& bag) const;
    bool isDirty() const { return dirty_; }
    void clearDirty() { dirty_ = false; }

    // Asked before a picture changes; the default allows every change.
    void setPropertyGate(std::function<bool(int32_t dispatchId)> gate) { gate_ = std::move(gate); }

    // For the host's layout and for tests: where things are now.
    int16_t position() const { return position_; }
    float twipsPerUnit() const { return twipsPerUnit_; }
    double knobTopTwips() const { return knobTop_; }
    double knobLeftTwips() const { return knobLeft_; }
    QRect knobPixelRect() const;
    double twipsPerPixel() const;

signals:
    void sliderIsMoving(short value, short movedWith, short shift);
    void startOfMove(short value);
    void endOfMove(short value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeKnob();
    void applySizeRule();
    void setKnobTop(double twips);
    // The moving rules shared by RemoteIt and dragging: target t, distance d.
    void moveTo(int64_t t, int64_t d, int16_t shift);
    QSizeF knobSizeTwips() const;
    QSizeF lineSizeTwips() const;

    PictureBox* line_;
    PictureBox* knob_;
    std::function<bool(int32_t)> gate_;

    int16_t maxValue_ = 500;
    int16_t position_ = 0;    // Position
    int16_t newPosition_ = 0; // NewPosition
    int16_t moveDelta_ = 0;   // MoveDelta
    float twipsPerUnit_ = 0;
    bool dragging_ = false;  // Dragging
    int16_t grabOffset_ = 0; // GrabOffset, twips
    double knobTop_ = 0;
    double knobLeft_ = 0;
    bool dirty_ = false;
};

} // namespace glissor
