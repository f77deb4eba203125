/*
 * Implements the library-side objects a host reaches through the dispatch interfaces: a factory
 * that creates slider controls, and a per-control object that maps member names to ids, routes
 * invoke calls to the AxSlider widget, forwards its three Qt signals to the host's event sink and
 * passes persistence calls through. Both objects are reference counted and delete themselves on
 * their last release. Both also add to a shared live-object count, which moduleInUse reports
 * together with the server locks. A host gets the factory, calls createInstance, and may then set
 * a site and an event sink before invoking members.
 */
#include "slider/slider_object.h"

#include "slider/ax_slider.h"

#include <QPixmap>
#include <QPointer>

#include <atomic>
#include <cstring>

namespace glissor {
namespace {

// Each factory and control object increments this on construction and decrements it in its
// destructor; moduleInUse reads it together with serverLocks.
std::atomic<int> liveObjects{0};
std::atomic<int> serverLocks{0};

// Interface ids are compared without regard to case; a null on either side never matches.
bool sameId(const char* a, const char* b)
{
    return a && b && qstricmp(a, b) == 0;
}

struct MemberName {
    const char* name;
    int32_t id;
};
// Name table for getIdOfName; matching ignores case, so "remoteit" finds RemoteIt.
constexpr MemberName kMembers[] = {
    {"LinePicture", DispLinePicture},
    {"KnobPicture", DispKnobPicture},
    {"MaxValue", DispMaxValue},
    {"RemoteIt", DispRemoteIt},
};

// A QImage or a QPixmap (converted to an image) sets ok to true. An invalid, empty variant yields
// a null image with ok still true. Any other type sets ok to false.
QImage pictureArgument(const QVariant& value, bool& ok)
{
    ok = true;
    if (value.metaType() == QMetaType::fromType<QImage>())
        return value.value<QImage>();
    if (value.metaType() == QMetaType::fromType<QPixmap>())
        return value.value<QPixmap>().toImage();
    ok = !value.isValid(); // an empty argument stands for "no picture"
    return {};
}

// A 16-bit integer argument; false when it is not a number or does not fit.
Result int16Argument(const QVariant& value, int16_t& out)
{
    bool ok = false;
    const qlonglong wide = value.toLongLong(&ok);
    if (!ok)
        return kTypeMismatch;
    // The range is checked on the 64-bit value, so 40000 reports kOverflow instead of wrapping
    // round into a negative short.
    if (wide < INT16_MIN || wide > INT16_MAX)
        return kOverflow;
    out = static_cast<int16_t>(wide);
    return kOk;
}

class SliderObject final : public AxSliderDispatch {
public:
    explicit SliderObject(AxSlider* control) : control_(control)
    {
        ++liveObjects;
        // A property change is allowed when no site is set or the site agrees; AxSlider consults
        // this gate before changes such as a new picture.
        control_->setPropertyGate([this](int32_t id) { return !site_ || site_->canPropertyChange(id); });
        // Each signal's arguments are copied into a short array and handed to the sink in order;
        // the lambdas use control_ as their context, so the connections end with the widget.
        QObject::connect(control_, &AxSlider::sliderIsMoving, control_,
                         [this](short value, short movedWith, short shift) {
                             int16_t args[] = {value, movedWith, shift};
                             fire(EventSliderIsMoving, args, 3);
                         });
        QObject::connect(control_, &AxSlider::startOfMove, control_, [this](short value) {
            int16_t args[] = {value};
            fire(EventStartOfMove, args, 1);
        });
        QObject::connect(control_, &AxSlider::endOfMove, control_, [this](short value) {
            int16_t args[] = {value};
            fire(EventEndOfMove, args, 1);
        });
    }

    uint32_t addRef() override { return ++references_; }

