// Moving to a point of the current track, for the desktop's media controls:
// the drive is moved the way fast-forward moves it, then plays on to where
// the mode's range ends.
#include "engine/device_strings.h"
#include "engine/player_engine.h"
#include "platform/cdaudio/disc_toc.h"

#include <algorithm>

using namespace device_strings;

namespace {
// A seek this close to the track's end would leave nothing to play.
constexpr long kEndMarginFrames = cdframes::kPerSecond;
} // namespace

bool PlayerEngine::seekInTrack(long offsetFrames)
{
    // A paused drive stays where it is: the deck shows it paused.
    if (state_.playMode == PlayMode::NoDisc || state_.stopped || state_.paused || deviceMode() == kModeStopped)
        return false;
    const int track = state_.currentTrack;
    long startMs = 0;
    long length = 0;
    if (media_.trackPositionMs(track, startMs) != 0)
        return false;
    // The device's milliseconds come back to exact frames.
    const long start = cdframes::toFrames(startMs);
    if (track < state_.trackCount) {
        long nextMs = 0;
        if (media_.trackPositionMs(track + 1, nextMs) != 0)
            return false;
        length = cdframes::toFrames(nextMs) - start;
    } else if (media_.getTrackLengthFrames(track, length) != 0) {
        return false;
    }
    const long target = start + std::clamp(offsetFrames, 0L, std::max(0L, length - kEndMarginFrames));
    media_.sendCommand(kTimeFormatMs);
    media_.sendCommand(kPause);
    media_.sendCommand(kSeekTo + QString::number(cdframes::toMilliseconds(target)));
    media_.sendCommand(kTimeFormatTmsf);
    resumeAfterSeek();
    return true;
}
