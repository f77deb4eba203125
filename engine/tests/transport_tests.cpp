/*
 * Drives the engine's transport controls against the scripted fixture device: play, pause and
 * resume, stop, skips in both directions, direct track choice, eject and close, seek steps, and
 * the hold timer that repeats them. Each test sets player state and queued drive answers, then
 * compares the exact command strings sent, the state fields, and what the window, board and
 * displays show. The HoldTimer fixture starts each test with track 1 playing one minute in, so a
 * step has room in either direction.
 */
#include "engine/tests/engine_fixture.h"
#include "testsupport/table_row.h"

namespace {

using Transport = EngineTest;

TEST_F(Transport, PlayArmsTheTickOnlyWithADisc)
{
    // Without a disc Play only asks the drive's mode and arms no tick.
    EXPECT_EQ(sentBy([&] { engine_.play(); }), (Strings{"status cd_1 mode"}));
    EXPECT_FALSE(tickRunning());
    EXPECT_FALSE(state_.stopped);

    loadDisc(12);
    // The tick's first pass runs at once: the drive starts and the board
    // names the track right after "LOADING...".
    EXPECT_EQ(sentBy([&] { engine_.play(); }),
              (Strings{"status cd_1 mode", "status cd_1 current track", "status cd_1 mode", "play cd_1 from 1"}));
    // Both captions are padded to twelve characters: "LOADING..." is ten plus two spaces, "TRACK1"
    // six plus six.
    EXPECT_EQ(board_.captions.mid(board_.captions.size() - 2), (QStringList{"LOADING...  ", "TRACK1      "}));
    // The playback tick stays armed at its normal interval, and the Stop and Pause labels are
    // dark.
    EXPECT_EQ(engine_.timers().interval(PlayerTimer::Playback), deck::kPlaybackTickMs);
    EXPECT_EQ(window_.label(deck::kStopLabel), kDark);
    EXPECT_EQ(window_.label(deck::kPauseLabel), kDark);
}

TEST_F(Transport, PauseResumeOnlyWhilePlaying)
{
    loadDisc(12);
    // A freshly loaded disc counts as stopped, so a pause press sends nothing.
    EXPECT_TRUE(sentBy([&] { engine_.pauseResume(); }).empty());

    state_.stopped = false;
    EXPECT_EQ(sentBy([&] { engine_.pauseResume(); }), (Strings{"pause cd_1"}));
    EXPECT_TRUE(state_.paused);
    EXPECT_EQ(window_.label(deck::kPauseLabel), kBright);
    // Resume is matched exactly as "Play cd_1", spelling and case included.
    EXPECT_EQ(sentBy([&] { engine_.pauseResume(); }), (Strings{"Play cd_1"}));
    EXPECT_FALSE(state_.paused);
    EXPECT_EQ(window_.label(deck::kPauseLabel), kDark);

    // Play while paused resumes with the plain play command.
    engine_.pauseResume();
    // The scripted drive now reports playing on track 1, so Play takes the resume path.
    drive("playing", 1);
    // Resuming sends play before the mode query, the reverse of a fresh start, where the mode is
    // asked first.
    EXPECT_EQ(sentBy([&] { engine_.play(); }), (Strings{"play cd_1", "status cd_1 mode"}));
}

TEST_F(Transport, StopReturnsToTrackOne)
{
    EXPECT_TRUE(sentBy([&] { engine_.stopPlayback(); }).empty()); // no disc

    loadDisc(12);
    // The leading spaces check that the board shows the title trimmed and padded to twelve
    // characters, "Blue Train" plus two spaces.
    record_.title = QStringLiteral("  Blue Train");
    state_.stopped = false;
    state_.paused = true;
    state_.currentTrack = 7;
    state_.nextTrack = 8;
    state_.programPos = 4;
    state_.shufflePlayed[3] = 1;
    engine_.timers().setInterval(PlayerTimer::Playback, deck::kPlaybackTickMs);
    // Stop strips the bracketed track and time suffix from the window caption.
    window_.caption = "Quillon [x 01:00]";

    // A single stop command; current, next and program position all go back to 1, the pause and
    // shuffle history clear, and the tick halts.
    EXPECT_EQ(sentBy([&] { engine_.stopPlayback(); }), (Strings{"stop cd_1"}));
    EXPECT_EQ(std::tuple(state_.currentTrack, state_.nextTrack, state_.programPos), std::tuple(1, 1, 1));
    EXPECT_TRUE(state_.stopped && state_.freshStart && !state_.paused);
    EXPECT_EQ(state_.shufflePlayed[3], 0);
    EXPECT_FALSE(tickRunning());
    EXPECT_EQ(window_.caption, "Quillon");
    EXPECT_EQ(window_.label(deck::kStopLabel), kBright);
    EXPECT_EQ(board_.caption, "Blue Train  ");
    EXPECT_EQ(record_.title.text(), padded("Blue Train")); // the fitted form is stored back
    EXPECT_EQ(timeLcd_.caption, "00:00");
    EXPECT_EQ(remoteLcd_.caption, "00");
    // Exactly one remote refresh follows one stop.
    EXPECT_EQ(window_.remoteUpdates, 1);
}

TEST_F(Transport, SkipNextOnTheLastTrackRestartsIt)
{
    loadDisc(12);
    state_.stopped = false;
    state_.freshStart = false;
    state_.currentTrack = 12;
    // nextTrack 13 lies past the disc's 12 tracks.
    state_.nextTrack = 13; // the drive moved on to 12 by itself
    engine_.timers().setInterval(PlayerTimer::Playback, deck::kPlaybackTickMs);
    drive("playing", 12);
    // The mode reads stopped once, right after the stop command, so the restart goes ahead; later
    // mode queries fall back to playing.
    device_.answerOnce("status cd_1 mode", "stopped"); // once told to stop

    // With no track after 12, Next restarts track 12 rather than moving to 13.
    EXPECT_EQ(sentBy([&] { engine_.skipNext(); }),
              (Strings{"stop cd_1", "status cd_1 current track", "status cd_1 mode", "play cd_1 from 12"}));
    EXPECT_EQ(state_.currentTrack, 12);
    EXPECT_EQ(state_.nextTrack, 12);
    EXPECT_EQ(remoteLcd_.caption, "12");
    EXPECT_EQ(board_.caption, "TRACK12     ");
}

TEST_F(Transport, SkipNextWhileStoppedOnlyMovesTheSelection)
{
    loadDisc(12);
    // Stopped, Next only moves the selection from 1 to 2; grid numbers are indexed from zero, so
    // number 0 dims and number 1 lights.
    EXPECT_TRUE(sentBy([&] { engine_.skipNext(); }).empty());
    EXPECT_EQ(state_.nextTrack, 2);
    EXPECT_EQ(window_.gridNumber(0), kDark);
    EXPECT_EQ(window_.gridNumber(1), kBright);
}

TEST_F(Transport, SkipPreviousRestartsOrGoesBackByPosition)
{
    struct Case {
        const char* what;
        int current, next;
        const char* position; // tmsf
        int expected;
    };
    // Frames run at 75 a second, so 37 frames is about half a second. Early in a track Previous
    // goes back one and later it restarts the track, while track 1 has nothing before it; when the
    // track was started afresh (next equals current), one second in still goes back and two
    // seconds in restarts.
    const Case cases[] = {
        {"0.5 s into track 1", 1, 1, "01:00:00:37", 1},
        {"30 s into track 5 reached from 4", 5, 6, "05:00:30:00", 5},
        {"0.5 s into track 5 reached from 4", 5, 6, "05:00:00:37", 4},
        {"1 s into track 5 started afresh", 5, 5, "05:00:01:00", 4},
        {"2 s into track 5 started afresh", 5, 5, "05:00:02:00", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tableRow(cases, c));
        loadDisc(12);
        state_.stopped = false;
        state_.currentTrack = c.current;
        state_.nextTrack = c.next;
        drive("playing", c.current, c.position);
        // Previous only asks the position and stops; the chosen track starts on a later tick.
        EXPECT_EQ(sentBy([&] { engine_.skipPrevious(); }), (Strings{"status cd_1 position", "stop cd_1"})) << c.what;
        EXPECT_EQ(state_.currentTrack, c.expected) << c.what;
        EXPECT_EQ(state_.nextTrack, c.expected) << c.what;
        EXPECT_TRUE(state_.freshStart) << c.what;
        drive("stopped", c.current);
        // Once the drive reads stopped, the tick starts the track Previous chose.
        EXPECT_EQ(playsBy([&] { engine_.playbackTick(); }), (Strings{"play cd_1 from " + std::to_string(c.expected)}))
            << c.what;
    }
}

TEST_F(Transport, SkipPreviousInsideAProgramRunRestartsTheTrack)
{
    loadDisc(9);
    // Program 3, 4, 5 is one run of consecutive tracks, played as one command that ends before
    // track 6.
    setProgram({3, 4, 5});
    state_.playMode = PlayMode::Program;
    state_.stopped = false;
    engine_.timers().setInterval(PlayerTimer::Playback, deck::kPlaybackTickMs);
    drive("stopped", 1);
    EXPECT_EQ(playsBy([&] { engine_.playbackTick(); }), (Strings{"play cd_1 from 3 to 6"}));
    drive("playing", 4, "04:00:30:00");
    // The tick sees the drive on track 4 and follows it.
    engine_.playbackTick(); // the drive moved on to 4
    EXPECT_EQ(state_.currentTrack, 4);

    device_.answerOnce("status cd_1 mode", "stopped"); // once told to stop
    // Thirty seconds into track 4 inside the run, Previous restarts track 4 and replays the rest
    // of the run up to 6.
    EXPECT_EQ(sentBy([&] { engine_.skipPrevious(); }),
              (Strings{"status cd_1 position", "stop cd_1", "status cd_1 current track", "status cd_1 mode",
                       "play cd_1 from 4 to 6"}));
    // Entries count from 1, and tracks 4 and 5 are entries 2 and 3, so position 4 is the first
    // entry after them.
    EXPECT_EQ(state_.programPos, 4); // past the run 4, 5 now playing
    EXPECT_EQ(board_.caption, "TRACK4      ");
}

TEST_F(Transport, SkipNextInAProgramGoesToTheNextEntry)
{
    loadDisc(9);
    setProgram({2, 3, 7});
    state_.playMode = PlayMode::Program;
    // Stopped: the selection moves along the list without a command.
    EXPECT_TRUE(sentBy([&] { engine_.skipNext(); }).empty());
    EXPECT_EQ(state_.programPos, 2);
    // Entry 2 is track 3, shown on the remote as "03".
    EXPECT_EQ(remoteLcd_.caption, "03");

    state_.programPos = 1;
    state_.stopped = false;
    engine_.timers().setInterval(PlayerTimer::Playback, deck::kPlaybackTickMs);
    drive("stopped", 1);
    engine_.playbackTick(); // run 2, 3
    // The first run covers entries 1 and 2, tracks 2 and 3, leaving position 3.
    EXPECT_EQ(state_.programPos, 3);
    device_.answerOnce("status cd_1 mode", "stopped"); // once told to stop
    // The entry after track 2 plays at once.
    EXPECT_EQ(sentBy([&] { engine_.skipNext(); }),
              (Strings{"stop cd_1", "status cd_1 current track", "status cd_1 mode", "play cd_1 from 3 to 4"}));
    // Position stays 3: track 3 was entry 2, so entry 3, track 7, is still the next to come.
    EXPECT_EQ(state_.programPos, 3);
    EXPECT_EQ(remoteLcd_.caption, "03");
}

TEST_F(Transport, GoToTrackStartsAfreshInNormal)
{
    loadDisc(12);
    state_.playMode = PlayMode::Repeat;
    // A direct choice from Repeat drops back to Normal and starts the track at once.
    EXPECT_EQ(sentBy([&] { engine_.goToTrack(7); }),
              (Strings{"stop cd_1", "status cd_1 current track", "status cd_1 mode", "play cd_1 from 7"}));
    EXPECT_EQ(state_.playMode, PlayMode::Normal);
    EXPECT_EQ(std::tuple(state_.currentTrack, state_.nextTrack), std::tuple(7, 7));
    // Unlike Stop, a direct choice leaves freshStart false and marks the track as announced.
    EXPECT_TRUE(!state_.freshStart && !state_.stopped && state_.trackAnnounced);
    EXPECT_EQ(engine_.timers().interval(PlayerTimer::Playback), deck::kPlaybackTickMs);
    for (int label : {deck::kRepeatLabel, deck::kOneLabel, deck::kShuffleLabel, deck::kStopLabel, deck::kProgramLabel})
        EXPECT_EQ(window_.label(label), kDark) << label;
    EXPECT_EQ(window_.modeLetters, "N"); // the remote's letters stay as they were
}

// Every way of choosing a track ends a pause: the drive is stopped, so the
// next pass must be free to start the chosen track.
TEST_F(Transport, ChoosingATrackWhilePausedPlaysIt)
{
    loadDisc(12);
    engine_.play();
    drive("playing", 1);
    engine_.pauseResume();
    ASSERT_TRUE(state_.paused);
    ASSERT_EQ(window_.label(deck::kPauseLabel), kBright);

    struct Case {
        const char* what;
        std::function<void()> choose;
        int track;
    };
    // Grid numbers and menu items are indexed from zero, so 1 chooses track 2 and 6 chooses track
    // 7; goToTrack takes the track number itself.
    const Case cases[] = {
        {"grid number", [&] { engine_.trackNumberClicked(1); }, 2},
        {"track menu item", [&] { engine_.trackMenuItemClicked(6); }, 7},
        {"go to track", [&] { engine_.goToTrack(4); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tableRow(cases, c));
        // Each case starts from a drive paused on whatever track the case before left playing.
        drive("paused", state_.currentTrack);
        device_.answerOnce("status cd_1 mode", "stopped"); // once told to stop
        EXPECT_EQ(sentBy(c.choose), (Strings{"stop cd_1", "status cd_1 current track", "status cd_1 mode",
                                             "play cd_1 from " + std::to_string(c.track)}))
            << c.what;
        EXPECT_FALSE(state_.paused) << c.what;
        EXPECT_EQ(window_.label(deck::kPauseLabel), kDark) << c.what;
        drive("playing", c.track);
        // Pause again for the next case: the chosen track is the one paused.
        EXPECT_EQ(sentBy([&] { engine_.pauseResume(); }), (Strings{"pause cd_1"})) << c.what;
        EXPECT_EQ(window_.label(deck::kPauseLabel), kBright) << c.what;
    }
}

// A stop forgets the program run that was playing, so a skip made before
// the next pass counts from the top of the program.
TEST_F(Transport, StopPlayNextInAProgramGoesToTheSecondEntry)
{
    loadDisc(9); // the default program 1..9 is one run
    state_.playMode = PlayMode::Program;
    // The program 1 to 9 is a single run, so the play command carries no end track.
    EXPECT_EQ(playsBy([&] { engine_.play(); }), (Strings{"play cd_1 from 1"}));
    ASSERT_EQ(state_.runLength, 9);
    drive("playing", 1);

    engine_.stopPlayback();
    // Stop clears the run length here, before any later Play.
    EXPECT_EQ(state_.runLength, 0);
    drive("stopped", 1);
    engine_.play();
    drive("playing", 1);
    device_.answerOnce("status cd_1 mode", "stopped"); // once told to stop
    // Counting from the top of the program 1 to 9, the second entry is track 2, and entries 2 to 9
    // form one run, so no end track is sent.
    EXPECT_EQ(playsBy([&] { engine_.skipNext(); }), (Strings{"play cd_1 from 2"}));
    EXPECT_EQ(board_.caption, "TRACK2      ");
    EXPECT_TRUE(tickRunning());

    // Inside that run a skip goes one entry on.
    drive("playing", 2);
    device_.answerOnce("status cd_1 mode", "stopped");
    // From track 2 the next entry is track 3.
    EXPECT_EQ(playsBy([&] { engine_.skipNext(); }), (Strings{"play cd_1 from 3"}));
}

TEST_F(Transport, EjectOpensThenClosesTheDoor)
{
    loadDisc(12);
    drive("stopped", 1);
    // Eject stops, checks the mode, then opens the door; the spacing inside the door command is
    // matched exactly.
    EXPECT_EQ(sentBy([&] { engine_.ejectOrClose(); }),
              (Strings{"stop cd_1", "status cd_1 mode", "set  cd_1 door  open"}));
    EXPECT_EQ(board_.caption, "OPEN        ");
    EXPECT_EQ(board_.effect, deck::BoardEffect::Static);
    EXPECT_TRUE(state_.doorOpen);
    // With the door open the disc is gone: the mode becomes NoDisc and the artist line is cleared.
    EXPECT_EQ(state_.playMode, PlayMode::NoDisc);
    EXPECT_EQ(window_.artistLine, "");

    drive("open", -1);
    // With the drive reporting open, the same call closes the door without sending a stop.
    EXPECT_EQ(sentBy([&] { engine_.ejectOrClose(); }), (Strings{"status cd_1 mode", "set  cd_1 door  closed"}));
    EXPECT_EQ(board_.caption, "CLOSE       ");
    EXPECT_FALSE(state_.doorOpen);
    // Closing arms the detection timer at the playback tick interval so the disc is found again.
    EXPECT_EQ(engine_.timers().interval(PlayerTimer::Detection), deck::kPlaybackTickMs);
}

TEST_F(Transport, EjectWhenTheDoorWasOpenedByHandOpensIt)
{
    loadDisc(12);
    drive("open", -1);
    // The drive reports open but the engine never opened the door, so the first press still sends
    // open; only the second press closes it.
    EXPECT_EQ(sentBy([&] { engine_.ejectOrClose(); }),
              (Strings{"stop cd_1", "status cd_1 mode", "set  cd_1 door  open"}));
    EXPECT_EQ(board_.caption, "OPEN        ");
    EXPECT_EQ(sentBy([&] { engine_.ejectOrClose(); }), (Strings{"status cd_1 mode", "set  cd_1 door  closed"}));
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
        // The drive's answer once the time format is ms, counted from the start of the disc.
        const char* msPosition;
        Strings expectedTail; // after the position query
    };
    // A step is 3000 ms either way: 400000 becomes 403000 forward and 397000 back. Forward pauses
    // before the seek and back stops. Back from 4000 lands on 1000, but from 3999 it would give
    // 999, so it seeks to the start instead. The resume ends one track on for Shuffle and
    // RepeatOne, and at current plus runLength in a program run (3 + 3 = 6). It carries no end
    // when that would pass track 12 (12 + 1, 11 + 2).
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
        state_.playMode = c.mode;
        state_.currentTrack = c.current;
        state_.runLength = c.runLength;
        state_.stopped = false;
        device_.answer("status cd_1 mode", "playing");
        // Every track is four minutes long, so the 1:30 tmsf answer leaves room in both
        // directions.
        device_.answer("status cd_1 length track " + std::to_string(c.current), "04:00:00");
        // The tmsf query (elapsed or left in the track) comes before the ms one.
        device_.answerOnce("status cd_1 position", "01:01:30:00");
        device_.answer("status cd_1 position", c.msPosition);
        const Strings sent = sentBy([&] { c.forward ? engine_.fastForward() : engine_.rewind(); });
        // Only commands from the switch to ms onward are compared, so the queries before it are
        // left unchecked.
        const auto ms = std::find(sent.begin(), sent.end(), "set cd_1 time format ms");
        ASSERT_NE(ms, sent.end()) << c.what;
        // The distance to the end covers the ms switch, the position query and the expected tail.
        ASSERT_EQ(sent.end() - ms, 2 + static_cast<long>(c.expectedTail.size())) << c.what;
        EXPECT_EQ(*(ms + 1), "status cd_1 position") << c.what;
        EXPECT_EQ(Strings(ms + 2, sent.end()), c.expectedTail) << c.what;
    }
}

