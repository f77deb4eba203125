#include "slider/host/ax_slider_host.h"

namespace glissor {

class AxSliderHost::Sink final : public EventSink {
public:
    explicit Sink(AxSliderHost& host) : host_(host) {}

    void Invoke(int32_t eventId, int16_t* args, int32_t argCount) override
    {
        switch (eventId) {
        case EventSliderIsMoving:
            if (argCount >= 3)
                emit host_.SliderIsMoving(args[0], args[1], args[2]);
            break;
        case EventStartOfMove:
            if (argCount >= 1)
                emit host_.StartOfMove(args[0]);
            break;
        case EventEndOfMove:
            if (argCount >= 1)
                emit host_.EndOfMove(args[0]);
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
    control_->Advise(sink_.get());
}

AxSliderHost::~AxSliderHost()
{
    control_->Advise(nullptr);
    control_->Release();
}

QWidget* AxSliderHost::widget() const
{
    return control_->Widget();
}

QVariant AxSliderHost::get(int32_t dispatchId) const
{
    QVariant result;
    control_->Invoke(dispatchId, InvokePropertyGet, nullptr, 0, &result);
    return result;
}

Result AxSliderHost::put(int32_t dispatchId, uint16_t kind, QVariant value)
{
    return control_->Invoke(dispatchId, kind, &value, 1, nullptr);
}

int16_t AxSliderHost::MaxValue() const
{
    return static_cast<int16_t>(get(DispMaxValue).toInt());
}

Result AxSliderHost::setMaxValue(int16_t value)
{
    return put(DispMaxValue, InvokePropertyPut, QVariant::fromValue<short>(value));
}

void AxSliderHost::RemoteIt(int16_t toMoveWith)
{
    QVariant argument = QVariant::fromValue<short>(toMoveWith);
    control_->Invoke(DispRemoteIt, InvokeMethod, &argument, 1, nullptr);
}

QImage AxSliderHost::LinePicture() const
{
    return get(DispLinePicture).value<QImage>();
}

QImage AxSliderHost::KnobPicture() const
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

Result AxSliderHost::initNew()
{
    return control_->InitNew();
}

Result AxSliderHost::load(const QVariantMap& bag)
{
    return control_->Load(bag);
}

QVariantMap AxSliderHost::save()
{
    QVariantMap bag;
    control_->Save(bag, true);
    return bag;
}

} // namespace glissor
