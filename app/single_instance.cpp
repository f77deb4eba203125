#include "app/single_instance.h"

#include "platform/paths/paths.h"

SingleInstance::SingleInstance(const QString& lockPath) : lock_(lockPath)
{
    // Only a dead owner makes a lock stale, however old it is.
    lock_.setStaleLockTime(0);
}

QString SingleInstance::defaultLockPath()
{
    return paths::runtimeDirectory() + QStringLiteral("quillon.lock");
}

bool SingleInstance::acquire()
{
    return lock_.tryLock(0);
}

void SingleInstance::release()
{
    lock_.unlock();
}
