// The playback tick: every kPlaybackTickMs while playback is wanted it looks at the
// drive and, when the drive has stopped, issues the play command the mode
// calls for. The drive only ever plays one command's range.
#include "engine/device_strings.h"
#include "engine/player_engine.h"
#include "engine/player_texts.h"
#include "engine/tick_guard.h"
#include "state/deck.h"

#include <algorithm>
#include <cmath>
#include <span>

using namespace deck;
using namespace device_strings;

// What the drive said at the start of a pass; the steps do not ask again.
struct PlayerEngine::DriveReading {
    int track = 0;
    bool stopped = false; // mode "stopped"
    bool idle = false;    // stopped, or no answer
    bool playing = false;
};

void PlayerEngine::PlaybackTick()
{
    TickGuard guard(inPlaybackTick_);
    if (!guard.entered())
        return;

    DriveReading drive;
    drive.track = media_.GetCurrentTrack();
    const QString m = deviceMode();
    drive.stopped = m == kModeStopped;
    drive.idle = drive.stopped || m.isEmpty();
    drive.playing = m == kModePlaying;

    if (drive.stopped && state_.Stopped) {
        media_.SendCommand(kStop);
        setLabel(kStopLabel, true);
        state_.NextTrack = 1;
    }
    if (state_.StartTrackRequest != 0) {
        state_.NextTrack = state_.StartTrackRequest;
        state_.StartTrackRequest = 0;
    }

    switch (state_.PlayMode) {
    case PlayMode::Normal:
    case PlayMode::Repeat:
        wholeDiscStep(drive);
        break;
    case PlayMode::RepeatOne:
        repeatOneStep(drive);
        break;
    case PlayMode::Shuffle:
        shuffleStep(drive);
        break;
    case PlayMode::Program:
    case PlayMode::RepeatProgram:
        if (!programStep(drive))
            return;
        break;
    case PlayMode::NoDisc:
        break;
    }
    followDrive(drive.track);
}

// Normal and Repeat: one play command for the rest of the disc.
void PlayerEngine::wholeDiscStep(const DriveReading& drive)
{
    // Start, or the end of the disc.
    if (drive.idle && !state_.Stopped && !state_.Paused) {
        state_.TrackAnnounced = false;
        runTrack_ = 0;
        if (state_.FreshStart) {
            media_.PlayRange(state_.NextTrack, 0, false);
            state_.FreshStart = false;
            lastTickTrack_ = state_.NextTrack;
            AnnounceTrack(state_.CurrentTrack);
            ShowRemoteTrack(state_.CurrentTrack);
            state_.TrackAnnounced = true;
        } else if (state_.PlayMode == PlayMode::Repeat
                   && (state_.NextTrack > state_.TrackCount || state_.CurrentTrack >= state_.TrackCount)) {
            // The drive ran off the end of the disc. A play started at the
            // last track never moves on, so NextTrack alone would miss it.
            StopPlayback();
            media_.PlayRange(state_.NextTrack, 0, false);
            AnnounceTrack(state_.CurrentTrack);
            state_.TrackAnnounced = true;
            state_.Stopped = false;
            timers_.SetInterval(PlayerTimer::Playback, state_.PollInterval);
            state_.FreshStart = false;
            lastTickTrack_ = state_.NextTrack;
        } else {
            StopPlayback();
        }
    }

    // Follow the drive as it moves on by itself.
    if (drive.playing) {
        if (state_.CurrentTrack != media_.GetCurrentTrack()) {
            const int c = media_.GetCurrentTrack();
            state_.CurrentTrack = static_cast<int16_t>(c);
            state_.NextTrack = static_cast<int16_t>(c + 1);
            AnnounceTrack(c);
            ShowRemoteTrack(state_.CurrentTrack);
        }
        state_.TrackAnnounced = true;
    }
}

void PlayerEngine::repeatOneStep(const DriveReading& drive)
{
    if (!drive.stopped || state_.Stopped)
        return;
    if (state_.CurrentTrack >= state_.TrackCount)
        media_.PlayRange(state_.CurrentTrack, 0, false);
    else
        media_.PlayRange(state_.CurrentTrack, state_.CurrentTrack + 1, false);
}

