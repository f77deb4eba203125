#pragma once
// What every fuzz target shares: one private scratch directory for the life
// of the process (the XDG directories point inside it, so nothing touches
// the user's files), a way to put an input into a file there, and a check
// that stops the run loudly when an invariant breaks.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzzing {

inline const QString& scratchDirectory()
{
    static QTemporaryDir dir;
    static const QString kPath = [] {
        const QByteArray base = dir.path().toLocal8Bit();
        setenv("XDG_CONFIG_HOME", (base + "/config").constData(), 1);
        setenv("XDG_DATA_HOME", (base + "/data").constData(), 1);
        setenv("XDG_RUNTIME_DIR", (base + "/runtime").constData(), 1);
        setenv("HOME", base.constData(), 1);
        return dir.path() + '/';
    }();
    return kPath;
}

// A directory inside the scratch directory, made on first use; ends in '/'.
inline QString scratchSubdirectory(const QString& name)
{
    QString path = scratchDirectory() + name + '/';
    QDir().mkpath(path);
    return path;
}

inline void writeFile(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

inline void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz: invariant broken: %s\n", what);
        std::abort();
    }
}

} // namespace fuzzing
