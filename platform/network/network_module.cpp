/*
 * Finds and loads the network module's shared library once, then hands out its entry points by
 * symbol name. networkModuleEntry calls loadModule, which tries each directory from
 * networkModuleDirectories in order and keeps the first library that opens. Every miss is
 * collected as a reason for the error text.
 */
#include "platform/network/network_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace {

// The module stays loaded for the rest of the process once found.
void* loadModule(QStringList& reasons)
{
    // Only a success is cached, so after a failure each later call searches again.
    static void* loaded = nullptr;
    if (loaded)
        return loaded;
    for (const QString& dir : networkModuleDirectories()) {
        const QString path = QDir(dir).filePath(QStringLiteral(QUILLON_TCP_MODULE_FILE));
        if (!QFileInfo::exists(path)) {
            reasons << QStringLiteral("%1 does not exist").arg(path);
            continue;
        }
        // RTLD_NOW resolves every symbol at load, so a missing dependency fails here with its
        // reason instead of at a later call.
        void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            reasons << QStringLiteral("cannot load %1: %2").arg(path, QString::fromLocal8Bit(why ? why : "unknown"));
            continue;
        }
        loaded = handle;
        return loaded;
    }
    return nullptr;
}

} // namespace

void* networkModuleEntry(const char* symbol, QString* error)
{
    QStringList reasons;
    if (void* module = loadModule(reasons)) {
        if (void* entry = dlsym(module, symbol))
            return entry;
        // The module loaded but lacks this symbol, and this becomes the only reason given.
        reasons << QStringLiteral("the network module has no %1").arg(QLatin1String(symbol));
    }
    if (error)
        *error = QStringLiteral("The network module is missing (%1).").arg(reasons.join(QStringLiteral("; ")));
    return nullptr;
}

QStringList networkModuleDirectories()
{
    const QString installed = QStringLiteral(QUILLON_TCP_MODULE_INSTALL_DIR);
    // Without an application object the executable's directory is unknown, so only an absolute
    // install directory is tried.
    if (!QCoreApplication::instance())
        return QDir::isAbsolutePath(installed) ? QStringList{installed} : QStringList{};
    const QString exeDir = QCoreApplication::applicationDirPath();
    QStringList dirs{exeDir, QDir(exeDir + QStringLiteral("/../lib")).absolutePath()};
    // A relative install directory is taken from the executable's parent. For example, an
    // executable in /opt/app/bin with lib/net gives /opt/app/lib/net.
    const QString installedDir =
        QDir::isAbsolutePath(installed) ? installed : QDir(exeDir + QStringLiteral("/../") + installed).absolutePath();
    // Skips the install directory when it is one of the first two, so no directory is tried twice.
    if (!dirs.contains(installedDir))
        dirs << installedDir;
    return dirs;
}