// A track not yet played, drawn once the drive has stopped; when every track
// has played, the draw starts over.
void PlayerEngine::shuffleStep(const DriveReading& drive)
{
    if (!drive.stopped || state_.Stopped || state_.Paused)
        return;
    const int count = shuffleTrackCount();
    if (count < 1)
        return;
    auto played = std::span(state_.ShufflePlayed).subspan(1, count);
    if (std::all_of(played.begin(), played.end(), [](int16_t p) { return p != 0; }))
        std::fill(played.begin(), played.end(), int16_t(0));
    int pick = 0;
    do {
        pick = std::clamp(static_cast<int>(std::floor(1 + random_() * count)), 1, count);
    } while (state_.ShufflePlayed[pick] != 0);
    state_.CurrentTrack = static_cast<int16_t>(pick);
    state_.ShufflePlayed[pick] = 1;
    if (pick < state_.TrackCount)
        media_.PlayRange(pick, pick + 1, false);
    else
        media_.PlayRange(pick, 0, false);
    announceIfNew(pick, true);
    state_.TrackAnnounced = true;
    lastTickTrack_ = pick;
}

// Program and Repeat Program: each run of consecutive entries is one play
// command. False when the program has ended the pass.
bool PlayerEngine::programStep(const DriveReading& drive)
{
    // The start of the next run.
    if (drive.stopped && !state_.Stopped && !state_.Paused) {
        if (state_.ProgramPos > kProgramSlots || programEntry(state_.ProgramPos) == 0) {
            if (state_.PlayMode == PlayMode::Program) {
                if (state_.ProgramPos == 1)
                    emptyProgramStop();
                else
                    StopPlayback();
                return false;
            }
            state_.ProgramPos = 1;
            if (programEntry(1) == 0) {
                emptyProgramStop();
                return false;
            }
        }
        const int pos = state_.ProgramPos;
        const int first = programEntry(pos);
        state_.CurrentTrack = static_cast<int16_t>(first);
        int run = 1;
        while (pos + run <= kProgramSlots && programEntry(pos + run) != 0
               && programEntry(pos + run) == programEntry(pos + run - 1) + 1)
            ++run;
        state_.RunLength = static_cast<int16_t>(run);
        if (first + run > state_.TrackCount)
            media_.PlayRange(first, 0, false);
        else
            media_.PlayRange(first, first + run, false);
        runTrack_ = first;
        state_.FreshStart = false;
        state_.ProgramPos = static_cast<int16_t>(pos + run);
        announceIfNew(first, false);
        state_.TrackAnnounced = true;
        lastTickTrack_ = first;
    }

    // Inside a run: the drive moved on to the run's next track.
    if (drive.playing && !state_.Stopped && !state_.Paused) {
        if (drive.track == runTrack_ + 1) {
            state_.RunLength -= 1;
            runTrack_ = drive.track;
            state_.CurrentTrack = static_cast<int16_t>(drive.track);
            AnnounceTrack(drive.track);
        }
        state_.TrackAnnounced = true;
    }
    return true;
}

// Every mode: back to detection when the disc is gone, otherwise the current
// track's number blinks in the grid.
void PlayerEngine::followDrive(int t)
{
    if (t <= 0) {
        // No disc, or no answer: back to looking for one.
        timers_.SetInterval(PlayerTimer::Playback, 0);
        StopPlayback();
        state_.PlayMode = PlayMode::NoDisc;
        timers_.SetInterval(PlayerTimer::Detection, state_.PollInterval);
    } else if (lastTickTrack_ == t) {
        blinkPhase_ += 1;
        // A pass that has just stopped the player leaves the disc title up.
        if (!state_.TrackAnnounced && !state_.Stopped) {
            AnnounceTrack(t);
            state_.TrackAnnounced = true;
        }
        RepaintTrackGrid();
        if (!state_.Stopped && t <= kGridSize)
            setTrackNumber(t - 1, blinkPhase_ == 2 ? state_.BrightColor : state_.DarkColor);
        if (blinkPhase_ == 2)
            blinkPhase_ = 0;
    } else {
        lastTickTrack_ = t;
    }
}

void PlayerEngine::emptyProgramStop()
{
    ShowMessage(player_texts::kNoPlayList);
    timers_.SetInterval(PlayerTimer::Playback, 0);
    state_.Stopped = true;
    setLabel(kStopLabel, true);
    state_.ProgramPos = 1;
}

// A new shuffle pick or program run names its track unless the board names
// it already (a skip announces the track it asks for before the tick starts it).
void PlayerEngine::announceIfNew(int track, bool remoteToo)
{
    if (state_.TrackAnnounced && boardTrack_ == track)
        return;
    AnnounceTrack(track);
    if (remoteToo)
        ShowRemoteTrack(track);
}
