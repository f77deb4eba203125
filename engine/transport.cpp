// The deck's buttons. Most of them only set the state and stop the drive;
// the playback tick starts whatever the mode calls for on its next pass.
#include "engine/device_strings.h"
#include "engine/player_engine.h"
#include "engine/player_texts.h"
#include "state/deck.h"

#include "state/setting_values.h"

#include <algorithm>
#include <cmath>

using namespace device_strings;
using namespace player_texts;

using namespace deck;

void PlayerEngine::play()
{
    state_.stopped = false;
    state_.trackAnnounced = false;
    if (state_.paused) {
        media_.playDisc(false);
        state_.paused = false;
    }
    setLabel(kStopLabel, false);
    setLabel(kPauseLabel, false);
    const QString mode = deviceMode();
    if (state_.playMode != PlayMode::NoDisc && mode != kModePlaying) {
        showMessage(kLoading);
        startPlaybackTick();
    }
}

// The first pass runs now rather than a whole interval later, so the drive
// starts and the deck names the track while the press is still fresh.
void PlayerEngine::startPlaybackTick()
{
    timers_.setInterval(PlayerTimer::Playback, kPlaybackTickMs);
    playbackTick();
}

void PlayerEngine::pauseResume()
{
    if (state_.stopped)
        return;
    if (!state_.paused) {
        media_.sendCommand(kPause);
        setLabel(kPauseLabel, true);
        state_.paused = true;
    } else {
        media_.sendCommand(kResume);
        setLabel(kPauseLabel, false);
        state_.paused = false;
    }
}

void PlayerEngine::playPause()
{
    if (state_.playMode == PlayMode::NoDisc || state_.stopped)
        play();
    else
        pauseResume();
}

// Stopped at track 1 with a fresh start pending, as after a stop: what
// StopPlayback leaves, and what leaving a disc must leave too, so that the
// next disc starts from its first track. RunLength goes with the rest: a
// skip made before the next pass would otherwise count back from a run that
// no longer plays.
void PlayerEngine::resetTransport()
{
    endPause();
    state_.shufflePlayed.fill(0);
    state_.stopped = true;
    state_.freshStart = true;
    timers_.setInterval(PlayerTimer::Playback, 0);
    state_.currentTrack = 1;
    state_.programPos = 1;
    state_.nextTrack = 1;
    state_.runLength = 0;
    runTrack_ = 0;
}

void PlayerEngine::endPause()
{
    if (state_.paused) {
        state_.paused = false;
        setLabel(kPauseLabel, false);
    }
}

int PlayerEngine::stopPlayback()
{
    if (state_.playMode == PlayMode::NoDisc)
        return 0;
    views_.window.setCaption(kCaption);
    const int error = media_.sendCommand(kStop);
    resetTransport();
    setLabel(kStopLabel, true);
    repaintTrackGrid();
    showDiscTitle();
    views_.timeLcd.setCaption(kTimeZero);
    views_.window.updateRemoteButtons();
    views_.remoteLcd.setCaption(kRemoteZero);
    return error;
}

void PlayerEngine::ejectOrClose()
{
    stopPlayback();
    // StopPlayback passes over a drive already without a disc (the door
    // opened by hand); the transport is left as after a stop all the same.
    resetTransport();
    views_.remoteLcd.setCaption(kRemoteZero);
    const QString mode = deviceMode();
    views_.window.setArtistLine(QString());
    boardTrack_ = 0;
    if (state_.doorOpen && mode == kModeOpen) {
        views_.board.setEffect(BoardEffect::Static);
        views_.board.setCaption(kDoorClosing);
        media_.setDoor(false);
        state_.doorOpen = false;
        timers_.setInterval(PlayerTimer::Detection, state_.pollInterval);
    } else {
        views_.board.setEffect(BoardEffect::Static);
        views_.board.setCaption(kDoorOpening);
        media_.setDoor(true);
        state_.doorOpen = true;
        state_.playMode = PlayMode::NoDisc;
        views_.window.updateRemoteButtons();
    }
    state_.currentTrack = 1;
}

void PlayerEngine::skipNext()
{
    if (state_.playMode == PlayMode::NoDisc)
        return;
    setLabel(kPauseLabel, false);
    state_.paused = false;
    int track = 0;
    bool stopped = false;
    if (isProgramMode(state_.playMode)) {
        if (tickRunning()) {
            // The entry after the one now playing.
            state_.programPos =
                state_.runLength != 0 ? state_.programPos - state_.runLength + 1 : state_.programPos + 1;
            media_.sendCommand(kStop);
            stopped = true;
        } else if (state_.programPos < 100 && programEntry(state_.programPos + 1) != 0) {
            state_.programPos += 1;
        }
        track = state_.programPos <= 100 ? programEntry(state_.programPos) : 0;
        if (track != 0)
            announceTrack(track);
    } else {
        if (state_.nextTrack <= state_.currentTrack)
            state_.currentTrack = state_.nextTrack;
        state_.currentTrack = static_cast<int16_t>(std::min<int>(state_.currentTrack + 1, state_.trackCount));
        state_.nextTrack = state_.currentTrack;
        if (!state_.stopped) {
            state_.freshStart = true;
            media_.sendCommand(kStop);
            stopped = true;
        }
        track = state_.nextTrack;
        announceTrack(track);
    }
    showRemoteTrack(track);
    state_.trackAnnounced = true;
    repaintTrackGrid();
    state_.paused = false;
    if (stopped)
        restartWithoutWaiting();
}

