#pragma once
// The player's handle on one slider control from the Glissor library: the
// control is created by its class identity (see slider_loader.h), reached
// by dispatch id, and its events come back as Qt signals.
#include "slider/glissor_interfaces.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <memory>

namespace glissor {

class AxSliderHost : public QObject {
    Q_OBJECT

public:
    // Takes over the one reference the caller holds on control.
    explicit AxSliderHost(AxSliderDispatch* control, QObject* parent = nullptr);
    ~AxSliderHost() override;

    // The control's window, owned by the parent window given at creation;
    // null once that window has destroyed it.
    QWidget* widget() const;

    int16_t maxValue() const;
    Result setMaxValue(int16_t value);
    void moveKnobBy(int16_t toMoveWith);
    // Moves the knob as a user's drag does: the move comes between a start
    // and an end of move, so listeners keep the value as after a drag.
    void dragKnobBy(int16_t toMoveWith);
    // Where the knob is, 0 (top) to MaxValue: the value of the control's
    // last event, since it has no value property. 0 when fresh or loaded.
    int16_t position() const { return position_; }
    QImage linePicture() const;
    QImage knobPicture() const;
    Result setLinePicture(const QImage& picture);
    Result setKnobPicture(const QImage& picture);

    // The host's stored form of the control's properties.
    Result initNew();
    Result load(const QVariantMap& bag);
    QVariantMap save();

signals:
    void sliderIsMoving(short value, short movedWith, short shift);
    void startOfMove(short value);
    void endOfMove(short value);

private:
    class Sink;
    QVariant get(int32_t dispatchId) const;
    Result put(int32_t dispatchId, uint16_t kind, QVariant value);

    AxSliderDispatch* control_;
    std::unique_ptr<Sink> sink_;
    int16_t position_ = 0;
};

} // namespace glissor