    uint32_t release() override
    {
        // The object deletes itself when the count reaches zero, so the caller must not touch it
        // after the final release.
        const uint32_t left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    QWidget* widget() override { return control_.data(); }

    Result getIdOfName(const char* name, int32_t* dispatchId) override
    {
        if (!name || !dispatchId)
            return kPointer;
        for (const MemberName& member : kMembers) {
            if (qstricmp(member.name, name) == 0) {
                *dispatchId = member.id;
                return kOk;
            }
        }
        return kUnknownName;
    }

    Result getDocumentation(int32_t dispatchId, QString* description) override
    {
        if (!description)
            return kPointer;
        // Only the two picture members have a description; the other known ids answer with an
        // empty string.
        switch (dispatchId) {
        case DispLinePicture:
        case DispKnobPicture:
            *description = QLatin1String(kPictureDescription);
            return kOk;
        case DispMaxValue:
        case DispRemoteIt:
            description->clear();
            return kOk;
        default:
            return kMemberNotFound;
        }
    }

    Result invoke(int32_t id, uint16_t kind, QVariant* args, int32_t argCount, QVariant* result) override
    {
        // control_ is a QPointer, so it becomes null once the parent window has destroyed the
        // widget, and the member call is then refused.
        if (!control_)
            return kObjectDisconnected;
        // A negative count, or a positive count with no argument array, is rejected before any
        // member reads args[0].
        if (argCount < 0 || (argCount > 0 && !args))
            return kPointer;
        switch (id) {
        case DispLinePicture:
        case DispKnobPicture:
            return picture(id, kind, args, argCount, result);
        case DispMaxValue:
            return maxValue(kind, args, argCount, result);
        case DispRemoteIt: {
            // RemoteIt answers only as a method; a property get or put on it is reported as an
            // unknown member.
            if (!(kind & InvokeMethod))
                return kMemberNotFound;
            if (argCount != 1)
                return kBadParamCount;
            int16_t distance = 0;
            if (const Result r = int16Argument(args[0], distance); r != kOk)
                return r;
            // The distance is relative: 50 from position 480 pins at 500 and reports a move of 20.
            control_->moveKnobBy(distance);
            return kOk;
        }
        default:
            return kMemberNotFound;
        }
    }

    Result setSite(ControlSite* site) override
    {
        // The site is stored as given, with no reference taken; the gate lambda reads it on every
        // property change.
        site_ = site;
        return kOk;
    }

    Result advise(EventSink* sink) override
    {
        // Only one sink is kept: a later advise replaces it, and nullptr stops event delivery.
        sink_ = sink;
        return kOk;
    }

    Result initNew() override
    {
        if (!control_)
            return kObjectDisconnected;
        control_->initProperties();
        return kOk;
    }

    Result load(const QVariantMap& bag) override
    {
        if (!control_)
            return kObjectDisconnected;
        control_->readProperties(bag);
        return kOk;
    }

    Result save(QVariantMap& bag, bool clearDirty) override
    {
        if (!control_)
            return kObjectDisconnected;
        control_->writeProperties(bag);
        // The dirty state is cleared only after the properties have been written, and only when
        // the caller asks.
        if (clearDirty)
            control_->clearDirty();
        return kOk;
    }

    bool isDirty() override { return control_ && control_->isDirty(); }

private:
    ~SliderObject()
    {
        // Dropping the last reference ends the control, unless its parent
        // window has ended it already.
        delete control_.data();
        --liveObjects;
    }

    void fire(int32_t eventId, int16_t* args, int32_t count)
    {
        if (sink_)
            sink_->invoke(eventId, args, count);
    }

    Result picture(int32_t id, uint16_t kind, QVariant* args, int32_t argCount, QVariant* result)
    {
        // A get bit takes precedence over any put bits in the same call.
        if (kind & InvokePropertyGet) {
            if (!result)
                return kPointer;
            *result = id == DispLinePicture ? control_->linePicture() : control_->knobPicture();
            return kOk;
        }
        // Put and put-by-reference are handled the same way.
        if (!(kind & (InvokePropertyPutRef | InvokePropertyPut)))
            return kMemberNotFound;
        if (argCount != 1)
            return kBadParamCount;
        bool ok = false;
        const QImage image = pictureArgument(args[0], ok);
        if (!ok)
            return kTypeMismatch;
        // A refused change leaves the old picture; that is not an error.
        if (id == DispLinePicture)
            control_->setLinePicture(image);
        else
            control_->setKnobPicture(image);
        return kOk;
    }

    Result maxValue(uint16_t kind, QVariant* args, int32_t argCount, QVariant* result)
    {
        if (kind & InvokePropertyGet) {
            if (!result)
                return kPointer;
            *result = QVariant::fromValue<short>(control_->maxValue());
            return kOk;
        }
        // Unlike the pictures, the maximum accepts only a plain put, not a put-by-reference.
        if (!(kind & InvokePropertyPut))
            return kMemberNotFound;
        if (argCount != 1)
            return kBadParamCount;
        int16_t value = 0;
        if (const Result r = int16Argument(args[0], value); r != kOk)
            return r;
        // AxSlider refuses a maximum of zero or below, and that refusal becomes
        // kInvalidPropertyValue.
        return control_->setMaxValue(value) ? kOk : kInvalidPropertyValue;
    }

    QPointer<AxSlider> control_;
    ControlSite* site_ = nullptr;
    EventSink* sink_ = nullptr;
    // Starts at one: the pointer handed out by createInstance carries this first reference.
    std::atomic<uint32_t> references_{1};
};

class SliderFactory final : public ClassFactory {
public:
    // The factory itself keeps the library in use while it exists, even when no controls are
    // alive.
    SliderFactory() { ++liveObjects; }

    uint32_t addRef() override { return ++references_; }

    uint32_t release() override
    {
        const uint32_t left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    Result createInstance(QWidget* parent, const char* iid, void** object) override
    {
        if (!object)
            return kPointer;
        *object = nullptr;
        // *object is cleared first, so every failure leaves it null. Only the default interface id
        // creates a control, which is parented to the given window and returned with its initial
        // reference.
        if (!sameId(iid, kDefaultInterfaceId))
            return kNoInterface;
        *object = static_cast<AxSliderDispatch*>(new SliderObject(new AxSlider(parent)));
        return kOk;
    }

    Result lockServer(bool lock) override
    {
        // Locks are counted rather than flagged: two lock calls need two unlocks before
        // moduleInUse can return false.
        serverLocks += lock ? 1 : -1;
        return kOk;
    }

private:
    ~SliderFactory() { --liveObjects; }

    std::atomic<uint32_t> references_{1};
};

} // namespace

ClassFactory* newClassFactory()
{
    return new SliderFactory;
}

bool moduleInUse()
{
    // True while any factory or control object is alive or any server lock is held.
    return liveObjects > 0 || serverLocks > 0;
}

} // namespace glissor
