/*
 * Carries out the reads and writes of data.cd for the rest of the disc code, and each one opens
 * the file afresh. Reads go through openWhole, which first tries to move a trailing fragment to
 * data.cd.torn. findFirst then asks the key index, and readRecord decodes one record and lays
 * names.db's full names over it. writeRecord locks the file and cuts any fragment. It keeps the
 * names in names.db before it writes and syncs the bytes, then updates the index from the file's
 * identity before and after. Every failure goes through fail, which puts the data.cd path and the
 * system's reason into the caller's message.
 */
#include "discinfo/disc_database.h"

#include "discinfo/data_cd_layout.h"
#include "discinfo/discinfo_messages.h"

#include <QFile>

#include <cmath>
#include <unistd.h>

namespace msg = discinfo_messages;

DiscDatabase::DiscDatabase(QString directory, UserNotifier notifier)
    : directory_(std::move(directory)), notifier_(std::move(notifier)),
      index_(directory_ + QStringLiteral("data.cd.keys")), names_(namesPath())
{}

QString DiscDatabase::dataCdPath() const
{
    return directory_ + QStringLiteral("data.cd");
}

QString DiscDatabase::cdPlayerIniPath() const
{
    return directory_ + QStringLiteral("cdplayer.ini");
}

QString DiscDatabase::tornTailPath() const
{
    return directory_ + QStringLiteral("data.cd.torn");
}

QString DiscDatabase::namesPath() const
{
    return directory_ + QStringLiteral("names.db");
}

void DiscDatabase::notify(UserNoticeIcon icon, const QString& text) const
{
    if (notifier_)
        notifier_(icon, text);
}

bool DiscDatabase::fail(QString* error, const QString& message, const QString& reason) const
{
    if (error)
        *error = message.arg(dataCdPath(), reason);
    return false;
}

bool DiscDatabase::open(RecordFile& file, RecordFile::Access access, QString* error)
{
    if (file.open(dataCdPath(), access))
        return true;
    return fail(error, msg::kDataCdOpenFailed, file.errorString());
}

bool DiscDatabase::openWhole(RecordFile& file, QString* error)
{
    if (!open(file, RecordFile::Access::Read, error))
        return false;
    const int64_t length = file.size();
    // There is nothing to cut in a file of whole records. A size that could not be taken is left
    // to the caller, and recordCount reports it.
    if (length < 0 || length % datacd::kRecordSize == 0)
        return true;
    // Cutting needs the lock, which an append in progress holds until it is
    // complete; a file that cannot be written is read over its whole records.
    RecordFile writable;
    if (writable.open(dataCdPath(), RecordFile::Access::ReadWrite) && writable.lockExclusive()
        && cutTornTail(writable)) {
        writable.close();
        // The file is opened again after the cut so that the read starts on the shortened file.
        return open(file, RecordFile::Access::Read, error);
    }
    return true;
}

bool DiscDatabase::cutTornTail(RecordFile& file)
{
    const int64_t length = file.size();
    // The length rounded down to whole records. For 40,000 bytes that is 2 records, or 36,618
    // bytes, which leaves a tail of 3,382 bytes.
    const int64_t whole = length - length % datacd::kRecordSize;
    // Returns true when there is nothing to cut. Returns false when the size cannot be read.
    if (length < 0 || whole == length)
        return length >= 0;
    QByteArray tail(qsizetype(length - whole), '\0');
    if (!file.readAt(whole, tail.data(), tail.size()))
        return false;
    // The bytes are kept before the file is cut, so a kill in between
    // leaves them in both places rather than in neither.
    QFile keep(tornTailPath());
    // Appending keeps the fragments of earlier cuts in data.cd.torn. The fsync puts the copy on
    // disk before data.cd is shortened.
    if (!keep.open(QIODevice::WriteOnly | QIODevice::Append) || keep.write(tail) != tail.size() || !keep.flush()
        || ::fsync(keep.handle()) != 0)
        return false;
    keep.close();
    // If this fails, false is returned and the copy already written to data.cd.torn stays.
    if (!file.resize(whole) || !file.sync())
        return false;
    // The index describes the file's old length and identity, so it is dropped and rebuilt on the
    // next search.
    index_.invalidate();
    notify(UserNoticeIcon::Warning, msg::kDataCdTornTailCut.arg(dataCdPath()).arg(tail.size()).arg(tornTailPath()));
    return true;
}

std::optional<int> DiscDatabase::recordCount(QString* error)
{
    RecordFile file;
    if (!openWhole(file, error))
        return std::nullopt;
    const int64_t length = file.size();
    if (length < 0) {
        fail(error, msg::kDataCdReadFailed, file.errorString());
        return std::nullopt;
    }
    // Integer division leaves out a fragment that could not be cut off.
    return int(length / datacd::kRecordSize);
}

