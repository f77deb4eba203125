// The remote window's keypad and track display.
#include "engine/player_engine.h"

const RemoteKeys& PlayerEngine::UpdateRemoteKeys()
{
    const bool discIn = state_.PlayMode != PlayMode::NoDisc;
    if (discIn)
        state_.TrackCount = media_.GetTrackCount();
    keypad_.Reset(discIn, state_.TrackCount);
    return keypad_.Keys();
}

const RemoteKeys& PlayerEngine::PressRemoteTens(int tens)
{
    keypad_.PressTens(tens);
    return keypad_.Keys();
}

const RemoteKeys& PlayerEngine::PressRemoteTrack(int key)
{
    int track = key;
    if (keypad_.TensKeysDark()) {
        track += keypad_.TensOffset();
        UpdateRemoteKeys();
        if (track > state_.TrackCount)
            return keypad_.Keys();
    }
    ShowRemoteTrack(track);
    if (track > 0 && track <= state_.TrackCount)
        GoToTrack(track);
    return keypad_.Keys();
}

void PlayerEngine::RefreshRemoteTrack()
{
    const int track = media_.GetCurrentTrack();
    const bool none = track == 0 || track == -1 || state_.PlayMode == PlayMode::NoDisc;
    ShowRemoteTrack(none ? 0 : track);
}
