#pragma once
// Shared pieces of the disc-information tests: a private directory with a
// DiscDatabase whose notices are collected, and data.cd records made by hand
// from the file's byte layout (not by the code under test).
#include "discinfo/disc_database.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <sys/resource.h>
#include <utility>
#include <vector>

struct Notice {
    UserNoticeIcon icon;
    QString text;
    bool operator==(const Notice&) const = default;
};

// One record of data.cd, byte for byte: text given in Windows-1252 bytes.
struct HandRecord {
    int32_t key = 0;
    QByteArray artist{};
    QByteArray title{};
    std::map<int, QByteArray> names{}; // track number → name
    std::vector<uint8_t> program{};    // entry 1 first

    QByteArray bytes() const
    {
        QByteArray out(18309, ' ');
        const auto k = uint32_t(key);
        for (int i = 0; i < 4; ++i)
            out[i] = char((k >> (8 * i)) & 0xFF);
        std::memcpy(out.data() + 4, artist.constData(), size_t(artist.size()));
        std::memcpy(out.data() + 104, title.constData(), size_t(title.size()));
        for (const auto& [track, name] : names)
            std::memcpy(out.data() + 359 + qsizetype(track - 1) * 255, name.constData(), size_t(name.size()));
        std::memset(out.data() + 18209, 0, 100);
        for (size_t i = 0; i < program.size(); ++i)
            out[int(18209 + i)] = char(program[i]);
        return out;
    }
};

inline QByteArray recordsBytes(std::initializer_list<HandRecord> records)
{
    QByteArray out;
    for (const HandRecord& r : records)
        out += r.bytes();
    return out;
}

// The file system refuses to let a file grow past its present length plus
// room bytes, as a full disk does; restored on destruction.
class FullDisk {
public:
    explicit FullDisk(qint64 length)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(length), saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

class DiscDirectory {
public:
    DiscDirectory()
        : database(dir.path() + QLatin1Char('/'), [this](UserNoticeIcon icon, const QString& text) {
              notices.push_back({icon, text});
          })
    {}

    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

    // A failure the database returned, added to what the user has been told
    // the way the program's callers tell it: as a warning.
    void tell(const QString& text) { notices.push_back({UserNoticeIcon::Warning, text}); }

    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
    }

    QByteArray readFile(const QString& name) const
    {
        QFile file(path(name));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    QTemporaryDir dir;
    std::vector<Notice> notices;
    QString failure; // where a test has a database call put its failure
    DiscDatabase database;
};
