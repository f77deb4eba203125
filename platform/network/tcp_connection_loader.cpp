#include "platform/network/tcp_connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>

namespace {

CreateTcpConnectionFn loadModule(QString* error)
{
    // One load per process; a failure is retried at the next connection, so
    // a module installed meanwhile is found.
    static CreateTcpConnectionFn loaded = nullptr;
    if (loaded)
        return loaded;
    QStringList reasons;
    for (const QString& dir : tcpModuleDirectories()) {
        const QString path = QDir(dir).filePath(QStringLiteral(QUILLON_TCP_MODULE_FILE));
        if (!QFileInfo::exists(path)) {
            reasons << QStringLiteral("%1 does not exist").arg(path);
            continue;
        }
        void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            reasons << QStringLiteral("cannot load %1: %2").arg(path, QString::fromLocal8Bit(why ? why : "unknown"));
            continue;
        }
        if (auto entry = reinterpret_cast<CreateTcpConnectionFn>(dlsym(handle, kCreateTcpConnectionSymbol))) {
            loaded = entry;
            return loaded;
        }
        reasons << QStringLiteral("%1 has no %2").arg(path, QLatin1String(kCreateTcpConnectionSymbol));
        dlclose(handle);
    }
    if (error)
        *error = QStringLiteral("The network module is missing (%1).").arg(reasons.join(QStringLiteral("; ")));
    return nullptr;
}

} // namespace

QStringList tcpModuleDirectories()
{
    const QString installed = QStringLiteral(QUILLON_TCP_MODULE_INSTALL_DIR);
    if (!QCoreApplication::instance())
        return QDir::isAbsolutePath(installed) ? QStringList{installed} : QStringList{};
    const QString exeDir = QCoreApplication::applicationDirPath();
    QStringList dirs{exeDir, QDir(exeDir + QStringLiteral("/../lib")).absolutePath()};
    const QString installedDir =
        QDir::isAbsolutePath(installed) ? installed : QDir(exeDir + QStringLiteral("/../") + installed).absolutePath();
    if (!dirs.contains(installedDir))
        dirs << installedDir;
    return dirs;
}

std::unique_ptr<TcpConnection> openTcpConnection(QString* error)
{
    const CreateTcpConnectionFn create = loadModule(error);
    if (!create)
        return nullptr;
    return std::unique_ptr<TcpConnection>(create());
}
