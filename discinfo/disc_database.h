#pragma once
// The player's two disc files in one directory (the Windows directory in the
// player, any directory in the tool): data.cd, the store of disc records,
// and cdplayer.ini, the file shared with Microsoft CD Player. The program
// keeps one DiscDatabase and passes it where needed; it owns the index of
// data.cd's keys and the notifier through which the disc code tells the user
// about problems.
//
// Every data.cd operation opens the file (creating it empty when missing),
// does its work and closes it again. A failure to open, read or write it is
// returned: false or nothing, with the message for the user in *error (error
// may be null), which the caller shows.
//
// Names that Windows-1252 cannot hold are kept in names.db beside data.cd
// (see NameStore): readRecord gives the full names, writeRecord keeps them.
// A names file that cannot be read is reported once, and data.cd's names
// are used.
//
// The file's length stays a whole number of records. Bytes past the last
// whole record can only be an append cut short (the program killed in the
// middle of it); the first operation that sees them moves them to
// data.cd.torn and cuts the file back, and says so once.
#include "discinfo/disc_key_index.h"
#include "discinfo/disc_record.h"
#include "discinfo/name_store.h"
#include "discinfo/user_notice.h"

#include <QString>

#include <cstdint>
#include <optional>

class DiscDatabase {
public:
    // directory ends in a path separator.
    DiscDatabase(QString directory, UserNotifier notifier);

    const QString& directory() const { return directory_; }
    QString dataCdPath() const;
    QString cdPlayerIniPath() const;
    QString tornTailPath() const;
    QString namesPath() const;

    void notify(UserNoticeIcon icon, const QString& text) const;

    // Number of whole records; nullopt on failure.
    std::optional<int> recordCount(QString* error = nullptr);

    // The number (from 1) of the first record whose key is key, 0 when no
    // record has it; nullopt on failure. Reads four bytes per record at most,
    // and nothing but the file's identity when it has not changed.
    std::optional<int> findFirst(int32_t key, QString* error = nullptr);

    // Replaces every field of record with record recordNo of the file; on
    // failure record is left as it was.
    bool readRecord(int recordNo, DiscRecord& record, QString* error = nullptr);

    // Writes record as record recordNo and waits for it to reach the disk.
    // recordNo 0 means a new record after the last; see appendPosition.
    // Returns the number written, or nullopt on failure, in which case an
    // appended record is taken off again so the file is as it was.
    std::optional<int> writeRecord(int recordNo, const DiscRecord& record, QString* error = nullptr);

    // Where a new record goes in a file of this length: the record count
    // taken as a fraction, plus one, rounded to the nearest whole number
    // with halves going to the even one. For a file of whole records that
    // is the record after the last. A trailing fragment is normally cut off
    // before (see above); only when it cannot be is one shorter than half a
    // record overwritten and a longer one kept as a record of its own.
    static int appendPosition(int64_t fileLength);

private:
    bool open(RecordFile& file, RecordFile::Access access, QString* error);
    // A read opening of a file of whole records, cut back first when it is not.
    bool openWhole(RecordFile& file, QString* error);
    // file is open for writing and locked. False when bytes past the last
    // whole record could not be moved away; the file is then as it was.
    bool cutTornTail(RecordFile& file);
    // Fills *error with message about data.cd and reason; returns false.
    bool fail(QString* error, const QString& message, const QString& reason) const;
    // Keeps the names bytes lose before they are written; a damaged names
    // file is moved aside once and a new one started.
    bool keepNames(const DiscRecord& record, const QByteArray& bytes, QString* error);

    QString directory_;
    UserNotifier notifier_;
    DiscKeyIndex index_;
    NameStore names_;
    bool namesTroubleReported_ = false;
};
