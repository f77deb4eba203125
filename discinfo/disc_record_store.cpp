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

bool LoadDiscRecord(PlayerState& state, DiscRecord& record, DiscDatabase& database, const DiscText& cdText)
{
    state.DiscKnown = false;
    const std::optional<int> found = database.findFirst(state.DiscSerial);
    if (found && *found > 0) {
        if (database.readRecord(*found, record)) {
            state.DiscRecordNo = *found;
            state.DiscKnown = true;
            return true;
        }
    }

    record.Key = state.DiscSerial;
    SetDefaultNames(record);
    if (!ImportCdPlayerEntry(state, record, database).found)
        takeDiscText(record, cdText);
    SetDefaultProgram(record, state.TrackCount);
    return found.has_value() && *found == 0;
}

bool SaveDiscRecord(PlayerState& state, const DiscRecord& record, DiscDatabase& database)
{
    const std::optional<int> written = database.writeRecord(state.DiscKnown ? state.DiscRecordNo : 0, record);
    if (!written)
        return false;
    state.DiscKnown = true;
    state.DiscRecordNo = *written;
    return true;
}

bool ReloadDiscRecord(const PlayerState& state, DiscRecord& record, DiscDatabase& database)
{
    if (!state.DiscKnown)
        return true;
    return database.readRecord(state.DiscRecordNo, record);
}
