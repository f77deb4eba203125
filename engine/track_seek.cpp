// Moving to a point of the current track, for the desktop's media controls:
// the drive is moved the way fast-forward moves it, then plays on to where
// the mode's range ends.
#include "engine/device_strings.h"
#include "engine/player_engine.h"

#include <algorithm>

using namespace device_strings;

namespace {
// A seek this close to the track's end would leave nothing to play.
constexpr long kEndMarginMs = 1000;
} // namespace

bool PlayerEngine::SeekInTrack(long offsetMs)
{
    // A paused drive stays where it is: the deck shows it paused.
    if (state_.PlayMode == PlayMode::NoDisc || state_.Stopped || state_.Paused || deviceMode() == kModeStopped)
        return false;
    const int track = state_.CurrentTrack;
    long startMs = 0;
    long nextMs = 0;
    if (media_.TrackPositionMs(track, startMs) != 0)
        return false;
    int minutes = 0;
    int seconds = 0;
    if (track < state_.TrackCount) {
        if (media_.TrackPositionMs(track + 1, nextMs) != 0)
            return false;
    } else {
        if (media_.GetTrackLength(track, minutes, seconds) != 0)
            return false;
        nextMs = startMs + (minutes * 60L + seconds) * 1000L;
    }
    const long target = startMs + std::clamp(offsetMs, 0L, std::max(0L, nextMs - startMs - kEndMarginMs));
    media_.SendCommand(kTimeFormatMs);
    media_.SendCommand(kPause);
    media_.SendCommand(kSeekTo + QString::number(target));
    media_.SendCommand(kTimeFormatTmsf);
    resumeAfterSeek();
    return true;
}
