// The remote window's keypad and track display.
#include "engine/player_engine.h"

const RemoteKeys& PlayerEngine::updateRemoteKeys()
{
    const bool discIn = state_.playMode != PlayMode::NoDisc;
    // Without a disc the cached trackCount is left alone, because reset lights no keys for a
    // missing disc anyway.
    if (discIn)
        state_.trackCount = media_.getTrackCount();
    keypad_.reset(discIn, state_.trackCount);
    return keypad_.keys();
}

const RemoteKeys& PlayerEngine::pressRemoteTens(int tens)
{
    keypad_.pressTens(tens);
    return keypad_.keys();
}

const RemoteKeys& PlayerEngine::pressRemoteTrack(int key)
{
    int track = key;
    // Dark tens keys mean a tens entry may be under way. The refresh ends it, and a sum past the
    // last track shows and plays nothing: on a 22-track disc, +20 then key 5 gives 25.
    if (keypad_.tensKeysDark()) {
        track += keypad_.tensOffset();
        updateRemoteKeys();
        if (track > state_.trackCount)
            return keypad_.keys();
    }
    showRemoteTrack(track);
    // A track reached here is shown on the remote in every case, but only tracks 1..trackCount are
    // played.
    if (track > 0 && track <= state_.trackCount)
        goToTrack(track);
    return keypad_.keys();
}

void PlayerEngine::refreshRemoteTrack()
{
    const int track = media_.getCurrentTrack();
    // getCurrentTrack gives -1 when its query fails, and that shows as 0, the same as no track.
    const bool none = track == 0 || track == -1 || state_.playMode == PlayMode::NoDisc;
    showRemoteTrack(none ? 0 : track);
}
