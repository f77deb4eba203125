/*
 * Exercises the display side of the engine: the time display and window caption updated on each
 * display tick, the board's announcements, the disc and program time modes, the labels that pick
 * time and announcement modes, the remote's track number, the track grid and track menu, and the
 * colour, artist and scroll controls. Each test sets up the EngineTest fixture with loadDisc,
 * scripts the drive's answers with drive or device_.answer, calls one engine entry point, and then
 * reads what the recording window, displays, board and settings were given.
 */
#include "engine/tests/engine_fixture.h"

#include "testsupport/table_row.h"

namespace {

using TimeDisplay = EngineTest;

TEST_F(TimeDisplay, StoppedShowsZeroAndTheFirstTrackInTheCaption)
{
    // A stopped disc at track 1, so the tick below reads only the mode and track and never asks
    // for a position.
    loadDisc(12);
    // The leading blanks are trimmed before the name reaches the window caption.
    record_.trackNames[1] = QStringLiteral("  Intro");
    EXPECT_EQ(sentBy([&] { engine_.displayTick(); }), (Strings{"status cd_1 mode", "status cd_1 current track"}));
    EXPECT_EQ(timeLcd_.caption, "0");
    // The caption is the program name with the track name and the time text in brackets.
    EXPECT_EQ(window_.caption, "Quillon [Intro 0]");
    EXPECT_EQ(state_.lastTimeText, "0");

    // lastTimeText now holds "0", so a second tick with the same text must not call setCaption on
    // the time display.
    timeLcd_.captions.clear();
    engine_.displayTick();
    EXPECT_TRUE(timeLcd_.captions.isEmpty()) << "unchanged text is not redrawn";
}

TEST_F(TimeDisplay, CaptionWhilePlaying)
{
    loadDisc(12);
    // Marks the engine as playing so the display tick reads the position as well as the mode.
    state_.stopped = false;
    record_.trackNames[3] = QStringLiteral("Blue in Green");
    // The time shown is the second and third fields of the position: "03:01:05:20" gives "01:05".
    drive("playing", 3, "03:01:05:20");
    engine_.displayTick();
    EXPECT_EQ(timeLcd_.caption, "01:05");
    EXPECT_EQ(window_.caption, "Quillon [Blue in Green 01:05]");

    // When minimised, the caption is the bare name and time, with no program name or brackets.
    window_.minimised = true;
    drive("playing", 3, "03:01:06:20");
    engine_.displayTick();
    EXPECT_EQ(window_.caption, "Blue in Green 01:06");

    // With the track query failing, the caption falls back to the plain program name.
    device_.failAlways("status cd_1 current track");
    drive("playing", 3, "03:01:07:20");
    device_.failAlways("status cd_1 current track");
    engine_.displayTick();
    EXPECT_EQ(window_.caption, "Quillon");
}

// The sound output going away while a disc plays, and coming back, are each
// said once on the board.
TEST_F(TimeDisplay, LostAndReturnedSoundAreToldOnceOnTheBoard)
{
    loadDisc(12);
    state_.stopped = false;
    drive("playing", 3, "03:01:05:20");
    engine_.displayTick();
    board_.captions.clear();

    // Two ticks in each state show that a state that lasts adds no second caption; the board
    // captions are padded to twelve cells.
    device_.lostSound = true;
    engine_.displayTick();
    engine_.displayTick();
    device_.lostSound = false;
    engine_.displayTick();
    engine_.displayTick();
    EXPECT_EQ(board_.captions, (QStringList{"SOUND LOST  ", "SOUND BACK  "}));
}

TEST_F(TimeDisplay, ToEndCountsTheRestOfTheDisc)
{
    // Ten tracks of 3:00 each make a 30:00 disc.
    loadDisc(10);
    state_.stopped = false;
    for (int t = 1; t <= 10; ++t)
        device_.answer("status cd_1 length track " + std::to_string(t), "03:00:00");
    drive("playing", 4, "04:01:00:00");
    // The ToEnd label both switches to DiscRemaining and relights the time labels, so it needs no
    // display tick.
    engine_.applyLabelCommand(deck::kToEndLabel);
    EXPECT_EQ(state_.timeMode, TimeMode::DiscRemaining);
    EXPECT_EQ(window_.label(deck::kToEndLabel), kBright);
    EXPECT_EQ(window_.label(deck::kElapsedLabel), kDark);
    engine_.displayTick();
    // Playing track 4 at 1:00 means tracks 1 to 3 (9:00) plus 1:00 are done, so 30:00 − 10:00 =
    // 20:00 remains.
    EXPECT_EQ(timeLcd_.caption, "20:00");
}

// In the program modes the time counts the entries before the one now
// playing, whether it started a run or the drive moved on to it inside one.
TEST_F(TimeDisplay, ProgramTimesFollowTheEntryNowPlaying)
{
    struct Step {
        int track;         // the drive plays it at 1:00
        bool driveMovedOn; // inside the running run, or a new run started
        // The expected time texts for the two disc time modes.
        const char* fromStart;
        const char* toEnd;
    };
    struct Case {
        PlayMode mode;
        std::initializer_list<int> program;
        std::vector<Step> steps;
    };
    // Ten tracks of 3:00.
    const Case cases[] = {
        {PlayMode::Program,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {{1, false, "01:00", "29:00"},
          {2, true, "04:00", "26:00"},
          {3, true, "07:00", "23:00"},
          {4, true, "10:00", "20:00"}}},
        {PlayMode::RepeatProgram,
         {2, 3, 7},
         {{2, false, "01:00", "08:00"}, {3, true, "04:00", "05:00"}, {7, false, "07:00", "02:00"}}},
    };
    // Worked for RepeatProgram {2, 3, 7}, a 9:00 program: at track 3, entry 2 gives 3:00, plus
    // 1:00 makes 04:00, leaving 05:00; at track 7 the two earlier entries give 6:00, so 07:00 and
    // 02:00.
    for (const Case& c : cases) {
        SCOPED_TRACE(tableRow(cases, c));
        loadDisc(10);
        for (int t = 1; t <= 10; ++t)
            device_.answer("status cd_1 length track " + std::to_string(t), "03:00:00");
        setProgram(c.program);
        state_.playMode = c.mode;
        bool pressed = false;
        for (const Step& step : c.steps) {
            // A step that starts a new run has the drive report stopped at the track, then presses
            // Play for the first step and ticks for later ones.
            if (!step.driveMovedOn) {
                drive("stopped", step.track);
                // Starts the run at this track: the first through Play's own pass.
                pressed ? engine_.playbackTick() : engine_.play();
                pressed = true;
            }
            // Gives the position a two-digit track field, e.g. track 7 becomes "07:01:00:00" and
            // track 10 becomes "10:01:00:00".
            drive("playing", step.track, (step.track < 10 ? "0" : "") + std::to_string(step.track) + ":01:00:00");
            // The playback tick is where the engine takes up the drive's track; the ASSERT ends
            // this case if it did not.
            engine_.playbackTick();
            ASSERT_EQ(state_.currentTrack, step.track);
            engine_.applyLabelCommand(deck::kFromStartLabel);
            engine_.displayTick();
            EXPECT_EQ(timeLcd_.caption, step.fromStart) << "track " << step.track;
            engine_.applyLabelCommand(deck::kToEndLabel);
            engine_.displayTick();
            EXPECT_EQ(timeLcd_.caption, step.toEnd) << "track " << step.track;
        }
        // Stops between cases so the next case loads its disc from a stopped player.
        engine_.stopPlayback();
    }
}

TEST_F(TimeDisplay, TimeLabelsChooseTheMode)
{
    const std::pair<int, TimeMode> cases[] = {{deck::kElapsedLabel, TimeMode::TrackElapsed},
                                              {deck::kRemainingLabel, TimeMode::TrackRemaining},
                                              {deck::kFromStartLabel, TimeMode::DiscElapsed},
                                              {deck::kToEndLabel, TimeMode::DiscRemaining}};
    for (const auto& [label, mode] : cases) {
        SCOPED_TRACE(label);
        // A copy: clang 14 cannot capture a structured binding.
        const int clicked = label;
        // Choosing a time mode changes only the engine's state and paint, with no device command.
        EXPECT_TRUE(sentBy([&] { engine_.applyLabelCommand(clicked); }).empty());
        EXPECT_EQ(state_.timeMode, mode);
        // Of the labels from Elapsed to ToEnd, only the clicked one is bright.
        for (int other = deck::kElapsedLabel; other <= deck::kToEndLabel; ++other)
            EXPECT_EQ(window_.label(other), other == label ? kBright : kDark) << label;
    }
}

TEST_F(TimeDisplay, TitleAndTrackLabelsChooseTheAnnouncement)
{
    loadDisc(12);
    state_.stopped = false;
    state_.currentTrack = 7;
    drive("playing", 7);
    // The Track label sets showTrackNumbers to 1 and at once names the playing track on the board
    // as "TRACK7", padded to twelve cells.
    engine_.applyLabelCommand(deck::kTrackLabel);
    EXPECT_EQ(state_.showTrackNumbers, 1);
    EXPECT_EQ(board_.caption, "TRACK7      ");
    EXPECT_EQ(std::pair(window_.label(deck::kTitleLabel), window_.label(deck::kTrackLabel)), std::pair(kDark, kBright));
    // The name is set before the Title label is pressed, so the board shows it at once.
    record_.trackNames[7] = QStringLiteral("So What");
    engine_.applyLabelCommand(deck::kTitleLabel);
    EXPECT_EQ(board_.caption, "So What     ");

    engine_.stopPlayback();
    // Once stopped, the board names the disc rather than track 1, and here that reads "UNTITLED".
    drive("stopped", 1);
    engine_.applyLabelCommand(deck::kTrackLabel);
    EXPECT_EQ(board_.caption, "UNTITLED    ");
}

TEST_F(TimeDisplay, RemoteShowsTwoDigits)
{
    // Zero-padded to two digits, and a number past the disc's tracks is shown as given.
    const std::pair<int, const char*> cases[] = {{0, "00"}, {5, "05"}, {12, "12"}, {70, "70"}};
    for (const auto& [track, text] : cases) {
        engine_.showRemoteTrack(track);
        EXPECT_EQ(remoteLcd_.caption, text);
    }
}

// Reads the grid's painted colours back as one character for each number so that a whole grid can
// be compared in a single string.
class TrackGrid : public EngineTest {
protected:
    // L lit, d unlit, . black, for grid numbers 1..25.
    std::string grid() const
    {
        std::string s;
        for (int k = 0; k < deck::kGridSize; ++k) {
            const int32_t c = window_.gridNumber(k);
            // A colour that was never painted reads as -1 and shows as '?', so a gap in the
            // repaint shows up in the failing string.
            s += c == kBright ? 'L' : c == kDark ? 'd' : c == 0 ? '.' : '?';
        }
        return s;
    }
};

TEST_F(TrackGrid, ColoursFollowTheMode)
{
    loadDisc(12);

    // In Normal mode, tracks before nextTrack are dark, tracks 4 to 12 are lit, and numbers past
    // the disc are black.
    state_.nextTrack = 4;
    engine_.repaintTrackGrid();
    EXPECT_EQ(grid(), "dddLLLLLLLLL.............");

    state_.playMode = PlayMode::Shuffle;
    // In Shuffle, tracks already played go dark and the rest stay lit.
    for (int t : {2, 3, 5, 8, 12})
        state_.shufflePlayed[t] = 1;
    engine_.repaintTrackGrid();
    EXPECT_EQ(grid(), "LddLdLLdLLLd.............");

    // The scan for lit numbers stops at 30, so 4 stays black.
    state_.playMode = PlayMode::Program;
    setProgram({2, 9, 30, 4});
    // Position 3 points at the 30 entry, so entries 2 and 9 before it are dark and the scan lights
    // nothing.
    state_.programPos = 3;
    engine_.repaintTrackGrid();
    EXPECT_EQ(grid(), ".d......d................");
    // From position 1 every program entry is lit, while tracks outside the program stay black.
    state_.programPos = 1;
    setProgram({2, 9, 4});
    engine_.repaintTrackGrid();
    EXPECT_EQ(grid(), ".L.L....L................");
}

TEST_F(TrackGrid, ClickingANumberPlaysItsTrack)
{
    loadDisc(12);
    // The click index is zero-based, so 19 means track 20, which is past this twelve-track disc.
    EXPECT_TRUE(sentBy([&] { engine_.trackNumberClicked(19); }).empty()) << "track 20 is not on the disc";
    // Index 4 is track 5: the drive is stopped and queried before play starts from 5, and tracks 1
    // to 4 then go dark on the grid.
    EXPECT_EQ(sentBy([&] { engine_.trackNumberClicked(4); }),
              (Strings{"stop cd_1", "status cd_1 current track", "status cd_1 mode", "play cd_1 from 5"}));
    EXPECT_EQ(state_.currentTrack, 5);
    EXPECT_EQ(remoteLcd_.caption, "05");
    EXPECT_EQ(grid(), "ddddLLLLLLLL.............");

    remoteLcd_.caption = "xx";
    drive("paused", 5); // keeps the pass from starting the chosen track
    // Menu items are zero-based too, so item 8 picks track 9, and item 12 would be track 13, which
    // is off the disc.
    engine_.trackMenuItemClicked(8);
    EXPECT_EQ(state_.currentTrack, 9);
    EXPECT_EQ(remoteLcd_.caption, "xx") << "the menu leaves the remote alone";
    EXPECT_TRUE(sentBy([&] { engine_.trackMenuItemClicked(12); }).empty());
}

TEST_F(TrackGrid, TrackMenuListsEveryTrack)
{
    loadDisc(2);
    engine_.rebuildTrackMenu();
    EXPECT_EQ(window_.trackMenu,
              (QStringList{"01. " + record_.trackNames[1].text(), "02. " + record_.trackNames[2].text()}));
    // With no tracks, a menu that held track entries becomes one empty item.
    state_.trackCount = 0;
    engine_.rebuildTrackMenu();
    EXPECT_EQ(window_.trackMenu, QStringList{""});
    // A menu that already reads "No Disc" is left as it is when there are no tracks.
    window_.trackMenu = QStringList{"No Disc"};
    engine_.rebuildTrackMenu();
    EXPECT_EQ(window_.trackMenu, QStringList{"No Disc"});
}

using DisplayAreas = EngineTest;

TEST_F(DisplayAreas, ColourDialogsSaveWhatWasChosen)
{
    // A chosen colour of 0 leaves both displays at -1 (never painted) and saves nothing.
    window_.chosenColour = 0; // black, or cancelled
    engine_.messageBoardDoubleClick();
    engine_.timeDisplayDoubleClick();
    EXPECT_EQ(board_.foreColor, -1);
    EXPECT_EQ(timeLcd_.foreColor, -1);
    EXPECT_EQ(settings_.value("LCD"), "absent");
    EXPECT_EQ(settings_.value("ELCD"), "absent");

    window_.chosenColour = 255;
    engine_.messageBoardDoubleClick();
    EXPECT_EQ(board_.foreColor, 255);
    // The saved value is the decimal colour with a leading blank.
    EXPECT_EQ(settings_.value("LCD"), " 255");
    // 0x00ff00 is 65280, as saved below.
    window_.chosenColour = 0x00ff00;
    engine_.timeDisplayDoubleClick();
    // The time display's colour also goes to the remote display, and both captions are reset to
    // zero.
    EXPECT_EQ(std::pair(timeLcd_.foreColor, remoteLcd_.foreColor), std::pair(0x00ff00, 0x00ff00));
    EXPECT_EQ(std::pair(timeLcd_.caption, remoteLcd_.caption), std::pair(QString("00:00"), QString("00")));
    EXPECT_EQ(settings_.value("ELCD"), " 65280");
}

TEST_F(DisplayAreas, ArtistLineSwitchesToTheTitle)
{
    record_.artist = QStringLiteral("Miles Davis");
    engine_.artistLineClicked();
    EXPECT_EQ(window_.artistLine, "Title:  " + record_.title.text());
    engine_.artistLineClicked();
    EXPECT_EQ(window_.artistLine, "Artist:  " + record_.artist.text());
    // "Artist:  " is nine characters, and the artist field follows padded to 100.
    EXPECT_EQ(window_.artistLine.size(), 9 + 100);
}

TEST_F(DisplayAreas, RightClickTogglesScrollingAndShowsAgain)
{
    loadDisc(12);
    record_.title = QStringLiteral("Kind of Blue: Legacy");
    // The 20-character title is too long for twelve cells, so with scrolling on it is shown with "
    // - " appended and the Scroll effect.
    engine_.messageBoardRightClick();
    EXPECT_TRUE(state_.scrollLongTitles);
    EXPECT_EQ(board_.caption, "Kind of Blue: Legacy - ");
    EXPECT_EQ(board_.effect, deck::BoardEffect::Scroll);
    engine_.messageBoardRightClick();
    // Turning scrolling off cuts the title to ten characters plus "..".
    EXPECT_EQ(board_.caption, "Kind of Bl..");
}

} // namespace
