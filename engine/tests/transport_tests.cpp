#include "engine/tests/engine_fixture.h"
#include "testsupport/table_row.h"

namespace {

using Transport = EngineTest;

TEST_F(Transport, PlayArmsTheTickOnlyWithADisc)
{
    EXPECT_EQ(sentBy([&] { engine.Play(); }), (Strings{"status cd_1 mode"}));
    EXPECT_FALSE(tickRunning());
    EXPECT_FALSE(state.Stopped);

    loadDisc(12);
    // The tick's first pass runs at once: the drive starts and the board
    // names the track right after "LOADING...".
    EXPECT_EQ(sentBy([&] { engine.Play(); }),
              (Strings{"status cd_1 mode", "status cd_1 current track", "status cd_1 mode", "play cd_1 from 1"}));
    EXPECT_EQ(board.captions.mid(board.captions.size() - 2), (QStringList{"LOADING...  ", "TRACK1      "}));
    EXPECT_EQ(engine.Timers().Interval(PlayerTimer::Playback), deck::kPlaybackTickMs);
    EXPECT_EQ(window.label(deck::kStopLabel), kDark);
    EXPECT_EQ(window.label(deck::kPauseLabel), kDark);
}

TEST_F(Transport, PauseResumeOnlyWhilePlaying)
{
    loadDisc(12);
    EXPECT_TRUE(sentBy([&] { engine.PauseResume(); }).empty());

    state.Stopped = false;
    EXPECT_EQ(sentBy([&] { engine.PauseResume(); }), (Strings{"pause cd_1"}));
    EXPECT_TRUE(state.Paused);
    EXPECT_EQ(window.label(deck::kPauseLabel), kBright);
    EXPECT_EQ(sentBy([&] { engine.PauseResume(); }), (Strings{"Play cd_1"}));
    EXPECT_FALSE(state.Paused);
    EXPECT_EQ(window.label(deck::kPauseLabel), kDark);

    // Play while paused resumes with the plain play command.
    engine.PauseResume();
    drive("playing", 1);
    EXPECT_EQ(sentBy([&] { engine.Play(); }), (Strings{"play cd_1", "status cd_1 mode"}));
}

TEST_F(Transport, StopReturnsToTrackOne)
{
    EXPECT_TRUE(sentBy([&] { engine.StopPlayback(); }).empty()); // no disc

    loadDisc(12);
    record.Title = QStringLiteral("  Blue Train");
    state.Stopped = false;
    state.Paused = true;
    state.CurrentTrack = 7;
    state.NextTrack = 8;
    state.ProgramPos = 4;
    state.ShufflePlayed[3] = 1;
    engine.Timers().SetInterval(PlayerTimer::Playback, deck::kPlaybackTickMs);
    window.caption = "Quillon [x 01:00]";

    EXPECT_EQ(sentBy([&] { engine.StopPlayback(); }), (Strings{"stop cd_1"}));
    EXPECT_EQ(std::tuple(state.CurrentTrack, state.NextTrack, state.ProgramPos), std::tuple(1, 1, 1));
    EXPECT_TRUE(state.Stopped && state.FreshStart && !state.Paused);
    EXPECT_EQ(state.ShufflePlayed[3], 0);
    EXPECT_FALSE(tickRunning());
    EXPECT_EQ(window.caption, "Quillon");
    EXPECT_EQ(window.label(deck::kStopLabel), kBright);
    EXPECT_EQ(board.caption, "Blue Train  ");
    EXPECT_EQ(record.Title.text(), padded("Blue Train")); // the fitted form is stored back
    EXPECT_EQ(timeLcd.caption, "00:00");
    EXPECT_EQ(remoteLcd.caption, "00");
    EXPECT_EQ(window.remoteUpdates, 1);
}

TEST_F(Transport, SkipNextOnTheLastTrackRestartsIt)
{
    loadDisc(12);
    state.Stopped = false;
    state.FreshStart = false;
    state.CurrentTrack = 12;
    state.NextTrack = 13; // the drive moved on to 12 by itself
    engine.Timers().SetInterval(PlayerTimer::Playback, deck::kPlaybackTickMs);
    drive("playing", 12);
    device.answerOnce("status cd_1 mode", "stopped"); // once told to stop

    EXPECT_EQ(sentBy([&] { engine.SkipNext(); }),
              (Strings{"stop cd_1", "status cd_1 current track", "status cd_1 mode", "play cd_1 from 12"}));
    EXPECT_EQ(state.CurrentTrack, 12);
    EXPECT_EQ(state.NextTrack, 12);
    EXPECT_EQ(remoteLcd.caption, "12");
    EXPECT_EQ(board.caption, "TRACK12     ");
}

TEST_F(Transport, SkipNextWhileStoppedOnlyMovesTheSelection)
{
    loadDisc(12);
    EXPECT_TRUE(sentBy([&] { engine.SkipNext(); }).empty());
    EXPECT_EQ(state.NextTrack, 2);
    EXPECT_EQ(window.gridNumber(0), kDark);
    EXPECT_EQ(window.gridNumber(1), kBright);
}

TEST_F(Transport, SkipPreviousRestartsOrGoesBackByPosition)
{
    struct Case {
        const char* what;
        int current, next;
        const char* position; // tmsf
        int expected;
    };
    const Case cases[] = {
        {"0.5 s into track 1", 1, 1, "01:00:00:37", 1},
        {"30 s into track 5 reached from 4", 5, 6, "05:00:30:00", 5},
        {"0.5 s into track 5 reached from 4", 5, 6, "05:00:00:37", 4},
        {"1 s into track 5 started afresh", 5, 5, "05:00:01:00", 4},
        {"2 s into track 5 started afresh", 5, 5, "05:00:02:00", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TableRow(cases, c));
        loadDisc(12);
        state.Stopped = false;
        state.CurrentTrack = c.current;
        state.NextTrack = c.next;
        drive("playing", c.current, c.position);
        EXPECT_EQ(sentBy([&] { engine.SkipPrevious(); }), (Strings{"status cd_1 position", "stop cd_1"})) << c.what;
        EXPECT_EQ(state.CurrentTrack, c.expected) << c.what;
        EXPECT_EQ(state.NextTrack, c.expected) << c.what;
        EXPECT_TRUE(state.FreshStart) << c.what;
        drive("stopped", c.current);
        EXPECT_EQ(playsBy([&] { engine.PlaybackTick(); }), (Strings{"play cd_1 from " + std::to_string(c.expected)}))
            << c.what;
    }
}

TEST_F(Transport, SkipPreviousInsideAProgramRunRestartsTheTrack)
{
    loadDisc(9);
    setProgram({3, 4, 5});
    state.PlayMode = PlayMode::Program;
    state.Stopped = false;
    engine.Timers().SetInterval(PlayerTimer::Playback, deck::kPlaybackTickMs);
    drive("stopped", 1);
    EXPECT_EQ(playsBy([&] { engine.PlaybackTick(); }), (Strings{"play cd_1 from 3 to 6"}));
    drive("playing", 4, "04:00:30:00");
    engine.PlaybackTick(); // the drive moved on to 4
    EXPECT_EQ(state.CurrentTrack, 4);

    device.answerOnce("status cd_1 mode", "stopped"); // once told to stop
    EXPECT_EQ(sentBy([&] { engine.SkipPrevious(); }),
              (Strings{"status cd_1 position", "stop cd_1", "status cd_1 current track", "status cd_1 mode",
                       "play cd_1 from 4 to 6"}));
    EXPECT_EQ(state.ProgramPos, 4); // past the run 4, 5 now playing
    EXPECT_EQ(board.caption, "TRACK4      ");
}

TEST_F(Transport, SkipNextInAProgramGoesToTheNextEntry)
{
    loadDisc(9);
    setProgram({2, 3, 7});
    state.PlayMode = PlayMode::Program;
    // Stopped: the selection moves along the list without a command.
    EXPECT_TRUE(sentBy([&] { engine.SkipNext(); }).empty());
    EXPECT_EQ(state.ProgramPos, 2);
    EXPECT_EQ(remoteLcd.caption, "03");

    state.ProgramPos = 1;
    state.Stopped = false;
    engine.Timers().SetInterval(PlayerTimer::Playback, deck::kPlaybackTickMs);
    drive("stopped", 1);
    engine.PlaybackTick(); // run 2, 3
    EXPECT_EQ(state.ProgramPos, 3);
    device.answerOnce("status cd_1 mode", "stopped"); // once told to stop
    // The entry after track 2 plays at once.
    EXPECT_EQ(sentBy([&] { engine.SkipNext(); }),
              (Strings{"stop cd_1", "status cd_1 current track", "status cd_1 mode", "play cd_1 from 3 to 4"}));
    EXPECT_EQ(state.ProgramPos, 3);
    EXPECT_EQ(remoteLcd.caption, "03");
}

TEST_F(Transport, GoToTrackStartsAfreshInNormal)
{
    loadDisc(12);
    state.PlayMode = PlayMode::Repeat;
    EXPECT_EQ(sentBy([&] { engine.GoToTrack(7); }),
              (Strings{"stop cd_1", "status cd_1 current track", "status cd_1 mode", "play cd_1 from 7"}));
    EXPECT_EQ(state.PlayMode, PlayMode::Normal);
    EXPECT_EQ(std::tuple(state.CurrentTrack, state.NextTrack), std::tuple(7, 7));
    EXPECT_TRUE(!state.FreshStart && !state.Stopped && state.TrackAnnounced);
    EXPECT_EQ(engine.Timers().Interval(PlayerTimer::Playback), deck::kPlaybackTickMs);
    for (int label : {deck::kRepeatLabel, deck::kOneLabel, deck::kShuffleLabel, deck::kStopLabel, deck::kProgramLabel})
        EXPECT_EQ(window.label(label), kDark) << label;
    EXPECT_EQ(window.modeLetters, "N"); // the remote's letters stay as they were
}

// Every way of choosing a track ends a pause: the drive is stopped, so the
// next pass must be free to start the chosen track.
TEST_F(Transport, ChoosingATrackWhilePausedPlaysIt)
{
    loadDisc(12);
    engine.Play();
    drive("playing", 1);
    engine.PauseResume();
    ASSERT_TRUE(state.Paused);
    ASSERT_EQ(window.label(deck::kPauseLabel), kBright);

    struct Case {
        const char* what;
        std::function<void()> choose;
        int track;
    };
    const Case cases[] = {
        {"grid number", [&] { engine.TrackNumberClicked(1); }, 2},
        {"track menu item", [&] { engine.TrackMenuItemClicked(6); }, 7},
        {"go to track", [&] { engine.GoToTrack(4); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TableRow(cases, c));
        drive("paused", state.CurrentTrack);
        device.answerOnce("status cd_1 mode", "stopped"); // once told to stop
        EXPECT_EQ(sentBy(c.choose), (Strings{"stop cd_1", "status cd_1 current track", "status cd_1 mode",
                                             "play cd_1 from " + std::to_string(c.track)}))
            << c.what;
        EXPECT_FALSE(state.Paused) << c.what;
        EXPECT_EQ(window.label(deck::kPauseLabel), kDark) << c.what;
        drive("playing", c.track);
        // Pause again for the next case: the chosen track is the one paused.
        EXPECT_EQ(sentBy([&] { engine.PauseResume(); }), (Strings{"pause cd_1"})) << c.what;
        EXPECT_EQ(window.label(deck::kPauseLabel), kBright) << c.what;
    }
}

// A stop forgets the program run that was playing, so a skip made before
// the next pass counts from the top of the program.
TEST_F(Transport, StopPlayNextInAProgramGoesToTheSecondEntry)
{
    loadDisc(9); // the default program 1..9 is one run
    state.PlayMode = PlayMode::Program;
    EXPECT_EQ(playsBy([&] { engine.Play(); }), (Strings{"play cd_1 from 1"}));
    ASSERT_EQ(state.RunLength, 9);
    drive("playing", 1);

    engine.StopPlayback();
    EXPECT_EQ(state.RunLength, 0);
    drive("stopped", 1);
    engine.Play();
    drive("playing", 1);
    device.answerOnce("status cd_1 mode", "stopped"); // once told to stop
    EXPECT_EQ(playsBy([&] { engine.SkipNext(); }), (Strings{"play cd_1 from 2"}));
    EXPECT_EQ(board.caption, "TRACK2      ");
    EXPECT_TRUE(tickRunning());

    // Inside that run a skip goes one entry on.
    drive("playing", 2);
    device.answerOnce("status cd_1 mode", "stopped");
    EXPECT_EQ(playsBy([&] { engine.SkipNext(); }), (Strings{"play cd_1 from 3"}));
}

TEST_F(Transport, EjectOpensThenClosesTheDoor)
{
    loadDisc(12);
    drive("stopped", 1);
    EXPECT_EQ(sentBy([&] { engine.EjectOrClose(); }),
              (Strings{"stop cd_1", "status cd_1 mode", "set  cd_1 door  open"}));
    EXPECT_EQ(board.caption, "OPEN        ");
    EXPECT_EQ(board.effect, deck::BoardEffect::Static);
    EXPECT_TRUE(state.DoorOpen);
    EXPECT_EQ(state.PlayMode, PlayMode::NoDisc);
    EXPECT_EQ(window.artistLine, "");

    drive("open", -1);
    EXPECT_EQ(sentBy([&] { engine.EjectOrClose(); }), (Strings{"status cd_1 mode", "set  cd_1 door  closed"}));
    EXPECT_EQ(board.caption, "CLOSE       ");
    EXPECT_FALSE(state.DoorOpen);
    EXPECT_EQ(engine.Timers().Interval(PlayerTimer::Detection), deck::kPlaybackTickMs);
}

TEST_F(Transport, EjectWhenTheDoorWasOpenedByHandOpensIt)
{
    loadDisc(12);
    drive("open", -1);
    EXPECT_EQ(sentBy([&] { engine.EjectOrClose(); }),
              (Strings{"stop cd_1", "status cd_1 mode", "set  cd_1 door  open"}));
    EXPECT_EQ(board.caption, "OPEN        ");
    EXPECT_EQ(sentBy([&] { engine.EjectOrClose(); }), (Strings{"status cd_1 mode", "set  cd_1 door  closed"}));
}

// Fast-forward and rewind seek in milliseconds from the start of the disc
// and resume up to where the mode's range ends.
TEST_F(Transport, SeekStepsSendTheirCommandsInOrder)
{
    struct Case {
        const char* what;
        PlayMode mode;
        bool forward;
        int current, runLength;
        const char* msPosition;
        Strings expectedTail; // after the position query
    };
    const Case cases[] = {
        {"forward in Normal",
         PlayMode::Normal,
         true,
         3,
         0,
         "400000",
         {"pause cd_1", "seek cd_1 to 403000", "set cd_1 time format tmsf", "play cd_1"}},
        {"forward in Shuffle on the last track",
         PlayMode::Shuffle,
         true,
         12,
         0,
         "400000",
         {"pause cd_1", "seek cd_1 to 403000", "set cd_1 time format tmsf", "play cd_1"}},
        {"forward in Shuffle",
         PlayMode::Shuffle,
         true,
         5,
         0,
         "400000",
         {"pause cd_1", "seek cd_1 to 403000", "set cd_1 time format tmsf", "play cd_1 to 6"}},
        {"forward in RepeatOne",
         PlayMode::RepeatOne,
         true,
         11,
         0,
         "400000",
         {"pause cd_1", "seek cd_1 to 403000", "set cd_1 time format tmsf", "play cd_1 to 12"}},
        {"forward in a program run",
         PlayMode::Program,
         true,
         3,
         3,
         "400000",
         {"pause cd_1", "seek cd_1 to 403000", "set cd_1 time format tmsf", "play cd_1 to 6"}},
        {"forward in a run to the end",
         PlayMode::RepeatProgram,
         true,
         11,
         2,
         "400000",
         {"pause cd_1", "seek cd_1 to 403000", "set cd_1 time format tmsf", "play cd_1"}},
        {"back",
         PlayMode::Normal,
         false,
         3,
         0,
         "400000",
         {"stop cd_1", "seek cd_1 to 397000", "set cd_1 time format tmsf", "play cd_1"}},
        {"back to exactly 1 s",
         PlayMode::Normal,
         false,
         1,
         0,
         "4000",
         {"stop cd_1", "seek cd_1 to 1000", "set cd_1 time format tmsf", "play cd_1"}},
        {"back near the start of the disc",
         PlayMode::Normal,
         false,
         1,
         0,
         "3999",
         {"stop cd_1", "seek cd_1 to start", "set cd_1 time format tmsf", "play cd_1"}},
    };
    for (const Case& c : cases) {
        loadDisc(12);
        state.PlayMode = c.mode;
        state.CurrentTrack = c.current;
        state.RunLength = c.runLength;
        state.Stopped = false;
        device.answer("status cd_1 mode", "playing");
        device.answer("status cd_1 length track " + std::to_string(c.current), "04:00:00");
        // The tmsf query (elapsed or left in the track) comes before the ms one.
        device.answerOnce("status cd_1 position", "01:01:30:00");
        device.answer("status cd_1 position", c.msPosition);
        const Strings sent = sentBy([&] { c.forward ? engine.FastForward() : engine.Rewind(); });
        const auto ms = std::find(sent.begin(), sent.end(), "set cd_1 time format ms");
        ASSERT_NE(ms, sent.end()) << c.what;
        ASSERT_EQ(sent.end() - ms, 2 + static_cast<long>(c.expectedTail.size())) << c.what;
        EXPECT_EQ(*(ms + 1), "status cd_1 position") << c.what;
        EXPECT_EQ(Strings(ms + 2, sent.end()), c.expectedTail) << c.what;
    }
}

TEST_F(Transport, SeekStepsHoldBackAtTheEdgesOfATrack)
{
    loadDisc(12);
    state.Stopped = false;
    state.CurrentTrack = 2;
    device.answer("status cd_1 length track 2", "04:00:00");

    drive("stopped", 2, "02:01:30:00");
    EXPECT_EQ(sentBy([&] { engine.FastForward(); }), (Strings{"status cd_1 mode"}));
    EXPECT_EQ(sentBy([&] { engine.Rewind(); }), (Strings{"status cd_1 mode"}));

    drive("playing", 2, "02:03:59:00"); // one second left
    EXPECT_EQ(sentBy([&] { engine.FastForward(); }),
              (Strings{"status cd_1 mode", "status cd_1 length track 2", "status cd_1 position"}));
    drive("playing", 2, "02:00:01:00"); // one second in
    EXPECT_EQ(sentBy([&] { engine.Rewind(); }), (Strings{"status cd_1 mode", "status cd_1 position"}));

    state.PlayMode = PlayMode::NoDisc;
    EXPECT_TRUE(sentBy([&] {
                    engine.FastForward();
                    engine.Rewind();
                }).empty());
}

class HoldTimer : public EngineTest {
protected:
    void SetUp() override
    {
        loadDisc(12);
        state.Stopped = false;
        device.answer("status cd_1 length track 1", "04:00:00");
        drive("playing", 1, "01:01:00:00");
    }
    int countSteps() const
    {
        return static_cast<int>(std::count(device.sent.begin(), device.sent.end(), "set cd_1 time format ms"));
    }
    int holdInterval() { return engine.Timers().Interval(PlayerTimer::Hold); }
};

TEST_F(HoldTimer, StepsAtThePressAndAtEveryRepeatUntilReleased)
{
    device.sent.clear();
    engine.HoldFastForward();
    EXPECT_EQ(countSteps(), 1);
    EXPECT_EQ(holdInterval(), PlayerEngine::kHoldStepMs);
    engine.HoldTick();
    engine.HoldTick();
    EXPECT_EQ(countSteps(), 3);
    engine.ReleaseHold();
    EXPECT_EQ(holdInterval(), 0);
    engine.HoldTick(); // queued before the release
    EXPECT_EQ(countSteps(), 3);
    EXPECT_FALSE(engine.Holding());
}

// Held on the virtual clock: the hold timer fires whenever its interval has
// run, until the release. Each step is stamped with the time it was taken at.
TEST_F(HoldTimer, StepsFiveTimesASecondHeldAndWaitsInBetween)
{
    struct Case {
        const char* what;
        void (PlayerEngine::*hold)();
        long heldMs;
    };
    const Case cases[] = {
        {"fast-forward, 1 s", &PlayerEngine::HoldFastForward, 1000},
        {"fast-forward, 3 s", &PlayerEngine::HoldFastForward, 3000},
        {"rewind, 2 s", &PlayerEngine::HoldRewind, 2000},
    };
    for (const Case& c : cases) {
        long now = 0;
        std::vector<long> stepTimes;
        int stepsSeen = 0;
        auto stampNewSteps = [&] {
            for (; stepsSeen < countSteps(); ++stepsSeen)
                stepTimes.push_back(now);
        };
        device.sent.clear();
        (engine.*c.hold)();
        stampNewSteps();
        // Bounded, so a timer that outlives the release fails the case.
        while (holdInterval() > 0 && now <= c.heldMs) {
            now += holdInterval();
            if (now >= c.heldMs)
                engine.ReleaseHold();
            else
                engine.HoldTick();
            stampNewSteps();
        }

        std::vector<long> expected; // 5 steps a second: 15 s of disc at 3 s a step
        for (long t = 0; t < c.heldMs; t += 200)
            expected.push_back(t);
        EXPECT_EQ(stepTimes, expected) << c.what;
        EXPECT_EQ(now, c.heldMs) << c.what;
        EXPECT_FALSE(engine.Holding()) << c.what;
    }
}

TEST_F(HoldTimer, AQuickClickGivesOneStep)
{
    device.sent.clear();
    engine.HoldRewind();
    engine.ReleaseHold();
    EXPECT_EQ(countSteps(), 1);
    EXPECT_EQ(holdInterval(), 0);
}

TEST_F(HoldTimer, SurvivesEjectAndStopBetweenSteps)
{
    device.sent.clear();
    engine.HoldFastForward();
    engine.EjectOrClose(); // the drive now reports no disc
    drive("stopped", 1);
    for (int repeat = 0; repeat < 5; ++repeat)
        engine.HoldTick();
    engine.ReleaseHold();
    EXPECT_EQ(countSteps(), 1); // after the eject every step finds nothing to do
}

TEST_F(HoldTimer, ShutdownEndsTheHold)
{
    engine.HoldFastForward();
    engine.PrepareForShutdown();
    EXPECT_FALSE(engine.Holding());
    EXPECT_EQ(holdInterval(), 0);
}

} // namespace
