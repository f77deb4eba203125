/*
 * Resolves the per-user directories from the XDG variables, with home-based fallbacks, creating
 * each one and ending it in '/'. programDirectory alone is never created, and it picks the
 * installed share directory when the executable sits in a "bin" directory.
 */
#include "platform/paths/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace paths {
namespace {

QString ensured(const QString& dir)
{
    QDir().mkpath(dir);
    return dir.endsWith('/') ? dir : dir + '/';
}

QString xdgOr(const char* variable, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // An empty or relative value is ignored: XDG_CACHE_HOME=cache falls back to ~/.cache.
    return QDir::isAbsolutePath(value) ? value : fallback;
}

} // namespace

QString dataDirectory()
{
    return ensured(xdgOr("XDG_DATA_HOME", QDir::homePath() + "/.local/share") + "/Quillon");
}

QString configDirectory()
{
    return ensured(xdgOr("XDG_CONFIG_HOME", QDir::homePath() + "/.config") + "/Quillon");
}

QString cacheDirectory()
{
    return ensured(xdgOr("XDG_CACHE_HOME", QDir::homePath() + "/.cache") + "/Quillon");
}

// XDG_RUNTIME_DIR is used as it is, with no Quillon subdirectory added.
QString runtimeDirectory()
{
    // A shared temporary directory would let one user's lock keep every
    // other user's copy from starting.
    return ensured(xdgOr("XDG_RUNTIME_DIR", xdgOr("XDG_CACHE_HOME", QDir::homePath() + "/.cache") + "/Quillon"));
}

QString programDirectory()
{
    if (!QCoreApplication::instance())
        return {};
    const QString exeDir = QCoreApplication::applicationDirPath();
    // Installed as <prefix>/bin/quillon: shipped files sit in <prefix>/share/quillon.
    const QString installed = QDir(exeDir + "/../share/quillon").absolutePath();
    if (QFileInfo(exeDir).fileName() == "bin" && QFileInfo::exists(installed))
        return installed + '/';
    return exeDir + '/';
}

} // namespace paths