TEST_F(Transport, SeekStepsHoldBackAtTheEdgesOfATrack)
{
    loadDisc(12);
    state_.stopped = false;
    state_.currentTrack = 2;
    device_.answer("status cd_1 length track 2", "04:00:00");

    drive("stopped", 2, "02:01:30:00");
    // While the drive is stopped, neither step gets past the mode query.
    EXPECT_EQ(sentBy([&] { engine_.fastForward(); }), (Strings{"status cd_1 mode"}));
    EXPECT_EQ(sentBy([&] { engine_.rewind(); }), (Strings{"status cd_1 mode"}));

    drive("playing", 2, "02:03:59:00"); // one second left
    // With one second left, forward reads the length and position and sends no seek.
    EXPECT_EQ(sentBy([&] { engine_.fastForward(); }),
              (Strings{"status cd_1 mode", "status cd_1 length track 2", "status cd_1 position"}));
    drive("playing", 2, "02:00:01:00"); // one second in
    // One second in, rewind reads the position and sends no seek.
    EXPECT_EQ(sentBy([&] { engine_.rewind(); }), (Strings{"status cd_1 mode", "status cd_1 position"}));

    state_.playMode = PlayMode::NoDisc;
    // In NoDisc mode both steps return before sending any query.
    EXPECT_TRUE(sentBy([&] {
                    engine_.fastForward();
                    engine_.rewind();
                }).empty());
}

