#pragma once
// One running copy per user: a lock file in the user's runtime directory
// (or, without one, the user's cache directory). A copy
// that crashed leaves a lock that the next start recognises as stale.
#include <QLockFile>
#include <QString>

class SingleInstance {
public:
    explicit SingleInstance(const QString& lockPath = defaultLockPath());

    // False when another copy holds the lock.
    bool acquire();
    void release();

    static QString defaultLockPath();

private:
    QLockFile lock_;
};
