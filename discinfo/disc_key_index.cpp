/*
 * Keeps data.cd's record keys in memory, and in a checked copy file, tied to the file identity
 * they were read at. refresh returns at once when that identity is unchanged. Otherwise it tries
 * the copy through readCopy, and failing that it reads four key bytes from every whole record and
 * writes a new copy. noteWrite carries the keys across the database's own writes. A mismatch
 * there, or invalidate, empties the keys and deletes the copy, so the next refresh rescans.
 */
#include "discinfo/disc_key_index.h"

#include "discinfo/data_cd_layout.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The kept copy: this tag, the identity, the number of keys, the keys (all
// little-endian, as the machine writes them) and an MD5 of all before it.
constexpr char kCopyTag[8] = {'Q', 'K', 'E', 'Y', 'S', '1', 0, 0};
// The identity takes five 8-byte fields, 40 bytes. With the 8-byte tag and the 8-byte count, the
// head is 56 bytes.
constexpr qsizetype kIdentityBytes = qsizetype{5} * 8;
constexpr qsizetype kHeadBytes = sizeof kCopyTag + kIdentityBytes + 8;
constexpr qsizetype kSumBytes = 16;

QByteArray identityBytes(const FileIdentity& identity)
{
    // Device and inode are widened to 64 bits. Any change in file, size or either time breaks the
    // match with a stored copy.
    const int64_t fields[5] = {int64_t(identity.device), int64_t(identity.inode), identity.size, identity.modifiedNs,
                               identity.changedNs};
    return QByteArray(reinterpret_cast<const char*>(fields), sizeof fields);
}

QByteArray sumOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

} // namespace

bool DiscKeyIndex::refresh(RecordFile& file, const FileIdentity& now, QString* error)
{
    if (identity_ && *identity_ == now)
        return true;
    // Cleared first, so a read that fails below leaves the index empty.
    identity_.reset();
    keys_.clear();
    if (readCopy(now))
        return true;
    // A trailing fragment shorter than a record is not a record.
    const int64_t count = now.size / datacd::kRecordSize;
    std::vector<int32_t> keys;
    keys.reserve(size_t(count));
    for (int64_t n = 1; n <= count; ++n) {
        char bytes[datacd::kKeySize];
        if (!file.readAt(datacd::recordOffset(int(n)) + datacd::kKeyOffset, bytes, datacd::kKeySize)) {
            if (error)
                *error = file.errorString();
            return false;
        }
        keys.push_back(datacd::decodeKey(bytes));
    }
    keys_ = std::move(keys);
    identity_ = now;
    writeCopy();
    return true;
}

bool DiscKeyIndex::readCopy(const FileIdentity& now)
{
    QFile copy(copyPath_);
    const int64_t count = now.size / datacd::kRecordSize;
    // With 3 records the copy must be 56 + 12 + 16 = 84 bytes. A file of any other size is passed
    // by without being read.
    const qsizetype expected = kHeadBytes + qsizetype(count) * qsizetype(sizeof(int32_t)) + kSumBytes;
    if (!copy.open(QIODevice::ReadOnly) || copy.size() != expected)
        return false;
    const QByteArray bytes = copy.readAll();
    const QByteArrayView body = QByteArrayView(bytes).first(expected - kSumBytes);
    int64_t storedCount = -1;
    std::memcpy(&storedCount, bytes.constData() + sizeof kCopyTag + kIdentityBytes, sizeof storedCount);
    // Each part must match: the tag, the identity as it is now, the key count, and the MD5 over
    // everything before the sum.
    if (bytes.size() != expected || std::memcmp(bytes.constData(), kCopyTag, sizeof kCopyTag) != 0
        || bytes.mid(sizeof kCopyTag, kIdentityBytes) != identityBytes(now) || storedCount != count
        || bytes.right(kSumBytes) != sumOf(body))
        return false;
    // The keys are taken as raw machine bytes, the same way writeCopy stored them.
    keys_.resize(size_t(count));
    if (count > 0)
        std::memcpy(keys_.data(), bytes.constData() + kHeadBytes, keys_.size() * sizeof(int32_t));
    identity_ = now;
    return true;
}

// A copy that cannot be written only costs the next run its first scan, and
// a torn one fails its sum, so it is written without waiting for the disk.
void DiscKeyIndex::writeCopy() const
{
    if (!identity_)
        return;
    QByteArray bytes(kCopyTag, sizeof kCopyTag);
    bytes += identityBytes(*identity_);
    const auto count = int64_t(keys_.size());
    bytes.append(reinterpret_cast<const char*>(&count), sizeof count);
    if (!keys_.empty())
        bytes.append(reinterpret_cast<const char*>(keys_.data()), qsizetype(keys_.size()) * qsizetype(sizeof(int32_t)));
    // The sum covers the tag, identity, count and keys, the same span readCopy checks as body.
    bytes += sumOf(bytes);
    const QString fresh = copyPath_ + QStringLiteral(".new");
    QFile copy(fresh);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const bool written = copy.write(bytes) == bytes.size() && copy.flush();
    copy.close();
    // The copy is written under a .new name and renamed over the old one, so data.cd.keys is only
    // replaced by a completely written file. A failed write removes the .new file.
    if (!written || std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(copyPath_).constData()) != 0)
        QFile::remove(fresh);
}

int DiscKeyIndex::firstRecordWith(int32_t key) const
{
    const auto it = std::find(keys_.begin(), keys_.end(), key);
    // Entry i is record i + 1, so a key found at entry 0 gives record 1.
    return it == keys_.end() ? 0 : int(it - keys_.begin()) + 1;
}

void DiscKeyIndex::noteWrite(int recordNo, int32_t key, const FileIdentity& before, const FileIdentity& after)
{
    // The keys must describe the file exactly as it was before this write. Any other change in
    // between would leave them stale.
    if (!identity_ || *identity_ != before || recordNo < 1) {
        invalidate();
        return;
    }
    const auto index = size_t(recordNo - 1);
    // Overwriting a record keeps the count, and writing just past the last one adds an entry. A
    // record further out would leave a gap the keys cannot describe.
    if (index < keys_.size())
        keys_[index] = key;
    else if (index == keys_.size())
        keys_.push_back(key);
    else {
        invalidate();
        return;
    }
    // The file after the write must hold exactly as many whole records as there are keys. After
    // appending record 4, after.size / 18309 must be 4.
    if (after.size / datacd::kRecordSize != int64_t(keys_.size())) {
        invalidate();
        return;
    }
    identity_ = after;
    writeCopy();
}

void DiscKeyIndex::invalidate()
{
    identity_.reset();
    keys_.clear();
    QFile::remove(copyPath_);
}
