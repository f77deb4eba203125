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
    const std::optional<int> found = database.findFirst(disc.serial);
    if (found && *found > 0) {
        if (database.readRecord(*found, record))
            return {true, {true, *found}};
    }

    record.Key = disc.serial;
    SetDefaultNames(record);
    if (!ImportCdPlayerEntry(disc, record, database).found)
        takeDiscText(record, cdText);
    SetDefaultProgram(record, disc.trackCount);
    return {found.has_value() && *found == 0, {}};
}

std::optional<RecordPlace> SaveDiscRecord(const RecordPlace& place, const DiscRecord& record, DiscDatabase& database)
{
    const std::optional<int> written = database.writeRecord(place.known ? place.recordNo : 0, record);
    if (!written)
        return std::nullopt;
    return RecordPlace{true, *written};
}

bool ReloadDiscRecord(const RecordPlace& place, DiscRecord& record, DiscDatabase& database)
{
    if (!place.known)
        return true;
    return database.readRecord(place.recordNo, record);
}
