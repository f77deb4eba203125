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

void PlayerEngine::Play()
{
    state_.Stopped = false;
    state_.TrackAnnounced = false;
    if (state_.Paused) {
        media_.PlayDisc(false);
        state_.Paused = false;
    }
    setLabel(kStopLabel, false);
    setLabel(kPauseLabel, false);
    const QString mode = deviceMode();
    if (state_.PlayMode != PlayMode::NoDisc && mode != kModePlaying) {
        ShowMessage(kLoading);
        startPlaybackTick();
    }
}

// The first pass runs now rather than a whole interval later, so the drive
// starts and the deck names the track while the press is still fresh.
void PlayerEngine::startPlaybackTick()
{
    timers_.SetInterval(PlayerTimer::Playback, kPlaybackTickMs);
    PlaybackTick();
}

void PlayerEngine::PauseResume()
{
    if (state_.Stopped)
        return;
    if (!state_.Paused) {
        media_.SendCommand(kPause);
        setLabel(kPauseLabel, true);
        state_.Paused = true;
    } else {
        media_.SendCommand(kResume);
        setLabel(kPauseLabel, false);
        state_.Paused = false;
    }
}

// Stopped at track 1 with a fresh start pending, as after a stop: what
// StopPlayback leaves, and what leaving a disc must leave too, so that the
// next disc starts from its first track. RunLength goes with the rest: a
// skip made before the next pass would otherwise count back from a run that
// no longer plays.
void PlayerEngine::resetTransport()
{
    endPause();
    state_.ShufflePlayed.fill(0);
    state_.Stopped = true;
    state_.FreshStart = true;
    timers_.SetInterval(PlayerTimer::Playback, 0);
    state_.CurrentTrack = 1;
    state_.ProgramPos = 1;
    state_.NextTrack = 1;
    state_.RunLength = 0;
    runTrack_ = 0;
}

void PlayerEngine::endPause()
{
    if (state_.Paused) {
        state_.Paused = false;
        setLabel(kPauseLabel, false);
    }
}

int PlayerEngine::StopPlayback()
{
    if (state_.PlayMode == PlayMode::NoDisc)
        return 0;
    views_.window.SetCaption(kCaption);
    const int error = media_.SendCommand(kStop);
    resetTransport();
    setLabel(kStopLabel, true);
    RepaintTrackGrid();
    showDiscTitle();
    views_.timeLcd.SetCaption(kTimeZero);
    views_.window.UpdateRemoteButtons();
    views_.remoteLcd.SetCaption(kRemoteZero);
    return error;
}

void PlayerEngine::EjectOrClose()
{
    StopPlayback();
    // StopPlayback passes over a drive already without a disc (the door
    // opened by hand); the transport is left as after a stop all the same.
    resetTransport();
    views_.remoteLcd.SetCaption(kRemoteZero);
    const QString mode = deviceMode();
    views_.window.SetArtistLine(QString());
    boardTrack_ = 0;
    if (state_.DoorOpen && mode == kModeOpen) {
        views_.board.SetEffect(BoardEffect::Static);
        views_.board.SetCaption(kDoorClosing);
        media_.SetDoor(false);
        state_.DoorOpen = false;
        timers_.SetInterval(PlayerTimer::Detection, state_.PollInterval);
    } else {
        views_.board.SetEffect(BoardEffect::Static);
        views_.board.SetCaption(kDoorOpening);
        media_.SetDoor(true);
        state_.DoorOpen = true;
        state_.PlayMode = PlayMode::NoDisc;
        views_.window.UpdateRemoteButtons();
    }
    state_.CurrentTrack = 1;
}

void PlayerEngine::SkipNext()
{
    if (state_.PlayMode == PlayMode::NoDisc)
        return;
    setLabel(kPauseLabel, false);
    state_.Paused = false;
    int track = 0;
    bool stopped = false;
    if (IsProgramMode(state_.PlayMode)) {
        if (tickRunning()) {
            // The entry after the one now playing.
            state_.ProgramPos =
                state_.RunLength != 0 ? state_.ProgramPos - state_.RunLength + 1 : state_.ProgramPos + 1;
            media_.SendCommand(kStop);
            stopped = true;
        } else if (state_.ProgramPos < 100 && programEntry(state_.ProgramPos + 1) != 0) {
            state_.ProgramPos += 1;
        }
        track = state_.ProgramPos <= 100 ? programEntry(state_.ProgramPos) : 0;
        if (track != 0)
            AnnounceTrack(track);
    } else {
        if (state_.NextTrack <= state_.CurrentTrack)
            state_.CurrentTrack = state_.NextTrack;
        state_.CurrentTrack = static_cast<int16_t>(std::min<int>(state_.CurrentTrack + 1, state_.TrackCount));
        state_.NextTrack = state_.CurrentTrack;
        if (!state_.Stopped) {
            state_.FreshStart = true;
            media_.SendCommand(kStop);
            stopped = true;
        }
        track = state_.NextTrack;
        AnnounceTrack(track);
    }
    ShowRemoteTrack(track);
    state_.TrackAnnounced = true;
    RepaintTrackGrid();
    state_.Paused = false;
    if (stopped)
        restartWithoutWaiting();
}