std::optional<int> DiscDatabase::findFirst(int32_t key, QString* error)
{
    RecordFile file;
    if (!openWhole(file, error))
        return std::nullopt;
    FileIdentity now;
    if (!file.identity(now)) {
        fail(error, msg::kDataCdReadFailed, file.errorString());
        return std::nullopt;
    }
    QString reason;
    if (!index_.refresh(file, now, &reason)) {
        fail(error, msg::kDataCdReadFailed, reason);
        return std::nullopt;
    }
    // The index answers 0 when no record carries the key, and that answer needs no check against
    // the file.
    int recordNo = index_.firstRecordWith(key);
    if (recordNo == 0)
        return 0;
    // Cheap insurance against a change the identity did not show.
    char bytes[datacd::kKeySize];
    // Only the key of the record found is read back. If it differs, the index is rebuilt from the
    // file and asked again.
    if (file.readAt(datacd::recordOffset(recordNo) + datacd::kKeyOffset, bytes, datacd::kKeySize)
        && datacd::decodeKey(bytes) == key)
        return recordNo;
    index_.invalidate();
    if (!index_.refresh(file, now, &reason)) {
        fail(error, msg::kDataCdReadFailed, reason);
        return std::nullopt;
    }
    return index_.firstRecordWith(key);
}

bool DiscDatabase::readRecord(int recordNo, DiscRecord& record, QString* error)
{
    RecordFile file;
    if (!open(file, RecordFile::Access::Read, error))
        return false;
    QByteArray bytes(datacd::kRecordSize, '\0');
    if (recordNo < 1 || !file.readAt(datacd::recordOffset(recordNo), bytes.data(), datacd::kRecordSize)) {
        return fail(error, msg::kDataCdReadFailed,
                    recordNo < 1 ? QStringLiteral("there is no record %1").arg(recordNo) : file.errorString());
    }
    datacd::decode(bytes.constData(), record);
    QString reason;
    // When applyTo fails, the record keeps data.cd's names. namesTroubleReported_ limits the
    // warning to once for each DiscDatabase.
    if (!names_.applyTo(record, bytes, &reason) && !namesTroubleReported_) {
        namesTroubleReported_ = true;
        notify(UserNoticeIcon::Warning, msg::kNamesReadFailed.arg(namesPath(), reason));
    }
    return true;
}

bool DiscDatabase::keepNames(const DiscRecord& record, const QByteArray& bytes, QString* error)
{
    QString reason;
    NameStore::Kept kept = names_.keep(record, bytes, &reason);
    QString aside;
    // A damaged store that could be moved aside gets exactly one more try, into a new file. Any
    // other result is reported as a failed write.
    if (kept == NameStore::Kept::StoreDamaged && names_.moveAside(&aside)) {
        notify(UserNoticeIcon::Warning, msg::kNamesMovedAside.arg(namesPath(), aside));
        kept = names_.keep(record, bytes, &reason);
    }
    if (kept == NameStore::Kept::Yes)
        return true;
    if (error)
        *error = msg::kNamesWriteFailed.arg(namesPath(), reason);
    return false;
}

int DiscDatabase::appendPosition(int64_t fileLength)
{
    const double count = double(fileLength) / datacd::kRecordSize;
    // With 2 whole records (36,618 bytes) the result is 3. Adding 5,000 bytes gives 2.27 + 1 → 3,
    // over the fragment. Adding 12,000 gives 3.66 → 4. Exactly half gives 3.5 → 4.
    return int(std::nearbyint(count + 1)); // the default rounding mode sends halves to even
}

std::optional<int> DiscDatabase::writeRecord(int recordNo, const DiscRecord& record, QString* error)
{
    RecordFile file;
    if (!open(file, RecordFile::Access::ReadWrite, error))
        return std::nullopt;
    // Held until the file closes: the length read below stays the length
    // until this record is written, whoever else saves a disc meanwhile.
    if (!file.lockExclusive()) {
        fail(error, msg::kDataCdWriteFailed, file.errorString());
        return std::nullopt;
    }
    // The result is not checked. When the fragment cannot be moved, appendPosition places the new
    // record around it.
    cutTornTail(file);
    FileIdentity before;
    if (!file.identity(before)) {
        fail(error, msg::kDataCdWriteFailed, file.errorString());
        return std::nullopt;
    }
    // A recordNo of 0 or below means an append.
    const int target = recordNo > 0 ? recordNo : appendPosition(before.size);
    const QByteArray bytes = datacd::encode(record);
    // names.db is written before data.cd, so a failure there returns with data.cd untouched.
    if (!keepNames(record, bytes, error))
        return std::nullopt;
    const bool written = file.writeAt(datacd::recordOffset(target), bytes.constData(), bytes.size()) && file.sync();
    FileIdentity after;
    if (!written) {
        const QString reason = file.errorString();
        // A record half-written past the old end would be a fragment that
        // later saves build on; take it off.
        if (datacd::recordOffset(target) >= before.size)
            file.resize(before.size);
        // Only an append is taken back. For any failed write the index is dropped, because the
        // file may have changed under it.
        index_.invalidate();
        fail(error, msg::kDataCdWriteFailed, reason);
        return std::nullopt;
    }
    // noteWrite keeps the index current only when its identity matches before. When the identity
    // after the write cannot be read, the index is forgotten and the next search rescans.
    if (file.identity(after))
        index_.noteWrite(target, record.key, before, after);
    else
        index_.invalidate();
    // Reached only after the record is synced to disk.
    names_.dropOtherVersions(record.key, bytes);
    return target;
}
