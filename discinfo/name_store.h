#pragma once
// names.db, beside data.cd: the full names of a disc that data.cd's
// Windows-1252 fields cannot hold (Greek, Cyrillic, Japanese, Polish, ...).
// data.cd keeps its own form of every name, so a file copied to Windows reads
// as before; this store keeps, for each version of a disc's record that lost
// characters, the names it lost.
//
// A version is identified by the bytes of the record's names in data.cd. A
// record read back with the same bytes gets every full name of its version.
// A record some other program changed no longer matches any version; then
// each name whose data.cd form is still the one a stored full name was saved
// as gets that name, and every changed name reads as data.cd has it.
//
// Saving a record is three steps around data.cd's write: the new version's
// names are committed first, data.cd is written, and only then are the
// disc's older versions dropped. A program killed anywhere in between leaves
// the old or the new record in data.cd and the names of both here.
//
// The store is made when the first name needs it; a disc whose names all fit
// Windows-1252 never touches it.
#include "discinfo/disc_record.h"

#include <QByteArray>
#include <QString>

class SqliteFile;

class NameStore {
public:
    explicit NameStore(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }

    // record was just decoded from recordBytes, its data.cd record. Replaces
    // its names by the full ones kept for it. False, with the reason in
    // *error, when the store is there but cannot be read; record then keeps
    // data.cd's names.
    bool applyTo(DiscRecord& record, const QByteArray& recordBytes, QString* error) const;

    enum class Kept {
        Yes,
        No,           // the reason is in *error
        StoreDamaged, // the file is not a database (see moveAside)
    };
    // Before recordBytes (record's data.cd form) are written: keeps every name
    // of record that the bytes lose, or touches nothing when none is lost.
    Kept keep(const DiscRecord& record, const QByteArray& recordBytes, QString* error) const;

    // After recordBytes were written for the disc key: drops the names kept
    // for its other versions. A failure only leaves them for the next save.
    void dropOtherVersions(int32_t key, const QByteArray& recordBytes) const;

    // Moves a damaged store aside, to a new name beside it that *movedTo
    // receives, so that a fresh one can be started and nothing is lost.
    bool moveAside(QString* movedTo) const;

private:
    QString path_;
};

// The field numbers the store uses: the artist, the title, then tracks 1 to 70.
namespace stored_field {
inline constexpr int kArtist = -1;
inline constexpr int kTitle = 0;
} // namespace stored_field
