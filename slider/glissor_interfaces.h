#pragma once
// What the slider library and its hosts agree on: identities, dispatch ids,
// result codes and the small object interfaces that cross between them.
// Hosts include this header only; they never link the library but load it
// by its class identity. Only Qt types cross, so both sides must be built
// against the same Qt.
#include <QVariant>
#include <QVariantMap>

#include <cstdint>

class QWidget;

namespace glissor {

inline constexpr char kTypeLibId[] = "{A7A988AB-164F-11D1-90E5-000000000000}";
inline constexpr char kTypeLibName[] = "Glissor";
inline constexpr char kTypeLibVersion[] = "1.0";
inline constexpr char kTypeLibLocale[] = "409"; // 1033, US English
inline constexpr char kClassId[] = "{A7A988A9-164F-11D1-90E5-000000000000}";
inline constexpr char kClassName[] = "AxSlider";
inline constexpr char kProgId[] = "Glissor.AxSlider";
inline constexpr char kDefaultInterfaceId[] = "{A7A988A8-164F-11D1-90E5-000000000000}";
inline constexpr char kDefaultInterfaceName[] = "_AxSlider";
inline constexpr char kEventInterfaceId[] = "{A7A988AA-164F-11D1-90E5-000000000000}";
inline constexpr char kEventInterfaceName[] = "__AxSlider";
inline constexpr char kClassFactoryId[] = "{00000001-0000-0000-C000-000000000046}";
inline constexpr char kLibraryFileName[] = "libglissor.so";
inline constexpr char kFileVersion[] = "1.00";
inline constexpr char kPictureDescription[] = "Returns/sets a graphic to be displayed in a control.";

// Members of the default interface, by dispatch id.
enum DispatchId : int32_t {
    DispLinePicture = 0x68030002,
    DispKnobPicture = 0x68030001,
    DispMaxValue = 0x68030000,
    DispRemoteIt = 0x6003000D,
};

// Events of the event interface, by id; every argument is a 16-bit integer.
enum EventId : int32_t {
    EventSliderIsMoving = 1, // Value, MovedWith, Shift
    EventStartOfMove = 2,    // Value
    EventEndOfMove = 3,      // Value
};

// How Invoke is to treat a member.
enum InvokeKind : uint16_t {
    InvokeMethod = 1,
    InvokePropertyGet = 2,
    InvokePropertyPut = 4,
    InvokePropertyPutRef = 8,
};

using Result = int32_t;
inline constexpr Result kOk = 0;
inline constexpr Result kFalse = 1;
inline constexpr Result kNotImplemented = static_cast<Result>(0x80004001);
inline constexpr Result kNoInterface = static_cast<Result>(0x80004002);
inline constexpr Result kPointer = static_cast<Result>(0x80004003);
inline constexpr Result kUnexpected = static_cast<Result>(0x8000FFFF);
inline constexpr Result kInvalidArgument = static_cast<Result>(0x80070057);
inline constexpr Result kMemberNotFound = static_cast<Result>(0x80020003);
inline constexpr Result kTypeMismatch = static_cast<Result>(0x80020005);
inline constexpr Result kUnknownName = static_cast<Result>(0x80020006);
inline constexpr Result kOverflow = static_cast<Result>(0x8002000A);
inline constexpr Result kBadParamCount = static_cast<Result>(0x8002000E);
inline constexpr Result kClassNotAvailable = static_cast<Result>(0x80040111);
inline constexpr Result kRegistrationFailed = static_cast<Result>(0x80040201);
inline constexpr Result kInvalidPropertyValue = static_cast<Result>(0x800A017C);
inline constexpr Result kObjectDisconnected = static_cast<Result>(0x80010108);

inline bool succeeded(Result r)
{
    return r >= 0;
}

// Reference counting: a new object starts with one reference, owned by the
// caller that received it.
class Unknown {
public:
    virtual uint32_t addRef() = 0;
    virtual uint32_t release() = 0;

protected:
    ~Unknown() = default;
};

class ClassFactory : public Unknown {
public:
    // Creates a control as a child of parent; iid names the interface wanted.
    virtual Result createInstance(QWidget* parent, const char* iid, void** object) = 0;
    virtual Result lockServer(bool lock) = 0;

protected:
    ~ClassFactory() = default;
};

// The host's side of a control: whether a property may change now.
class ControlSite {
public:
    virtual bool canPropertyChange(int32_t dispatchId) = 0;

protected:
    ~ControlSite() = default;
};

// Receives the control's events. Arguments are passed by reference; a
// handler may change them but the control does not read them back.
class EventSink {
public:
    virtual void invoke(int32_t eventId, int16_t* args, int32_t argCount) = 0;

protected:
    ~EventSink() = default;
};

// The control's default interface. Pictures cross as QImage (a QPixmap is
// accepted when set), MaxValue and RemoteIt's argument as 16-bit integers.
class AxSliderDispatch : public Unknown {
public:
    // The control's window: a child of the parent given at creation, which
    // owns it. Null once that parent has destroyed it.
    virtual QWidget* widget() = 0;
    virtual Result getIdOfName(const char* name, int32_t* dispatchId) = 0;
    // A member's description, empty for members that have none.
    virtual Result getDocumentation(int32_t dispatchId, QString* description) = 0;
    virtual Result invoke(int32_t dispatchId, uint16_t kind, QVariant* args, int32_t argCount, QVariant* result) = 0;
    // Null site: every property change is allowed. Null sink: no events.
    virtual Result setSite(ControlSite* site) = 0;
    virtual Result advise(EventSink* sink) = 0;

    // Persistence of the three properties: a fresh control, or one read back
    // from what Save wrote. Pictures are kept as BMP bytes.
    virtual Result initNew() = 0;
    virtual Result load(const QVariantMap& bag) = 0;
    virtual Result save(QVariantMap& bag, bool clearDirty) = 0;
    virtual bool isDirty() = 0;

protected:
    ~AxSliderDispatch() = default;
};

} // namespace glissor

// The library's four entry points, found by name with dlsym.
extern "C" {
using GlissorRegisterServerFn = glissor::Result (*)();
using GlissorUnregisterServerFn = glissor::Result (*)();
using GlissorGetClassObjectFn = glissor::Result (*)(const char* classId, const char* iid, void** object);
using GlissorCanUnloadNowFn = glissor::Result (*)();
}
