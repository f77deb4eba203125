/*
 * Tests how the engine moves through a disc in each play mode. A test presses Play or calls
 * goToTrack, then alternates scripted drive states with playback ticks; each tick queries the
 * drive's track and mode and may stop the drive or send a new play command. It checks the play
 * commands sent, the board's announcements, the state's track, program position and run length,
 * the timers, the grid blink and the labels, menu checks and remote letters set by the mode button
 * and mode labels.
 */
#include "engine/tests/engine_fixture.h"
#include "testsupport/table_row.h"

#include <set>

namespace {

class PlayModes : public EngineTest {
protected:
    // Presses Play, whose first pass starts the drive at once.
    Strings start()
    {
        // Returns only the play commands, so the status queries Play sends do not matter here.
        return playsBy([&] { engine_.play(); });
    }
};

TEST_F(PlayModes, NormalStopsAfterTheLastTrack)
{
    loadDisc(12);
    // Normal plays from track 1 to the end of the disc in one command.
    EXPECT_EQ(start(), (Strings{"play cd_1 from 1"}));
    EXPECT_EQ(board_.caption, "TRACK1      ");
    // A tick while track 12 plays moves nextTrack past the last track.
    drive("playing", 12);
    engine_.playbackTick();
    EXPECT_EQ(state_.nextTrack, 13);
    EXPECT_EQ(board_.caption, "TRACK12     ");

    // Once the drive stops after the last track, the pass queries the track, then the mode, then
    // stops the drive, rewinds to track 1, stops the playback timer and shows the disc title.
    drive("stopped", 12);
    EXPECT_EQ(sentBy([&] { engine_.playbackTick(); }),
              (Strings{"status cd_1 current track", "status cd_1 mode", "stop cd_1"}));
    EXPECT_TRUE(state_.stopped);
    EXPECT_FALSE(tickRunning());
    EXPECT_EQ(state_.currentTrack, 1);
    EXPECT_EQ(timeLcd_.caption, "00:00");
    EXPECT_EQ(board_.caption, "UNTITLED    ");
}

TEST_F(PlayModes, RepeatRestartsTheDiscWithinOnePass)
{
    loadDisc(12);
    engine_.applyLabelCommand(deck::kRepeatLabel);
    start();
    drive("playing", 12);
    engine_.playbackTick();

    drive("stopped", 12);
    // In Repeat the same pass stops and then plays from track 1, and the playback timer stays at
    // its usual interval.
    EXPECT_EQ(sentBy([&] { engine_.playbackTick(); }),
              (Strings{"status cd_1 current track", "status cd_1 mode", "stop cd_1", "play cd_1 from 1"}));
    EXPECT_FALSE(state_.stopped);
    EXPECT_EQ(engine_.timers().interval(PlayerTimer::Playback), deck::kPlaybackTickMs);
    EXPECT_EQ(board_.caption, "TRACK1      ");
    EXPECT_EQ(state_.playMode, PlayMode::Repeat);
}

// A play started at the last track never moves on by itself, yet Repeat must
// still come round to the start of the disc.
TEST_F(PlayModes, RepeatAlsoRestartsAfterAPlayStartedOnTheLastTrack)
{
    struct Case {
        // A one-track disc and the last of twelve tracks.
        int tracks, chosen;
    };
    for (const Case c : {Case{1, 1}, Case{12, 12}}) {
        loadDisc(c.tracks);
        // Playing the last track sends no end point, so there is no later track for the drive to
        // move on to.
        EXPECT_EQ(playsBy([&] { engine_.goToTrack(c.chosen); }),
                  (Strings{"play cd_1 from " + std::to_string(c.chosen)}));
        engine_.applyLabelCommand(deck::kRepeatLabel);
        drive("playing", c.chosen);
        engine_.playbackTick();
        drive("stopped", c.chosen);
        // The pass that sees the drive stopped on the chosen track sends exactly one play, from
        // track 1.
        EXPECT_EQ(playsBy([&] { engine_.playbackTick(); }), (Strings{"play cd_1 from 1"})) << c.tracks;
        EXPECT_FALSE(state_.stopped);
    }
}

TEST_F(PlayModes, RepeatOneReplaysTheTrackForever)
{
    loadDisc(12);
    engine_.applyLabelCommand(deck::kOneLabel);
    // RepeatOne plays just one track, from it to the next.
    EXPECT_EQ(start(), (Strings{"play cd_1 from 1 to 2"}));
    for (int pass = 0; pass < 3; ++pass) {
        drive("playing", 1);
        EXPECT_TRUE(playsBy([&] { engine_.playbackTick(); }).empty());
        drive("stopped", 1);
        EXPECT_EQ(playsBy([&] { engine_.playbackTick(); }), (Strings{"play cd_1 from 1 to 2"}));
    }
    // On the last track there is no next track, so the replay has no end point.
    state_.currentTrack = 12;
    EXPECT_EQ(playsBy([&] { engine_.playbackTick(); }), (Strings{"play cd_1 from 12"}));
}

TEST_F(PlayModes, ShufflePlaysEachTrackOncePerCycle)
{
    loadDisc(3);
    // Draws that keep hitting played tracks before finding a new one.
    std::vector<double> draws = {0.5, 0.5, 0.1, 0.6, 0.1, 0.9, 0.9, 0.0, 0.4, 0.0, 0.7};
    size_t next = 0;
    // The draws repeat through the list by taking next modulo its size.
    engine_.setRandomSource([&] { return draws.at(next++ % draws.size()); });
    engine_.applyLabelCommand(deck::kShuffleLabel);

    std::vector<int> order;
    QStringList announced;
    for (int pick = 0; pick < 6; ++pick) {
        // The first pick starts from the drive stopped at track 1; each later one from the drive
        // stopped on the track just picked.
        drive("stopped", pick == 0 ? 1 : order.back());
        // Play's own pass draws the first track.
        const Strings plays = playsBy([&] { pick == 0 ? engine_.play() : engine_.playbackTick(); });
        ASSERT_EQ(plays.size(), 1u);
        order.push_back(state_.currentTrack);
        // Tracks 1 and 2 play up to the next track; track 3, the last, plays with no end point.
        const std::string expected = state_.currentTrack < 3 ? "play cd_1 from " + std::to_string(order.back()) + " to "
                                                                   + std::to_string(order.back() + 1)
                                                             : "play cd_1 from 3";
        EXPECT_EQ(plays[0], expected);
        EXPECT_FALSE(state_.stopped) << "a new cycle starts without stopping";
        announced << board_.caption;
    }
    // The first three picks cover all three tracks, and so do the next three, so a track is played
    // again only after every track has had its turn.
    EXPECT_EQ(std::set<int>(order.begin(), order.begin() + 3), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(std::set<int>(order.begin() + 3, order.end()), (std::set<int>{1, 2, 3}));
    // Every pick is named on the board as it starts.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(announced[i], QStringLiteral("TRACK%1").arg(order[i]).leftJustified(12)) << i;
}

TEST_F(PlayModes, ProgramPlaysRunsThenStops)
{
    struct Case {
        int tracks;
        PlayMode mode;
        Strings plays;
    };
    // Program {2, 3, 7} makes two runs: 2 and 3 together play "from 2 to 4", and 7 plays to 8, or
    // to the end on a seven-track disc where 7 is the last track.
    const Case cases[] = {
        {9, PlayMode::Program, {"play cd_1 from 2 to 4", "play cd_1 from 7 to 8"}},
        {7, PlayMode::Program, {"play cd_1 from 2 to 4", "play cd_1 from 7"}},
        {9, PlayMode::RepeatProgram, {"play cd_1 from 2 to 4", "play cd_1 from 7 to 8", "play cd_1 from 2 to 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tableRow(cases, c));
        loadDisc(c.tracks);
        setProgram({2, 3, 7});
        state_.playMode = c.mode;
        Strings plays;
        QStringList announced;
        // Track the drive reports while stopped between runs; Play's own
        // pass starts the first run.
        for (int track : {1, 3, 7}) {
            // The drive is reported stopped at 1 before Play, at 3 when the first run ends, and at
            // 7 when the second run ends.
            drive("stopped", track);
            for (const std::string& p : playsBy([&] { track == 1 ? engine_.play() : engine_.playbackTick(); }))
                plays.push_back(p);
            announced << board_.caption;
            // Program stops after its last run, while RepeatProgram goes on to start again at 2.
            if (state_.stopped)
                break;
            // Shows the drive playing the track just started, so the next tick sees a run in
            // progress.
            drive("playing", state_.currentTrack);
            engine_.playbackTick();
        }
        EXPECT_EQ(plays, c.plays) << int(c.mode) << " " << c.tracks;
        EXPECT_EQ(announced.mid(0, 2), (QStringList{"TRACK2      ", "TRACK7      "}));
        // Only plain Program ends stopped.
        EXPECT_EQ(state_.stopped, c.mode == PlayMode::Program);
    }
}

TEST_F(PlayModes, ProgramFollowsTheDriveInsideARun)
{
    loadDisc(9);
    setProgram({3, 4, 5});
    state_.playMode = PlayMode::Program;
    // The three consecutive tracks play as one run from 3 up to 6.
    EXPECT_EQ(start(), (Strings{"play cd_1 from 3 to 6"}));
    // After the run starts, programPos points past its three entries, at position 4.
    EXPECT_EQ(std::tuple(state_.programPos, state_.runLength), std::tuple(4, 3));
    drive("playing", 4);
    engine_.playbackTick();
    // When the drive moves on to track 4, the engine follows it and the tracks left in the run
    // drop from 3 to 2.
    EXPECT_EQ(std::tuple(state_.currentTrack, state_.runLength), std::tuple(4, 2));
    EXPECT_EQ(board_.caption, "TRACK4      ");
}

TEST_F(PlayModes, AnEmptyProgramSaysSo)
{
    for (PlayMode mode : {PlayMode::Program, PlayMode::RepeatProgram}) {
        loadDisc(9);
        setProgram({});
        state_.playMode = mode;
        // With no entries, Play starts no track.
        engine_.play();
        // The tick sends no play; it announces the empty list, stops the timer, lights Stop and
        // leaves programPos at 1.
        EXPECT_TRUE(playsBy([&] { engine_.playbackTick(); }).empty());
        EXPECT_EQ(board_.caption, "NO PLAY LIST");
        EXPECT_FALSE(tickRunning());
        EXPECT_TRUE(state_.stopped);
        EXPECT_EQ(window_.label(deck::kStopLabel), kBright);
        EXPECT_EQ(state_.programPos, 1);
    }
}

TEST_F(PlayModes, LosingTheDiscStopsAndLooksForOne)
{
    loadDisc(9);
    start();
    // With both status queries failing, the pass treats the disc as gone.
    device_.failAlways("status cd_1 current track");
    device_.failAlways("status cd_1 mode");
    engine_.playbackTick();
    EXPECT_EQ(state_.playMode, PlayMode::NoDisc);
    EXPECT_FALSE(tickRunning());
    // The detection timer is started at the playback tick interval to look for a disc.
    EXPECT_EQ(engine_.timers().interval(PlayerTimer::Detection), deck::kPlaybackTickMs);
    EXPECT_TRUE(state_.stopped);
}

TEST_F(PlayModes, TheCurrentTrackBlinksOnTheGrid)
{
    loadDisc(12);
    start();
    // Starts with the colour track 1 has after Play.
    std::vector<int32_t> seen{window_.gridNumber(0)};
    drive("playing", 1);
    for (int pass = 0; pass < 4; ++pass) {
        engine_.playbackTick();
        seen.push_back(window_.gridNumber(0));
    }
    // One change a pass, starting unlit with the pass that started the drive.
    EXPECT_EQ(seen, (std::vector<int32_t>{kDark, kBright, kDark, kBright, kDark}));
    // Only the current track blinks; the next track keeps its lit colour.
    EXPECT_EQ(window_.gridNumber(1), kBright) << "tracks still to come stay lit";
}

TEST_F(PlayModes, ModeButtonCyclesThroughSixModes)
{
    // Starting in Normal, the mode button goes R1, S, P, RP, N, R.
    loadDisc(12);
    struct Step {
        PlayMode mode;
        const char* letters;
        bool repeat, one, shuffle, program; // lit labels, checked items
    };
    // Each step lists the remote letters and which of the Repeat, One, Shuffle and Program labels
    // are lit.
    const Step steps[] = {
        {PlayMode::RepeatOne, "R1", true, true, false, false},
        {PlayMode::Shuffle, "S", false, false, true, false},
        {PlayMode::Program, "P", false, false, false, true},
        {PlayMode::RepeatProgram, "RP", true, false, false, true},
        {PlayMode::Normal, "N", false, false, false, false},
        {PlayMode::Repeat, "R", true, false, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(tableRow(steps, s));
        engine_.cycleMode();
        EXPECT_EQ(state_.playMode, s.mode) << s.letters;
        EXPECT_EQ(window_.modeLetters, s.letters);
        EXPECT_EQ(window_.label(deck::kRepeatLabel), s.repeat ? kBright : kDark) << s.letters;
        EXPECT_EQ(window_.label(deck::kOneLabel), s.one ? kBright : kDark) << s.letters;
        EXPECT_EQ(window_.label(deck::kShuffleLabel), s.shuffle ? kBright : kDark) << s.letters;
        EXPECT_EQ(window_.label(deck::kProgramLabel), s.program ? kBright : kDark) << s.letters;
        // In RepeatOne the Repeat label is lit, yet only the RepeatOne menu item is checked.
        EXPECT_EQ(window_.checked[ModeMenuItem::Repeat], s.repeat && !s.one) << s.letters;
        EXPECT_EQ(window_.checked[ModeMenuItem::RepeatOne], s.one) << s.letters;
        EXPECT_EQ(window_.checked[ModeMenuItem::Shuffle], s.shuffle) << s.letters;
        EXPECT_EQ(window_.checked[ModeMenuItem::Program], s.program) << s.letters;
    }
    // After six presses the cycle index is back to the value that gives Repeat.
    EXPECT_EQ(state_.modeCycleIndex, 1);
}

TEST_F(PlayModes, ModeLabelsToggle)
{
    struct Case {
        PlayMode from;
        int label;
        PlayMode to;
        const char* letters;
    };
    // Label 6 is Repeat, 7 is One, 8 is Shuffle and 11 is Program, in the order listed in the
    // colour test; for example, Repeat on Program gives RepeatProgram, and Program on Repeat gives
    // RepeatProgram.
    const Case cases[] = {
        {PlayMode::Repeat, 6, PlayMode::Normal, "N"},          {PlayMode::Program, 6, PlayMode::RepeatProgram, "RP"},
        {PlayMode::RepeatProgram, 6, PlayMode::Program, "P"},  {PlayMode::NoDisc, 6, PlayMode::Repeat, "R"},
        {PlayMode::Shuffle, 6, PlayMode::Repeat, "R"},         {PlayMode::RepeatOne, 7, PlayMode::Normal, "N"},
        {PlayMode::Program, 7, PlayMode::RepeatOne, "R1"},     {PlayMode::Shuffle, 8, PlayMode::Normal, "N"},
        {PlayMode::Repeat, 8, PlayMode::Shuffle, "S"},         {PlayMode::Program, 11, PlayMode::Normal, "N"},
        {PlayMode::Repeat, 11, PlayMode::RepeatProgram, "RP"}, {PlayMode::RepeatProgram, 11, PlayMode::Program, "P"},
        {PlayMode::Shuffle, 11, PlayMode::Program, "P"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tableRow(cases, c));
        state_.playMode = c.from;
        // Mode labels change the mode and the remote letters without sending any device command.
        EXPECT_TRUE(sentBy([&] { engine_.applyLabelCommand(c.label); }).empty());
        EXPECT_EQ(state_.playMode, c.to) << int(c.from) << " label " << c.label;
        EXPECT_EQ(window_.modeLetters, c.letters) << int(c.from) << " label " << c.label;
    }
    // Leaving Repeat by its own label touches only Repeat.
    window_.colours.clear();
    state_.playMode = PlayMode::Repeat;
    engine_.applyLabelCommand(deck::kRepeatLabel);
    // Exactly one colour entry is painted, the Repeat label's.
    EXPECT_EQ(window_.colours.size(), 1u);
    EXPECT_EQ(state_.modeCycleIndex, 1) << "labels leave the mode button's position alone";
}

} // namespace
