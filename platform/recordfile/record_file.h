#pragma once
// A file read and written at byte offsets, for stores of fixed-length records.
// Reads and writes are positional (no shared file position), a write can be
// forced to the disk, and the file's identity tells a caller whether anything
// changed it since it was last looked at. Writers that share the file (the
// player and a tool, say) serialise through an advisory lock on it.
#include <QString>

#include <cstdint>

// What identifies one state of a file: which file it is, how long it is and
// when its data or metadata last changed. Two equal identities mean nobody
// has written the file in between.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

class RecordFile {
public:
    enum class Access { Read, ReadWrite };

    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;

    // Creates an empty file when none exists. A read opening of an existing
    // file does not need write permission on it or its directory. A directory
    // fails to open.
    bool open(const QString& path, Access access);
    // Closing also releases the lock.
    void close();
    bool isOpen() const { return fd_ >= 0; }

    // Waits until no other opening of the file holds the lock, then holds it
    // until close. The lock is advisory (flock): it keeps out every writer
    // that takes it too, so one that reads the length and writes behind it
    // never shares that offset with another. Each open() is an opening of
    // its own, also within one process.
    bool lockExclusive();

    // -1 on failure.
    int64_t size();
    bool identity(FileIdentity& out);

    // All of length bytes or failure; reading past the end is a failure.
    bool readAt(int64_t offset, void* buffer, int64_t length);
    // Past the end, the file grows and the gap reads as zero bytes.
    bool writeAt(int64_t offset, const void* buffer, int64_t length);
    // Waits until what was written is on the disk.
    bool sync();
    bool resize(int64_t size);

    // Why the last failing call failed.
    QString errorString() const { return error_; }

private:
    bool fail();

    int fd_ = -1;
    QString error_;
};
