#pragma once
// PlayerState's disc fields as the disc database takes and gives them. The
// database only reads and returns these; whoever calls it writes them back.
#include "state/loaded_disc.h"
#include "state/player_state.h"

inline LoadedDisc loadedDiscOf(const PlayerState& state)
{
    return {state.discSerial, state.trackCount};
}

inline RecordPlace recordPlaceOf(const PlayerState& state)
{
    return {state.discKnown, state.discRecordNo};
}

inline void keepRecordPlace(PlayerState& state, const RecordPlace& place)
{
    state.discKnown = place.known;
    state.discRecordNo = place.recordNo;
}

inline DiscStamp discStampOf(const PlayerState& state)
{
    return {state.playMode != PlayMode::NoDisc, loadedDiscOf(state)};
}