void PlayerEngine::skipPrevious()
{
    if (state_.playMode == PlayMode::NoDisc)
        return;
    setLabel(kPauseLabel, false);
    state_.paused = false;
    bool stopped = false;
    if (isProgramMode(state_.playMode)) {
        if (state_.stopped || !tickRunning()) {
            if (state_.programPos > 1)
                state_.programPos -= 1;
        } else {
            // The entry now playing, or the one before it at the very start.
            int pos = state_.programPos - state_.runLength;
            if (atTrackStart())
                pos -= 1;
            state_.programPos = static_cast<int16_t>(std::max(pos, 1));
            state_.freshStart = true;
            media_.sendCommand(kStop);
            stopped = true;
            const int track = programEntry(state_.programPos);
            announceTrack(track);
            showRemoteTrack(track);
        }
    } else {
        if (state_.stopped) {
            if (state_.nextTrack > 1)
                state_.nextTrack -= 1;
        } else {
            const int base = state_.nextTrack <= state_.currentTrack ? state_.nextTrack : state_.currentTrack;
            const int next = atTrackStart() ? base - 1 : base;
            state_.nextTrack = static_cast<int16_t>(std::max(next, 1));
            state_.freshStart = true;
            media_.sendCommand(kStop);
            stopped = true;
        }
        state_.currentTrack = state_.nextTrack;
        announceTrack(state_.currentTrack);
        showRemoteTrack(state_.currentTrack);
    }
    state_.trackAnnounced = true;
    repaintTrackGrid();
    state_.paused = false;
    if (stopped)
        restartWithoutWaiting();
}

// A skip has stopped the drive for the track it chose: while playback is
// wanted, the tick's pass that starts that track runs now.
void PlayerEngine::restartWithoutWaiting()
{
    if (tickRunning())
        playbackTick();
}

void PlayerEngine::goToTrack(int track)
{
    if (track < 1 || track > state_.trackCount)
        return;
    state_.playMode = PlayMode::Normal;
    for (int index : {kRepeatLabel, kOneLabel, kShuffleLabel, kStopLabel, kProgramLabel})
        setLabel(index, false);
    // The drive is stopped below: a pause it was in is over.
    endPause();
    state_.freshStart = true;
    state_.stopped = false;
    media_.sendCommand(kStop);
    state_.currentTrack = static_cast<int16_t>(track);
    state_.nextTrack = static_cast<int16_t>(track);
    announceTrack(track);
    state_.trackAnnounced = true;
    startPlaybackTick();
}

bool PlayerEngine::atTrackStart()
{
    // "mm:ss": no minutes and at most one second.
    const QString elapsed = media_.formatTime(state_.currentTrack, TimeMode::TrackElapsed, record_.programList.span());
    return elapsed.section(QLatin1Char(':'), 0, 0).toInt() == 0 && elapsed.section(QLatin1Char(':'), 1).toInt() <= 1;
}

namespace {
// The position reply in "ms" format, in milliseconds from the start of the disc.
double positionMs(const QString& reply)
{
    return leadingNumber(reply);
}
} // namespace

void PlayerEngine::fastForward()
{
    if (state_.playMode == PlayMode::NoDisc)
        return;
    if (deviceMode() == kModeStopped)
        return;
    const QString left = media_.formatTime(state_.currentTrack, TimeMode::TrackRemaining, record_.programList.span());
    if (left.section(QLatin1Char(':'), 0, 0).toInt() == 0 && left.section(QLatin1Char(':'), 1).toInt() <= 1)
        return;
    media_.sendCommand(kTimeFormatMs);
    media_.sendCommand(kStatusPosition);
    const int64_t target = roundToWhole(positionMs(state_.deviceReply) + state_.skipMillis);
    media_.sendCommand(kPause);
    media_.sendCommand(kSeekTo + QString::number(target));
    media_.sendCommand(kTimeFormatTmsf);
    resumeAfterSeek();
}

void PlayerEngine::rewind()
{
    if (state_.playMode == PlayMode::NoDisc)
        return;
    if (deviceMode() == kModeStopped || atTrackStart())
        return;
    media_.sendCommand(kTimeFormatMs);
    media_.sendCommand(kStatusPosition);
    const int64_t target = roundToWhole(positionMs(state_.deviceReply) - state_.skipMillis);
    media_.sendCommand(kStop);
    media_.sendCommand(kSeekTo + (target >= 1000 ? QString::number(target) : kSeekStart));
    media_.sendCommand(kTimeFormatTmsf);
    resumeAfterSeek();
}

// The seek left the drive paused or stopped; play on to where the mode's
// range ends.
void PlayerEngine::resumeAfterSeek()
{
    int bound = 0;
    if (isProgramMode(state_.playMode))
        bound = state_.currentTrack + state_.runLength;
    else if (state_.playMode == PlayMode::Shuffle || state_.playMode == PlayMode::RepeatOne)
        bound = state_.currentTrack + 1;
    if (bound != 0 && bound <= state_.trackCount)
        media_.sendCommand(kPlayTo + QString::number(bound));
    else
        media_.sendCommand(kPlay);
}
