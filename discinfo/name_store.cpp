/*
 * Keeps, in an SQLite table, the full names a disc record loses when it is encoded into data.cd.
 * Rows are keyed by disc key, a version hash of the record's name bytes, and a field number. keep
 * decodes the bytes that will be written, finds the names that differ and inserts them in one
 * transaction under the disc's next save number. applyTo reads a disc's rows newest first and
 * restores either its exact version or, field by field, names whose data.cd form is unchanged.
 * dropOtherVersions runs after data.cd is written. Each method opens its own SqliteFile, so no
 * connection outlives a call.
 */
#include "discinfo/name_store.h"

#include "discinfo/data_cd_layout.h"
#include "platform/sqlite/sqlite_file.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>

#include <functional>
#include <set>

namespace {

// The primary key allows one row per disc, version and field, which INSERT OR REPLACE in keep
// relies on.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS names ("
                                " disc_key INTEGER NOT NULL,"
                                " version BLOB NOT NULL,"
                                " field INTEGER NOT NULL,"
                                " stored TEXT NOT NULL,"
                                " name TEXT NOT NULL,"
                                " saved INTEGER NOT NULL,"
                                " PRIMARY KEY (disc_key, version, field)) WITHOUT ROWID";

// The names of a record with the part of it that identifies a version.
QByteArray versionOf(const QByteArray& recordBytes)
{
    // Hashes only the bytes from the artist's offset up to the program's offset, so bytes from the
    // program offset on never change the version. recordBytes must reach the program offset.
    return QCryptographicHash::hash(
        QByteArrayView(recordBytes).sliced(datacd::kArtistOffset, datacd::kProgramOffset - datacd::kArtistOffset),
        QCryptographicHash::Sha1);
}

// Only spaces are trimmed, from the end. Comparisons go through this, so trailing blanks alone
// never count as a lost name.
QString withoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

// Calls visit(field, name) for the artist, the title and every track name.
void forEachName(const DiscRecord& record, const std::function<void(int, const QString&)>& visit)
{
    visit(stored_field::kArtist, record.artist);
    visit(stored_field::kTitle, record.title);
    // Track fields are numbered 1..kTrackNameSlots, after the artist and title fields.
    for (int k = 1; k <= kTrackNameSlots; ++k)
        visit(k, record.trackNames[k]);
}

void setName(DiscRecord& record, int field, const QString& name)
{
    // A field number outside the known ones is ignored, so a row with an unexpected field changes
    // nothing.
    if (field == stored_field::kArtist)
        record.artist = name;
    else if (field == stored_field::kTitle)
        record.title = name;
    else if (field >= 1 && field <= kTrackNameSlots)
        record.trackNames[field] = name;
}

QString nameOf(const DiscRecord& record, int field)
{
    if (field == stored_field::kArtist)
        return record.artist;
    if (field == stored_field::kTitle)
        return record.title;
    // An unknown field reads as an empty name.
    return field >= 1 && field <= kTrackNameSlots ? record.trackNames[field].text() : QString();
}

bool failWith(QString* error, const SqliteFile& file)
{
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace

bool NameStore::applyTo(DiscRecord& record, const QByteArray& recordBytes, QString* error) const
{
    SqliteFile file;
    if (!file.open(path_, SqliteFile::Open::Existing))
        return file.failure() == SqliteFile::Failure::Missing || failWith(error, file);
    SqliteStatement rows =
        file.prepare("SELECT version, field, stored, name FROM names WHERE disc_key = ?1 ORDER BY saved DESC");
    if (!rows.isValid() || !rows.bind(1, int64_t(record.key)))
        return failWith(error, file);
    const QByteArray version = versionOf(recordBytes);
    struct Row {
        bool exact;
        int field;
        QString stored;
        QString name;
    };
    std::vector<Row> found;
    bool anyExact = false;
    for (SqliteStatement::Step step; (step = rows.step()) != SqliteStatement::Step::Done;) {
        if (step == SqliteStatement::Step::Failed) {
            file.noteFailure();
            return failWith(error, file);
        }
        // Rows arrive newest save first, and a row is exact when its version hash equals this
        // record's.
        found.push_back({rows.blobAt(0) == version, int(rows.integerAt(1)), rows.textAt(2), rows.textAt(3)});
        anyExact = anyExact || found.back().exact;
    }
    // The record's own version says every name. Without it, newest save
    // first, each name data.cd still holds as it was saved gets its full form.
    const DiscRecord asStored = record;
    std::set<int> taken;
    for (const Row& row : found) {
        // When some row matches the version, exactly that version's rows apply. Otherwise a field
        // takes the first row, newest first, whose stored form still equals data.cd's name, and
        // taken keeps older rows for that field from overriding it.
        const bool applies = anyExact ? row.exact
                                      : !taken.contains(row.field)
                                            && withoutTrailingBlanks(nameOf(asStored, row.field)) == row.stored;
        if (applies) {
            setName(record, row.field, row.name);
            taken.insert(row.field);
        }
    }
    return true;
}

NameStore::Kept NameStore::keep(const DiscRecord& record, const QByteArray& recordBytes, QString* error) const
{
    DiscRecord asStored;
    // Decoding the bytes to be written shows which names data.cd will actually hold.
    datacd::decode(recordBytes.constData(), asStored);
    struct Lost {
        int field;
        QString stored;
        QString name;
    };
    std::vector<Lost> lost;
    forEachName(record, [&](int field, const QString& name) {
        const QString full = withoutTrailingBlanks(name);
        const QString stored = withoutTrailingBlanks(nameOf(asStored, field));
        // A name is kept only when its full form differs from what data.cd would hold, both
        // trimmed.
        if (full != stored)
            lost.push_back({field, stored, full});
    });
    if (lost.empty())
        return Kept::Yes;

    SqliteFile file;
    // The failure is read before rollback so that the reported kind is the one that caused it.
    // NotADatabase becomes StoreDamaged so the caller can move the file aside.
    const auto failed = [&] {
        const SqliteFile::Failure failure = file.failure();
        if (error)
            *error = file.errorString();
        file.rollback();
        return failure == SqliteFile::Failure::NotADatabase ? Kept::StoreDamaged : Kept::No;
    };
    // The store is created only here, when a name is first lost, and the schema statement is
    // harmless on an existing table.
    if (!file.open(path_, SqliteFile::Open::CreateIfMissing) || !file.exec(kSchema) || !file.begin())
        return failed();
    // The next save number is one past the disc's highest, or 1 for a new disc, so applyTo's
    // newest-first order sees this save first.
    SqliteStatement next = file.prepare("SELECT coalesce(max(saved), 0) + 1 FROM names WHERE disc_key = ?1");
    if (!next.isValid() || !next.bind(1, int64_t(record.key)) || next.step() != SqliteStatement::Step::Row) {
        file.noteFailure();
        return failed();
    }
    const int64_t saved = next.integerAt(0);
    SqliteStatement insert = file.prepare("INSERT OR REPLACE INTO names (disc_key, version, field, stored, name, saved)"
                                          " VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    // Key, version and save number are the same for every row, so they are bound once and the loop
    // binds only field, stored form and name.
    bool ok = insert.isValid() && insert.bind(1, int64_t(record.key)) && insert.bind(2, versionOf(recordBytes))
              && insert.bind(6, saved);
    for (auto it = lost.begin(); ok && it != lost.end(); ++it) {
        ok = insert.bind(3, int64_t(it->field)) && insert.bind(4, it->stored) && insert.bind(5, it->name)
             && insert.step() == SqliteStatement::Step::Done;
        // reset lets the same statement run again for the next lost name.
        insert.reset();
    }
    if (!ok) {
        file.noteFailure();
        return failed();
    }
    // A failed commit also goes through failed, which rolls back.
    return file.commit() ? Kept::Yes : failed();
}

void NameStore::dropOtherVersions(int32_t key, const QByteArray& recordBytes) const
{
    SqliteFile file;
    // Without a store there is nothing to drop. Failures here are ignored, and the rows stay until
    // a later save.
    if (!file.open(path_, SqliteFile::Open::Existing))
        return;
    SqliteStatement drop = file.prepare("DELETE FROM names WHERE disc_key = ?1 AND version <> ?2");
    if (drop.isValid() && drop.bind(1, int64_t(key)) && drop.bind(2, versionOf(recordBytes)))
        drop.step();
}

bool NameStore::moveAside(QString* movedTo) const
{
    // The time stamp to the second gives each moved-aside copy its own name.
    const QString aside =
        path_ + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    if (movedTo)
        *movedTo = aside;
    // The journal belongs to the damaged file and must not be rolled into
    // the new one.
    QFile::rename(path_ + QStringLiteral("-journal"), aside + QStringLiteral("-journal"));
    return QFile::rename(path_, aside);
}