class HoldTimer : public EngineTest {
protected:
    void SetUp() override
    {
        loadDisc(12);
        state_.stopped = false;
        device_.answer("status cd_1 length track 1", "04:00:00");
        drive("playing", 1, "01:01:00:00");
    }
    // Each seek step switches the time format to ms once, so this counts steps in everything sent
    // since the last clear.
    int countSteps() const
    {
        return static_cast<int>(std::count(device_.sent.begin(), device_.sent.end(), "set cd_1 time format ms"));
    }
    // 0 means the hold timer is stopped.
    int holdInterval() { return engine_.timers().interval(PlayerTimer::Hold); }
};

TEST_F(HoldTimer, StepsAtThePressAndAtEveryRepeatUntilReleased)
{
    device_.sent.clear();
    // The press itself takes one step and arms the repeat timer at the hold step interval.
    engine_.holdFastForward();
    EXPECT_EQ(countSteps(), 1);
    EXPECT_EQ(holdInterval(), PlayerEngine::kHoldStepMs);
    engine_.holdTick();
    engine_.holdTick();
    EXPECT_EQ(countSteps(), 3);
    engine_.releaseHold();
    EXPECT_EQ(holdInterval(), 0);
    engine_.holdTick(); // queued before the release
    EXPECT_EQ(countSteps(), 3);
    EXPECT_FALSE(engine_.holding());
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
        {"fast-forward, 1 s", &PlayerEngine::holdFastForward, 1000},
        {"fast-forward, 3 s", &PlayerEngine::holdFastForward, 3000},
        {"rewind, 2 s", &PlayerEngine::holdRewind, 2000},
    };
    for (const Case& c : cases) {
        long now = 0;
        std::vector<long> stepTimes;
        int stepsSeen = 0;
        // Stamps every step counted since the last call with the current virtual time.
        auto stampNewSteps = [&] {
            for (; stepsSeen < countSteps(); ++stepsSeen)
                stepTimes.push_back(now);
        };
        device_.sent.clear();
        (engine_.*c.hold)();
        stampNewSteps();
        // Bounded, so a timer that outlives the release fails the case.
        while (holdInterval() > 0 && now <= c.heldMs) {
            now += holdInterval();
            // The release replaces the tick due at heldMs, so a 1000 ms hold steps at 0, 200, 400,
            // 600 and 800 and no more.
            if (now >= c.heldMs)
                engine_.releaseHold();
            else
                engine_.holdTick();
            stampNewSteps();
        }

        std::vector<long> expected; // 5 steps a second: 15 s of disc at 3 s a step
        for (long t = 0; t < c.heldMs; t += 200)
            expected.push_back(t);
        EXPECT_EQ(stepTimes, expected) << c.what;
        // Landing exactly on heldMs shows every wait was the same 200 ms interval.
        EXPECT_EQ(now, c.heldMs) << c.what;
        EXPECT_FALSE(engine_.holding()) << c.what;
    }
}

TEST_F(HoldTimer, AQuickClickGivesOneStep)
{
    device_.sent.clear();
    // A release straight after the press keeps the press's own step and stops the timer.
    engine_.holdRewind();
    engine_.releaseHold();
    EXPECT_EQ(countSteps(), 1);
    EXPECT_EQ(holdInterval(), 0);
}

TEST_F(HoldTimer, SurvivesEjectAndStopBetweenSteps)
{
    device_.sent.clear();
    engine_.holdFastForward();
    engine_.ejectOrClose(); // the drive now reports no disc
    drive("stopped", 1);
    for (int repeat = 0; repeat < 5; ++repeat)
        engine_.holdTick();
    engine_.releaseHold();
    EXPECT_EQ(countSteps(), 1); // after the eject every step finds nothing to do
}

TEST_F(HoldTimer, ShutdownEndsTheHold)
{
    engine_.holdFastForward();
    // Shutdown ends the hold and stops its timer, as a release would.
    engine_.prepareForShutdown();
    EXPECT_FALSE(engine_.holding());
    EXPECT_EQ(holdInterval(), 0);
}

} // namespace
