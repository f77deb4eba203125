/*
 * Decides which remote keys a disc allows and keeps a tens entry. reset lights transport and track
 * keys up to the track count, and lights every track key once the disc reaches kRemoteTrackKeys
 * tracks. pressTens darkens keys 10 onward, lights key 0 and stores the offset.
 */
#include "engine/remote_keypad.h"

void RemoteKeypad::reset(bool discIn, int trackCount)
{
    tensOffset_ = 0;
    keys_ = RemoteKeys{};
    if (!discIn)
        return;
    keys_.transport = true;
    for (int n = 1; n < deck::kRemoteTrackKeys; ++n)
        keys_.track[n] = trackCount >= deck::kRemoteTrackKeys || n <= trackCount;
    keys_.tens = trackCount >= deck::kRemoteTrackKeys;
}

void RemoteKeypad::pressTens(int tens)
{
    for (int n = 10; n < deck::kRemoteTrackKeys; ++n)
        keys_.track[n] = false;
    keys_.tens = false;
    keys_.track[0] = true;
    tensOffset_ = tens;
}
