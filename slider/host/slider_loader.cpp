/*
 * Creates slider controls for a host. openModule picks the library: the path registered for the
 * class id comes first, then libglissor.so in each fallback directory, and the first file whose
 * DllGetClassObject loads is used. create then asks it for the class factory, makes an instance on
 * the default interface, releases the factory and wraps the instance in an AxSliderHost loaded
 * from the stored properties. error_ is cleared at the start of each create and set by whichever
 * step fails.
 */
#include "slider/host/slider_loader.h"

#include "platform/classes/classes_tree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace glissor {
namespace {

// The library stays loaded for the rest of the process: its controls live in
// the host's windows, and code must not vanish from under them.
GlissorGetClassObjectFn loadEntryPoint(const QString& path, QString& error)
{
    // RTLD_LOCAL keeps the library's symbols from resolving symbols of libraries loaded later.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = QStringLiteral("Cannot load %1: %2").arg(path, QString::fromLocal8Bit(why ? why : "unknown error"));
        return nullptr;
    }
    auto entry = reinterpret_cast<GlissorGetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
    if (!entry)
        error = QStringLiteral("%1 has no DllGetClassObject").arg(path);
    return entry;
}

} // namespace

QStringList SliderLoader::defaultFallbackDirectories()
{
    // applicationDirPath needs an application object, so without one no directories are offered.
    if (!QCoreApplication::instance())
        return {};
    const QString exeDir = QCoreApplication::applicationDirPath();
    QStringList dirs{exeDir, QDir(exeDir + QStringLiteral("/../lib")).absolutePath()};
    const QString installed = QStringLiteral(GLISSOR_INSTALLED_LIBDIR);
    // A relative install directory is taken from the program's parent directory: "lib" gives
    // exeDir/../lib, which is already listed, and the contains check keeps it from appearing
    // twice.
    const QString installedDir =
        QDir::isAbsolutePath(installed) ? installed : QDir(exeDir + QStringLiteral("/../") + installed).absolutePath();
    if (!dirs.contains(installedDir))
        dirs << installedDir;
    return dirs;
}

SliderLoader::SliderLoader(QString classesTreePath, QStringList fallbackDirectories)
    : treePath_(classesTreePath.isEmpty() ? classes::defaultTreePath() : std::move(classesTreePath)),
      fallback_(std::move(fallbackDirectories))
{}

GlissorGetClassObjectFn SliderLoader::openModule()
{
    QStringList candidates;
    const QString server = QStringLiteral("CLSID\\") + QLatin1String(kClassId) + QStringLiteral("\\InprocServer32");
    // A registered path goes first even when its file is missing; the loop below records that and
    // moves on to the fallbacks.
    if (const auto registered = classes::readValue(server, {}, treePath_); registered && !registered->isEmpty())
        candidates << *registered;
    for (const QString& dir : fallback_)
        candidates << QDir(dir).filePath(QLatin1String(kLibraryFileName));

    QStringList reasons;
    for (const QString& path : candidates) {
        if (!QFileInfo::exists(path)) {
            reasons << QStringLiteral("%1 does not exist").arg(path);
            continue;
        }
        QString why;
        if (GlissorGetClassObjectFn entry = loadEntryPoint(path, why)) {
            loadedFrom_ = path;
            return entry;
        }
        reasons << why;
    }
    error_ =
        reasons.isEmpty() ? QStringLiteral("The slider control is not registered") : reasons.join(QStringLiteral("; "));
    return nullptr;
}

std::unique_ptr<AxSliderHost> SliderLoader::create(QWidget* parent, const QVariantMap& storedProperties)
{
    error_.clear();
    GlissorGetClassObjectFn getClassObject = openModule();
    if (!getClassObject)
        return nullptr;
    void* object = nullptr;
    // Only the AxSlider class id and the class factory interface are accepted by the library's
    // entry point.
    Result result = getClassObject(kClassId, kClassFactoryId, &object);
    if (!succeeded(result) || !object) {
        error_ =
            QStringLiteral("The slider library refused its class (0x%1)").arg(uint32_t(result), 8, 16, QChar(u'0'));
        return nullptr;
    }
    auto* factory = static_cast<ClassFactory*>(object);
    void* instance = nullptr;
    result = factory->createInstance(parent, kDefaultInterfaceId, &instance);
    // The factory is released on both paths right after use; the instance holds its own reference.
    factory->release();
    if (!succeeded(result) || !instance) {
        error_ =
            QStringLiteral("The slider control could not be created (0x%1)").arg(uint32_t(result), 8, 16, QChar(u'0'));
        return nullptr;
    }
    // The host takes over the instance's single reference; it gets no QObject parent, so the
    // returned pointer alone owns it.
    auto host = std::make_unique<AxSliderHost>(static_cast<AxSliderDispatch*>(instance));
    // load's result is ignored; an empty bag leaves the built-in pictures and MaxValue 500.
    host->load(storedProperties);
    return host;
}

} // namespace glissor
