// The library's four entry points: registration in the classes tree, the
// class factory, and whether the library may be unloaded.
#include "platform/classes/classes_tree.h"
#include "slider/glissor_interfaces.h"
#include "slider/slider_object.h"

#include <QFileInfo>
#include <QString>

#include <dlfcn.h>

// extern "C" keeps the entry-point names unmangled so a host's dlsym finds them by their plain
// names, and default visibility exports them even when the rest of the library is built with
// hidden symbols.
#define GLISSOR_EXPORT extern "C" __attribute__((visibility("default")))

namespace glissor {
namespace {

// Keys in the classes tree are paths joined with backslashes; these three give the top-level keys
// that registration writes and removes.
QString classKey()
{
    return QStringLiteral("CLSID\\") + QLatin1String(kClassId);
}

QString typeLibKey()
{
    return QStringLiteral("TypeLib\\") + QLatin1String(kTypeLibId);
}

QString interfaceKey(const char* iid)
{
    return QStringLiteral("Interface\\") + QLatin1String(iid);
}

// This library's own file, as the loader saw it, made absolute.
QString libraryPath()
{
    // dladdr on the address of a function inside this library reports the file the loader mapped
    // it from; when that fails, DllRegisterServer refuses instead of writing an empty server path.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&libraryPath), &info) || !info.dli_fname)
        return {};
    // Made absolute so a later host finds the file whatever its own working directory is.
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

// The ProgID is written in both directions (class key to ProgID, ProgID to class id), so a host
// that knows only the ProgID can reach the class and from there its InprocServer32 path.
void writeRegistration(classes::ClassesTree& tree, const QString& path)
{
    const QString clsid = classKey();
    tree.setValue(clsid, {}, QLatin1String(kClassName));
    tree.setValue(clsid + QStringLiteral("\\InprocServer32"), {}, path);
    tree.setValue(clsid + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"),
                  QStringLiteral("Apartment"));
    tree.setValue(clsid + QStringLiteral("\\ProgID"), {}, QLatin1String(kProgId));
    tree.setValue(clsid + QStringLiteral("\\TypeLib"), {}, QLatin1String(kTypeLibId));
    tree.setValue(clsid + QStringLiteral("\\Version"), {}, QLatin1String(kTypeLibVersion));
    // Created with no value; only the key's presence is written.
    tree.createKey(clsid + QStringLiteral("\\Control"));

    tree.setValue(QLatin1String(kProgId), {}, QLatin1String(kClassName));
    tree.setValue(QLatin1String(kProgId) + QStringLiteral("\\CLSID"), {}, QLatin1String(kClassId));

    const QString version = typeLibKey() + u'\\' + QLatin1String(kTypeLibVersion);
    tree.setValue(version, {}, QLatin1String(kTypeLibName));
    // The library file is written a second time, under the type library's version, locale and
    // platform keys.
    tree.setValue(version + u'\\' + QLatin1String(kTypeLibLocale) + QStringLiteral("\\linux"), {}, path);
    tree.setValue(version + QStringLiteral("\\FLAGS"), {}, QStringLiteral("2")); // a control library
    tree.setValue(version + QStringLiteral("\\FileVersion"), {}, QLatin1String(kFileVersion));

    const std::pair<const char*, const char*> interfaces[] = {
        {kDefaultInterfaceId, kDefaultInterfaceName},
        {kEventInterfaceId, kEventInterfaceName},
    };
    // Both the default and the event interface get a name and a link back to the same type library
    // and version.
    for (const auto& [iid, name] : interfaces) {
        tree.setValue(interfaceKey(iid), {}, QLatin1String(name));
        tree.setValue(interfaceKey(iid) + QStringLiteral("\\TypeLib"), {}, QLatin1String(kTypeLibId));
        tree.setValue(interfaceKey(iid) + QStringLiteral("\\TypeLib"), QStringLiteral("Version"),
                      QLatin1String(kTypeLibVersion));
    }
}

// Removes the same five top-level keys that writeRegistration writes under.
void removeRegistration(classes::ClassesTree& tree)
{
    tree.removeKey(classKey());
    tree.removeKey(QLatin1String(kProgId));
    tree.removeKey(typeLibKey());
    tree.removeKey(interfaceKey(kDefaultInterfaceId));
    tree.removeKey(interfaceKey(kEventInterfaceId));
}

} // namespace
} // namespace glissor

GLISSOR_EXPORT glissor::Result DllRegisterServer()
{
    // Without its own path the library cannot name a server, so the tree is left untouched.
    const QString path = glissor::libraryPath();
    if (path.isEmpty())
        return glissor::kRegistrationFailed;
    // The edit callback always reports success, so a failure can come only from editTree itself.
    const bool written = classes::editTree([&](classes::ClassesTree& tree) {
        glissor::writeRegistration(tree, path);
        return true;
    });
    return written ? glissor::kOk : glissor::kRegistrationFailed;
}

GLISSOR_EXPORT glissor::Result DllUnregisterServer()
{
    const bool written = classes::editTree([](classes::ClassesTree& tree) {
        glissor::removeRegistration(tree);
        return true;
    });
    return written ? glissor::kOk : glissor::kRegistrationFailed;
}

// *object is cleared right after the null check, so the caller sees null on every later failure.
// Class ids compare without regard to case, and only the class factory interface is served.
GLISSOR_EXPORT glissor::Result DllGetClassObject(const char* classId, const char* iid, void** object)
{
    if (!object)
        return glissor::kPointer;
    *object = nullptr;
    if (!classId || qstricmp(classId, glissor::kClassId) != 0)
        return glissor::kClassNotAvailable;
    if (!iid || qstricmp(iid, glissor::kClassFactoryId) != 0)
        return glissor::kNoInterface;
    *object = glissor::newClassFactory();
    return glissor::kOk;
}

// kFalse is 1 and succeeded() accepts any value of 0 or more, so a caller must compare with kOk to
// know whether unloading is allowed.
GLISSOR_EXPORT glissor::Result DllCanUnloadNow()
{
    return glissor::moduleInUse() ? glissor::kFalse : glissor::kOk;
}
