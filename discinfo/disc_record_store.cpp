#include "discinfo/disc_record_store.h"

#include "discinfo/cdplayer_ini.h"

#include <algorithm>

namespace {

// Only what the disc names replaces a default.
void takeDiscText(DiscRecord& record, const DiscText& text)
{
    if (!text.title.isEmpty())
        record.Title = text.title;
    if (!text.performer.isEmpty())
        record.Artist = text.performer;
    const int count = std::min<int>(text.trackTitles.size(), record.TrackNames.size());
    for (int k = 1; k <= count; ++k)
        if (!text.trackTitles[k - 1].isEmpty())
            record.TrackNames[k] = text.trackTitles[k - 1];
}

} // namespace

LoadedRecord LoadDiscRecord(const LoadedDisc& disc, DiscRecord& record, DiscDatabase& database, const DiscText& cdText)
{
    // The disc is then taken as new, so the user is told here that data.cd
    // failed.
    QString error;
    const std::optional<int> found = database.findFirst(disc.serial, &error);
    if (found && *found > 0) {
        if (database.readRecord(*found, record, &error))
            return {true, {true, *found}};
    }
    if (!error.isEmpty())
        database.notify(UserNoticeIcon::Warning, error);

    record.Key = disc.serial;
    SetDefaultNames(record);
    if (!ImportCdPlayerEntry(disc, record, database).found)
        takeDiscText(record, cdText);
    SetDefaultProgram(record, disc.trackCount);
    return {found.has_value() && *found == 0, {}};
}

std::optional<RecordPlace> SaveDiscRecord(const RecordPlace& place, const DiscRecord& record, DiscDatabase& database,
                                          QString* error)
{
    const std::optional<int> written = database.writeRecord(place.known ? place.recordNo : 0, record, error);
    if (!written)
        return std::nullopt;
    return RecordPlace{true, *written};
}

bool ReloadDiscRecord(const RecordPlace& place, DiscRecord& record, DiscDatabase& database, QString* error)
{
    if (!place.known)
        return true;
    return database.readRecord(place.recordNo, record, error);
}
