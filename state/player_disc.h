#pragma once
// PlayerState's disc fields as the disc database takes and gives them. The
// database only reads and returns these; whoever calls it writes them back.
#include "state/loaded_disc.h"
#include "state/player_state.h"

inline LoadedDisc LoadedDiscOf(const PlayerState& state)
{
    return {state.DiscSerial, state.TrackCount};
}

inline RecordPlace RecordPlaceOf(const PlayerState& state)
{
    return {state.DiscKnown, state.DiscRecordNo};
}

inline void KeepRecordPlace(PlayerState& state, const RecordPlace& place)
{
    state.DiscKnown = place.known;
    state.DiscRecordNo = place.recordNo;
}

inline DiscStamp DiscStampOf(const PlayerState& state)
{
    return {state.PlayMode != PlayMode::NoDisc, LoadedDiscOf(state)};
}