void PlayerEngine::SkipPrevious()
{
    if (state_.PlayMode == PlayMode::NoDisc)
        return;
    setLabel(kPauseLabel, false);
    state_.Paused = false;
    bool stopped = false;
    if (IsProgramMode(state_.PlayMode)) {
        if (state_.Stopped || !tickRunning()) {
            if (state_.ProgramPos > 1)
                state_.ProgramPos -= 1;
        } else {
            // The entry now playing, or the one before it at the very start.
            int pos = state_.ProgramPos - state_.RunLength;
            if (AtTrackStart())
                pos -= 1;
            state_.ProgramPos = static_cast<int16_t>(std::max(pos, 1));
            state_.FreshStart = true;
            media_.SendCommand(kStop);
            stopped = true;
            const int track = programEntry(state_.ProgramPos);
            AnnounceTrack(track);
            ShowRemoteTrack(track);
        }
    } else {
        if (state_.Stopped) {
            if (state_.NextTrack > 1)
                state_.NextTrack -= 1;
        } else {
            const int base = state_.NextTrack <= state_.CurrentTrack ? state_.NextTrack : state_.CurrentTrack;
            const int next = AtTrackStart() ? base - 1 : base;
            state_.NextTrack = static_cast<int16_t>(std::max(next, 1));
            state_.FreshStart = true;
            media_.SendCommand(kStop);
            stopped = true;
        }
        state_.CurrentTrack = state_.NextTrack;
        AnnounceTrack(state_.CurrentTrack);
        ShowRemoteTrack(state_.CurrentTrack);
    }
    state_.TrackAnnounced = true;
    RepaintTrackGrid();
    state_.Paused = false;
    if (stopped)
        restartWithoutWaiting();
}

// A skip has stopped the drive for the track it chose: while playback is
// wanted, the tick's pass that starts that track runs now.
void PlayerEngine::restartWithoutWaiting()
{
    if (tickRunning())
        PlaybackTick();
}

void PlayerEngine::GoToTrack(int track)
{
    if (track < 1 || track > state_.TrackCount)
        return;
    state_.PlayMode = PlayMode::Normal;
    for (int index : {kRepeatLabel, kOneLabel, kShuffleLabel, kStopLabel, kProgramLabel})
        setLabel(index, false);
    // The drive is stopped below: a pause it was in is over.
    endPause();
    state_.FreshStart = true;
    state_.Stopped = false;
    media_.SendCommand(kStop);
    state_.CurrentTrack = static_cast<int16_t>(track);
    state_.NextTrack = static_cast<int16_t>(track);
    AnnounceTrack(track);
    state_.TrackAnnounced = true;
    startPlaybackTick();
}

bool PlayerEngine::AtTrackStart()
{
    // "mm:ss": no minutes and at most one second.
    const QString elapsed = media_.FormatTime(state_.CurrentTrack, TimeMode::TrackElapsed, record_.ProgramList.span());
    return elapsed.section(QLatin1Char(':'), 0, 0).toInt() == 0 && elapsed.section(QLatin1Char(':'), 1).toInt() <= 1;
}

namespace {
// The position reply in "ms" format, in milliseconds from the start of the disc.
double positionMs(const QString& reply)
{
    return LeadingNumber(reply);
}
} // namespace

void PlayerEngine::FastForward()
{
    if (state_.PlayMode == PlayMode::NoDisc)
        return;
    if (deviceMode() == kModeStopped)
        return;
    const QString left = media_.FormatTime(state_.CurrentTrack, TimeMode::TrackRemaining, record_.ProgramList.span());
    if (left.section(QLatin1Char(':'), 0, 0).toInt() == 0 && left.section(QLatin1Char(':'), 1).toInt() <= 1)
        return;
    media_.SendCommand(kTimeFormatMs);
    media_.SendCommand(kStatusPosition);
    const int64_t target = RoundToWhole(positionMs(state_.DeviceReply) + state_.SkipMillis);
    media_.SendCommand(kPause);
    media_.SendCommand(kSeekTo + QString::number(target));
    media_.SendCommand(kTimeFormatTmsf);
    resumeAfterSeek();
}

void PlayerEngine::Rewind()
{
    if (state_.PlayMode == PlayMode::NoDisc)
        return;
    if (deviceMode() == kModeStopped || AtTrackStart())
        return;
    media_.SendCommand(kTimeFormatMs);
    media_.SendCommand(kStatusPosition);
    const int64_t target = RoundToWhole(positionMs(state_.DeviceReply) - state_.SkipMillis);
    media_.SendCommand(kStop);
    media_.SendCommand(kSeekTo + (target >= 1000 ? QString::number(target) : kSeekStart));
    media_.SendCommand(kTimeFormatTmsf);
    resumeAfterSeek();
}

// The seek left the drive paused or stopped; play on to where the mode's
// range ends.
void PlayerEngine::resumeAfterSeek()
{
    int bound = 0;
    if (IsProgramMode(state_.PlayMode))
        bound = state_.CurrentTrack + state_.RunLength;
    else if (state_.PlayMode == PlayMode::Shuffle || state_.PlayMode == PlayMode::RepeatOne)
        bound = state_.CurrentTrack + 1;
    if (bound != 0 && bound <= state_.TrackCount)
        media_.SendCommand(kPlayTo + QString::number(bound));
    else
        media_.SendCommand(kPlay);
}
