/*
 * Wraps one POSIX file descriptor for fixed-length record stores. open() creates the file when
 * needed and refuses directories, lockExclusive() takes a flock lock that lasts until close(), and
 * readAt and writeAt use pread and pwrite, so no file position is shared. Each failing call saves
 * strerror(errno) through fail() for errorString(). The descriptor is the only state; one object
 * owns it and passes it on when moved.
 */
#include "platform/recordfile/record_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

RecordFile::~RecordFile()
{
    close();
}

// The source is left at -1, so its destructor and close() leave the moved descriptor alone.
RecordFile::RecordFile(RecordFile&& other) noexcept : fd_(other.fd_), error_(std::move(other.error_))
{
    other.fd_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept
{
    if (this != &other) {
        // Closing first gives up this object's own descriptor and lock before it takes over the
        // other's.
        close();
        fd_ = other.fd_;
        error_ = std::move(other.error_);
        other.fd_ = -1;
    }
    return *this;
}

bool RecordFile::open(const QString& path, Access access)
{
    close();
    const QByteArray name = QFile::encodeName(path);
    // A read opening tries O_RDONLY first and creates the file only on ENOENT, so an existing file
    // opens without write permission. The process umask reduces the 0644 mode.
    if (access == Access::ReadWrite) {
        fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    } else {
        fd_ = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0 && errno == ENOENT)
            fd_ = ::open(name.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    }
    if (fd_ < 0)
        return fail();
    // A directory opens for reading and would read as an empty store.
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
        // st starts zero-filled, so after a failed fstat S_ISDIR is false and fstat's errno is
        // kept. errno is saved before close(), which can overwrite it, and set again for fail().
        const int why = S_ISDIR(st.st_mode) ? EISDIR : errno;
        close();
        errno = why;
        return fail();
    }
    return true;
}

void RecordFile::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool RecordFile::lockExclusive()
{
    // flock blocks until it gets the lock, and a signal that interrupts the wait (EINTR) simply
    // restarts it.
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR)
            return fail();
    }
    return true;
}

int64_t RecordFile::size()
{
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        fail();
        // No real size is -1, so a caller can tell failure from an empty file, which gives 0.
        return -1;
    }
    return st.st_size;
}

bool RecordFile::identity(FileIdentity& out)
{
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        return fail();
    out.device = st.st_dev;
    out.inode = st.st_ino;
    out.size = st.st_size;
    // Seconds and nanoseconds fold into one count, so 2 s and 5 ns give 2000000005.
    out.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    out.changedNs = int64_t(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    return true;
}

bool RecordFile::readAt(int64_t offset, void* buffer, int64_t length)
{
    auto* at = static_cast<char*>(buffer);
    while (length > 0) {
        // pread may return fewer bytes than asked for, so the loop moves the buffer, the offset
        // and the remaining length on by what came back until all length bytes are in.
        const ssize_t got = ::pread(fd_, at, size_t(length), off_t(offset));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fail();
        }
        // Zero bytes means the file ended before the range was filled. errno says nothing in this
        // case, so the message is set directly.
        if (got == 0) {
            error_ = QStringLiteral("the file ends before the record does");
            return false;
        }
        at += got;
        offset += got;
        length -= got;
    }
    return true;
}

bool RecordFile::writeAt(int64_t offset, const void* buffer, int64_t length)
{
    const auto* at = static_cast<const char*>(buffer);
    while (length > 0) {
        // A short write carries on from where it stopped, and EINTR retries the same call.
        const ssize_t put = ::pwrite(fd_, at, size_t(length), off_t(offset));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return fail();
        }
        at += put;
        offset += put;
        length -= put;
    }
    return true;
}

bool RecordFile::sync()
{
    // fail() always returns false, so the result is true only when fsync succeeded, and otherwise
    // the reason is saved.
    return ::fsync(fd_) == 0 || fail();
}

bool RecordFile::resize(int64_t size)
{
    return ::ftruncate(fd_, off_t(size)) == 0 || fail();
}

bool RecordFile::fail()
{
    // Reads errno, so it must run before anything else can change it. The C library's text is
    // decoded in the locale's encoding.
    error_ = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}
