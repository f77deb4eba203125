/*
 * Wraps one control's default interface for a host: properties are read and written through invoke
 * with dispatch ids, and a private Sink registered with advise turns the control's events into Qt
 * signals. The construction order advises the sink, and destruction withdraws it before releasing
 * the one reference taken over. The knob's position is known only from event arguments and is
 * reset to 0 by initNew and load.
 */
#include "slider/host/ax_slider_host.h"

namespace glissor {

class AxSliderHost::Sink final : public EventSink {
public:
    explicit Sink(AxSliderHost& host) : host_(host) {}

    void invoke(int32_t eventId, int16_t* args, int32_t argCount) override
    {
        // Every event carries the knob's position first.
        if (argCount >= 1)
            host_.position_ = args[0];
        switch (eventId) {
        case EventSliderIsMoving:
            // An event with too few arguments updates the position but emits nothing.
            if (argCount >= 3)
                emit host_.sliderIsMoving(args[0], args[1], args[2]);
            break;
        case EventStartOfMove:
            if (argCount >= 1)
                emit host_.startOfMove(args[0]);
            break;
        case EventEndOfMove:
            if (argCount >= 1)
                emit host_.endOfMove(args[0]);
            break;
        default:
            break;
        }
    }

private:
    AxSliderHost& host_;
};

AxSliderHost::AxSliderHost(AxSliderDispatch* control, QObject* parent)
    : QObject(parent), control_(control), sink_(std::make_unique<Sink>(*this))
{
    control_->advise(sink_.get());
}

AxSliderHost::~AxSliderHost()
{
    // The sink is withdrawn before release, and sink_ is destroyed only after this body, so the
    // control cannot call into a destroyed sink.
    control_->advise(nullptr);
    control_->release();
}

QWidget* AxSliderHost::widget() const
{
    return control_->widget();
}

QVariant AxSliderHost::get(int32_t dispatchId) const
{
    QVariant result;
    // invoke's result is ignored: a failed read leaves an invalid QVariant, which maxValue turns
    // into 0 and the picture getters into a null QImage.
    control_->invoke(dispatchId, InvokePropertyGet, nullptr, 0, &result);
    return result;
}

Result AxSliderHost::put(int32_t dispatchId, uint16_t kind, QVariant value)
{
    return control_->invoke(dispatchId, kind, &value, 1, nullptr);
}

int16_t AxSliderHost::maxValue() const
{
    return static_cast<int16_t>(get(DispMaxValue).toInt());
}

Result AxSliderHost::setMaxValue(int16_t value)
{
    // Sent as short so the control receives the 16-bit integer the interface specifies.
    return put(DispMaxValue, InvokePropertyPut, QVariant::fromValue<short>(value));
}

void AxSliderHost::moveKnobBy(int16_t toMoveWith)
{
    QVariant argument = QVariant::fromValue<short>(toMoveWith);
    control_->invoke(DispRemoteIt, InvokeMethod, &argument, 1, nullptr);
}

void AxSliderHost::dragKnobBy(int16_t toMoveWith)
{
    // endOfMove reads position_ again after the move, so it carries whatever value the control's
    // events reported during the move.
    emit startOfMove(position_);
    moveKnobBy(toMoveWith);
    emit endOfMove(position_);
}

QImage AxSliderHost::linePicture() const
{
    return get(DispLinePicture).value<QImage>();
}

QImage AxSliderHost::knobPicture() const
{
    return get(DispKnobPicture).value<QImage>();
}

Result AxSliderHost::setLinePicture(const QImage& picture)
{
    return put(DispLinePicture, InvokePropertyPutRef, picture);
}

Result AxSliderHost::setKnobPicture(const QImage& picture)
{
    return put(DispKnobPicture, InvokePropertyPutRef, picture);
}

// Both put the knob back at the top without an event.
Result AxSliderHost::initNew()
{
    position_ = 0;
    return control_->initNew();
}

Result AxSliderHost::load(const QVariantMap& bag)
{
    position_ = 0;
    return control_->load(bag);
}

QVariantMap AxSliderHost::save()
{
    QVariantMap bag;
    // Passing true clears the control's dirty flag; save's result is ignored, so a failed save
    // returns whatever the bag holds.
    control_->save(bag, true);
    return bag;
}

} // namespace glissor
