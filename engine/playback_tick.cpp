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

void PlayerEngine::playbackTick()
{
    TickGuard guard(inPlaybackTick_);
    if (!guard.entered())
        return;

    DriveReading drive;
    drive.track = media_.getCurrentTrack();
    const QString m = deviceMode();
    drive.stopped = m == kModeStopped;
    drive.idle = drive.stopped || m.isEmpty();
    drive.playing = m == kModePlaying;

    if (drive.stopped && state_.stopped) {
        media_.sendCommand(kStop);
        setLabel(kStopLabel, true);
        state_.nextTrack = 1;
    }
    if (state_.startTrackRequest != 0) {
        state_.nextTrack = state_.startTrackRequest;
        state_.startTrackRequest = 0;
    }

    switch (state_.playMode) {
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
    if (drive.idle && !state_.stopped && !state_.paused) {
        state_.trackAnnounced = false;
        runTrack_ = 0;
        if (state_.freshStart) {
            media_.playRange(state_.nextTrack, 0, false);
            state_.freshStart = false;
            lastTickTrack_ = state_.nextTrack;
            announceTrack(state_.currentTrack);
            showRemoteTrack(state_.currentTrack);
            state_.trackAnnounced = true;
        } else if (state_.playMode == PlayMode::Repeat
                   && (state_.nextTrack > state_.trackCount || state_.currentTrack >= state_.trackCount)) {
            // The drive ran off the end of the disc. A play started at the
            // last track never moves on, so NextTrack alone would miss it.
            stopPlayback();
            media_.playRange(state_.nextTrack, 0, false);
            announceTrack(state_.currentTrack);
            state_.trackAnnounced = true;
            state_.stopped = false;
            timers_.setInterval(PlayerTimer::Playback, state_.pollInterval);
            state_.freshStart = false;
            lastTickTrack_ = state_.nextTrack;
        } else {
            stopPlayback();
        }
    }

    // Follow the drive as it moves on by itself.
    if (drive.playing) {
        if (state_.currentTrack != media_.getCurrentTrack()) {
            const int c = media_.getCurrentTrack();
            state_.currentTrack = static_cast<int16_t>(c);
            state_.nextTrack = static_cast<int16_t>(c + 1);
            announceTrack(c);
            showRemoteTrack(state_.currentTrack);
        }
        state_.trackAnnounced = true;
    }
}

void PlayerEngine::repeatOneStep(const DriveReading& drive)
{
    if (!drive.stopped || state_.stopped)
        return;
    if (state_.currentTrack >= state_.trackCount)
        media_.playRange(state_.currentTrack, 0, false);
    else
        media_.playRange(state_.currentTrack, state_.currentTrack + 1, false);
}

// A track not yet played, drawn once the drive has stopped; when every track
// has played, the draw starts over.
void PlayerEngine::shuffleStep(const DriveReading& drive)
{
    if (!drive.stopped || state_.stopped || state_.paused)
        return;
    const int count = shuffleTrackCount();
    if (count < 1)
        return;
    auto played = std::span(state_.shufflePlayed).subspan(1, count);
    if (std::all_of(played.begin(), played.end(), [](int16_t p) { return p != 0; }))
        std::fill(played.begin(), played.end(), int16_t(0));
    int pick = 0;
    do {
        pick = std::clamp(static_cast<int>(std::floor(1 + random_() * count)), 1, count);
    } while (state_.shufflePlayed[pick] != 0);
    state_.currentTrack = static_cast<int16_t>(pick);
    state_.shufflePlayed[pick] = 1;
    if (pick < state_.trackCount)
        media_.playRange(pick, pick + 1, false);
    else
        media_.playRange(pick, 0, false);
    announceIfNew(pick, true);
    state_.trackAnnounced = true;
    lastTickTrack_ = pick;
}

// Program and Repeat Program: each run of consecutive entries is one play
// command. False when the program has ended the pass.
bool PlayerEngine::programStep(const DriveReading& drive)
{
    // The start of the next run.
    if (drive.stopped && !state_.stopped && !state_.paused) {
        if (state_.programPos > kProgramSlots || programEntry(state_.programPos) == 0) {
            if (state_.playMode == PlayMode::Program) {
                if (state_.programPos == 1)
                    emptyProgramStop();
                else
                    stopPlayback();
                return false;
            }
            state_.programPos = 1;
            if (programEntry(1) == 0) {
                emptyProgramStop();
                return false;
            }
        }
        const int pos = state_.programPos;
        const int first = programEntry(pos);
        state_.currentTrack = static_cast<int16_t>(first);
        int run = 1;
        while (pos + run <= kProgramSlots && programEntry(pos + run) != 0
               && programEntry(pos + run) == programEntry(pos + run - 1) + 1)
            ++run;
        state_.runLength = static_cast<int16_t>(run);
        if (first + run > state_.trackCount)
            media_.playRange(first, 0, false);
        else
            media_.playRange(first, first + run, false);
        runTrack_ = first;
        state_.freshStart = false;
        state_.programPos = static_cast<int16_t>(pos + run);
        announceIfNew(first, false);
        state_.trackAnnounced = true;
        lastTickTrack_ = first;
    }

    // Inside a run: the drive moved on to the run's next track.
    if (drive.playing && !state_.stopped && !state_.paused) {
        if (drive.track == runTrack_ + 1) {
            state_.runLength -= 1;
            runTrack_ = drive.track;
            state_.currentTrack = static_cast<int16_t>(drive.track);
            announceTrack(drive.track);
        }
        state_.trackAnnounced = true;
    }
    return true;
}

// Every mode: back to detection when the disc is gone, otherwise the current
// track's number blinks in the grid.
void PlayerEngine::followDrive(int t)
{
    if (t <= 0) {
        // No disc, or no answer: back to looking for one.
        timers_.setInterval(PlayerTimer::Playback, 0);
        stopPlayback();
        state_.playMode = PlayMode::NoDisc;
        timers_.setInterval(PlayerTimer::Detection, state_.pollInterval);
    } else if (lastTickTrack_ == t) {
        blinkPhase_ += 1;
        // A pass that has just stopped the player leaves the disc title up.
        if (!state_.trackAnnounced && !state_.stopped) {
            announceTrack(t);
            state_.trackAnnounced = true;
        }
        repaintTrackGrid();
        if (!state_.stopped && t <= kGridSize)
            setTrackNumber(t - 1, blinkPhase_ == 2 ? state_.brightColor : state_.darkColor);
        if (blinkPhase_ == 2)
            blinkPhase_ = 0;
    } else {
        lastTickTrack_ = t;
    }
}

void PlayerEngine::emptyProgramStop()
{
    showMessage(player_texts::kNoPlayList);
    timers_.setInterval(PlayerTimer::Playback, 0);
    state_.stopped = true;
    setLabel(kStopLabel, true);
    state_.programPos = 1;
}

// A new shuffle pick or program run names its track unless the board names
// it already (a skip announces the track it asks for before the tick starts it).
void PlayerEngine::announceIfNew(int track, bool remoteToo)
{
    if (state_.trackAnnounced && boardTrack_ == track)
        return;
    announceTrack(track);
    if (remoteToo)
        showRemoteTrack(track);
}
