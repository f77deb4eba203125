/*
 * Host-side helpers for registration: they find the library file, dlopen it and call one of its
 * entry points, which write the classes tree themselves. registeredLibrary reads the class's
 * InprocServer32 value and accepts it only when it names an existing file. ensureRegistered chains
 * these steps: check, search, register, then check again.
 */
#include "slider/host/glissor_registration.h"

#include "platform/classes/classes_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace glissor {
namespace {

using EntryFn = Result (*)();

// The library stays loaded: a host that registers it goes on to create its
// controls from the same file.
Result callEntry(const QString& libraryPath, const char* entryName, QString* error)
{
    // RTLD_NOW resolves every symbol at load time, so a missing dependency fails here rather than
    // on the first call.
    void* handle = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        if (error)
            *error = QStringLiteral("Cannot load %1: %2").arg(libraryPath, QString::fromLocal8Bit(why ? why : "?"));
        return kClassNotAvailable;
    }
    auto entry = reinterpret_cast<EntryFn>(dlsym(handle, entryName));
    if (!entry) {
        if (error)
            *error = QStringLiteral("%1 has no %2").arg(libraryPath, QLatin1String(entryName));
        return kClassNotAvailable;
    }
    const Result result = entry();
    // The code is shown as eight zero-padded hex digits; kRegistrationFailed, for example, appears
    // as 0x80040201.
    if (!succeeded(result) && error)
        *error = QStringLiteral("%1 of %2 failed (0x%3)")
                     .arg(QLatin1String(entryName), libraryPath)
                     .arg(uint32_t(result), 8, 16, QChar(u'0'));
    return result;
}

} // namespace

QString registeredLibrary(const QString& classesTreePath)
{
    const QString server = QStringLiteral("CLSID\\") + QLatin1String(kClassId) + QStringLiteral("\\InprocServer32");
    const auto path =
        classes::readValue(server, {}, classesTreePath.isEmpty() ? classes::defaultTreePath() : classesTreePath);
    // A value naming a file that no longer exists is treated the same as no value.
    return path && QFileInfo(*path).isFile() ? *path : QString();
}

QString findLibrary(const QStringList& directories)
{
    for (const QString& dir : directories) {
        const QString path = QDir(dir).filePath(QLatin1String(kLibraryFileName));
        // The first directory holding the file wins, so the list's order sets the priority.
        if (QFileInfo(path).isFile())
            return QFileInfo(path).absoluteFilePath();
    }
    return {};
}

Result registerLibrary(const QString& libraryPath, QString* error)
{
    return callEntry(libraryPath, "DllRegisterServer", error);
}

Result unregisterLibrary(const QString& libraryPath, QString* error)
{
    return callEntry(libraryPath, "DllUnregisterServer", error);
}

bool ensureRegistered(const QStringList& directories, QString* error)
{
    // A registration whose file has gone (a moved build, an uninstalled
    // copy) is as good as none.
    if (!registeredLibrary().isEmpty())
        return true;
    const QString library = findLibrary(directories);
    if (library.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1 not found in %2")
                         .arg(QLatin1String(kLibraryFileName), directories.join(QStringLiteral(", ")));
        return false;
    }
    // Both the entry point's result and a fresh read of the default tree must agree before the
    // class counts as usable.
    return succeeded(registerLibrary(library, error)) && !registeredLibrary().isEmpty();
}

} // namespace glissor
