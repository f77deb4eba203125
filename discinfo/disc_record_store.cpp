#include "discinfo/disc_record_store.h"

#include "discinfo/cdplayer_ini.h"

bool LoadDiscRecord(PlayerState& state, DiscRecord& record, DiscDatabase& database)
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
    ImportCdPlayerEntry(state, record, database);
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
