// The playback tick: every 750 ms while playback is wanted it looks at the
// drive and, when the drive has stopped, issues the play command the mode
// calls for. The drive only ever plays one command's range.
#include "engine/device_strings.h"
#include "engine/player_engine.h"
#include "engine/player_texts.h"
#include "engine/tick_guard.h"

#include <algorithm>
#include <cmath>
#include <span>

using namespace device_strings;

namespace {
constexpr int kStopLabel = 9;
constexpr int kGridSize = 25;
} // namespace

void PlayerEngine::PlaybackTick()
{
    TickGuard guard(inPlaybackTick_);
    if (!guard.entered())
        return;

    const int t = media_.GetCurrentTrack();
    const QString m = deviceMode(); // read once; later steps do not re-read it
    const bool driveStopped = m == kModeStopped;
    const bool driveIdle = driveStopped || m.isEmpty();
    const bool playing = m == kModePlaying;

    if (driveStopped && state_.Stopped) {
        media_.SendCommand(kStop);
        setLabel(kStopLabel, true);
        state_.NextTrack = 1;
    }

    if (state_.StartTrackRequest != 0) {
        state_.NextTrack = state_.StartTrackRequest;
        state_.StartTrackRequest = 0;
    }

    const bool wholeDisc = state_.PlayMode == PlayMode::Normal || state_.PlayMode == PlayMode::Repeat;

    // Start, or the end of the disc, in Normal and Repeat.
    if (wholeDisc && driveIdle && !state_.Stopped && !state_.Paused) {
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
    if (wholeDisc && playing) {
        if (state_.CurrentTrack != media_.GetCurrentTrack()) {
            const int c = media_.GetCurrentTrack();
            state_.CurrentTrack = static_cast<int16_t>(c);
            state_.NextTrack = static_cast<int16_t>(c + 1);
            AnnounceTrack(c);
            ShowRemoteTrack(state_.CurrentTrack);
        }
        state_.TrackAnnounced = true;
    }

    if (state_.PlayMode == PlayMode::RepeatOne && driveStopped && !state_.Stopped) {
        if (state_.CurrentTrack >= state_.TrackCount)
            media_.PlayRange(state_.CurrentTrack, 0, false);
        else
            media_.PlayRange(state_.CurrentTrack, state_.CurrentTrack + 1, false);
    }

    if (state_.PlayMode == PlayMode::Shuffle && driveStopped && !state_.Stopped && !state_.Paused) {
        const int count = shuffleTrackCount();
        if (count >= 1) {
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
    }

    const bool program = IsProgramMode(state_.PlayMode);

    // The start of the next program run.
    if (program && driveStopped && !state_.Stopped && !state_.Paused) {
        if (state_.ProgramPos > kProgramSlots || programEntry(state_.ProgramPos) == 0) {
            if (state_.PlayMode == PlayMode::Program) {
                if (state_.ProgramPos == 1)
                    emptyProgramStop();
                else
                    StopPlayback();
                return;
            }
            state_.ProgramPos = 1;
            if (programEntry(1) == 0) {
                emptyProgramStop();
                return;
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
    if (program && playing && !state_.Stopped && !state_.Paused) {
        if (t == runTrack_ + 1) {
            state_.RunLength -= 1;
            runTrack_ = t;
            state_.CurrentTrack = static_cast<int16_t>(t);
            AnnounceTrack(t);
        }
        state_.TrackAnnounced = true;
    }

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
