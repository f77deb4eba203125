/*
 * Links the current disc to its record in data.cd through DiscDatabase. Loading reads the first
 * stored record or builds a new one. Saving writes at the known place or appends. Reloading reads
 * the known place again. The RecordPlace returned by load and save is what the caller passes back,
 * so later saves overwrite the same record.
 */
#include "discinfo/disc_record_store.h"

#include "discinfo/cdplayer_ini.h"

#include <algorithm>

namespace {

// Only what the disc names replaces a default.
void takeDiscText(DiscRecord& record, const DiscText& text)
{
    if (!text.title.isEmpty())
        record.title = text.title;
    if (!text.performer.isEmpty())
        record.artist = text.performer;
    // No more names than there are slots: 80 disc titles fill 70. Disc titles count from 0 and the
    // record's slots from 1.
    const int count = std::min<int>(text.trackTitles.size(), record.trackNames.size());
    for (int k = 1; k <= count; ++k)
        if (!text.trackTitles[k - 1].isEmpty())
            record.trackNames[k] = text.trackTitles[k - 1];
}

} // namespace

LoadedRecord loadDiscRecord(const LoadedDisc& disc, DiscRecord& record, DiscDatabase& database, const DiscText& cdText)
{
    // The disc is then taken as new, so the user is told here that data.cd
    // failed.
    QString error;
    const std::optional<int> found = database.findFirst(disc.serial, &error);
    // A record that is found but cannot be read falls through to a new record, and the error is
    // shown below.
    if (found && *found > 0) {
        if (database.readRecord(*found, record, &error))
            return {true, {true, *found}};
    }
    if (!error.isEmpty())
        database.notify(UserNoticeIcon::Warning, error);

    record.key = disc.serial;
    setDefaultNames(record);
    if (!importCdPlayerEntry(disc, record, database).found)
        takeDiscText(record, cdText);
    setDefaultProgram(record, disc.trackCount);
    // readable is true only when the search worked and found no record. The place stays unknown,
    // so the first save appends.
    return {found.has_value() && *found == 0, {}};
}

std::optional<RecordPlace> saveDiscRecord(const RecordPlace& place, const DiscRecord& record, DiscDatabase& database,
                                          QString* error)
{
    const std::optional<int> written = database.writeRecord(place.known ? place.recordNo : 0, record, error);
    if (!written)
        return std::nullopt;
    return RecordPlace{true, *written};
}

bool reloadDiscRecord(const RecordPlace& place, DiscRecord& record, DiscDatabase& database, QString* error)
{
    if (!place.known)
        return true;
    return database.readRecord(place.recordNo, record, error);
}
