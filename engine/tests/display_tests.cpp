#include "engine/tests/engine_fixture.h"

#include "testsupport/table_row.h"

namespace {

using TimeDisplay = EngineTest;

TEST_F(TimeDisplay, StoppedShowsZeroAndTheFirstTrackInTheCaption)
{
    loadDisc(12);
    record.TrackNames[1] = QStringLiteral("  Intro");
    EXPECT_EQ(sentBy([&] { engine.DisplayTick(); }), (Strings{"status cd_1 mode", "status cd_1 current track"}));
    EXPECT_EQ(timeLcd.caption, "0");
    EXPECT_EQ(window.caption, "Quillon [Intro 0]");
    EXPECT_EQ(state.LastTimeText, "0");

    timeLcd.captions.clear();
    engine.DisplayTick();
    EXPECT_TRUE(timeLcd.captions.isEmpty()) << "unchanged text is not redrawn";
}

TEST_F(TimeDisplay, CaptionWhilePlaying)
{
    loadDisc(12);
    state.Stopped = false;
    record.TrackNames[3] = QStringLiteral("Blue in Green");
    drive("playing", 3, "03:01:05:20");
    engine.DisplayTick();
    EXPECT_EQ(timeLcd.caption, "01:05");
    EXPECT_EQ(window.caption, "Quillon [Blue in Green 01:05]");

    window.minimised = true;
    drive("playing", 3, "03:01:06:20");
    engine.DisplayTick();
    EXPECT_EQ(window.caption, "Blue in Green 01:06");

    device.failAlways("status cd_1 current track");
    drive("playing", 3, "03:01:07:20");
    device.failAlways("status cd_1 current track");
    engine.DisplayTick();
    EXPECT_EQ(window.caption, "Quillon");
}

// The sound output going away while a disc plays, and coming back, are each
// said once on the board.
TEST_F(TimeDisplay, LostAndReturnedSoundAreToldOnceOnTheBoard)
{
    loadDisc(12);
    state.Stopped = false;
    drive("playing", 3, "03:01:05:20");
    engine.DisplayTick();
    board.captions.clear();

    device.lostSound = true;
    engine.DisplayTick();
    engine.DisplayTick();
    device.lostSound = false;
    engine.DisplayTick();
    engine.DisplayTick();
    EXPECT_EQ(board.captions, (QStringList{"SOUND LOST  ", "SOUND BACK  "}));
}

TEST_F(TimeDisplay, ToEndCountsTheRestOfTheDisc)
{
    loadDisc(10);
    state.Stopped = false;
    for (int t = 1; t <= 10; ++t)
        device.answer("status cd_1 length track " + std::to_string(t), "03:00:00");
    drive("playing", 4, "04:01:00:00");
    engine.ApplyLabelCommand(deck::kToEndLabel);
    EXPECT_EQ(state.TimeMode, TimeMode::DiscRemaining);
    EXPECT_EQ(window.label(deck::kToEndLabel), kBright);
    EXPECT_EQ(window.label(deck::kElapsedLabel), kDark);
    engine.DisplayTick();
    EXPECT_EQ(timeLcd.caption, "20:00");
}

// In the program modes the time counts the entries before the one now
// playing, whether it started a run or the drive moved on to it inside one.
TEST_F(TimeDisplay, ProgramTimesFollowTheEntryNowPlaying)
{
    struct Step {
        int track;         // the drive plays it at 1:00
        bool driveMovedOn; // inside the running run, or a new run started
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
    for (const Case& c : cases) {
        SCOPED_TRACE(TableRow(cases, c));
        loadDisc(10);
        for (int t = 1; t <= 10; ++t)
            device.answer("status cd_1 length track " + std::to_string(t), "03:00:00");
        setProgram(c.program);
        state.PlayMode = c.mode;
        bool pressed = false;
        for (const Step& step : c.steps) {
            if (!step.driveMovedOn) {
                drive("stopped", step.track);
                // Starts the run at this track: the first through Play's own pass.
                pressed ? engine.PlaybackTick() : engine.Play();
                pressed = true;
            }
            drive("playing", step.track, (step.track < 10 ? "0" : "") + std::to_string(step.track) + ":01:00:00");
            engine.PlaybackTick();
            ASSERT_EQ(state.CurrentTrack, step.track);
            engine.ApplyLabelCommand(deck::kFromStartLabel);
            engine.DisplayTick();
            EXPECT_EQ(timeLcd.caption, step.fromStart) << "track " << step.track;
            engine.ApplyLabelCommand(deck::kToEndLabel);
            engine.DisplayTick();
            EXPECT_EQ(timeLcd.caption, step.toEnd) << "track " << step.track;
        }
        engine.StopPlayback();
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
        EXPECT_TRUE(sentBy([&] { engine.ApplyLabelCommand(label); }).empty());
        EXPECT_EQ(state.TimeMode, mode);
        for (int other = deck::kElapsedLabel; other <= deck::kToEndLabel; ++other)
            EXPECT_EQ(window.label(other), other == label ? kBright : kDark) << label;
    }
}

TEST_F(TimeDisplay, TitleAndTrackLabelsChooseTheAnnouncement)
{
    loadDisc(12);
    state.Stopped = false;
    state.CurrentTrack = 7;
    drive("playing", 7);
    engine.ApplyLabelCommand(deck::kTrackLabel);
    EXPECT_EQ(state.ShowTrackNumbers, 1);
    EXPECT_EQ(board.caption, "TRACK7      ");
    EXPECT_EQ(std::pair(window.label(deck::kTitleLabel), window.label(deck::kTrackLabel)), std::pair(kDark, kBright));
    record.TrackNames[7] = QStringLiteral("So What");
    engine.ApplyLabelCommand(deck::kTitleLabel);
    EXPECT_EQ(board.caption, "So What     ");

    engine.StopPlayback();
    drive("stopped", 1);
    engine.ApplyLabelCommand(deck::kTrackLabel);
    EXPECT_EQ(board.caption, "UNTITLED    ");
}

TEST_F(TimeDisplay, RemoteShowsTwoDigits)
{
    const std::pair<int, const char*> cases[] = {{0, "00"}, {5, "05"}, {12, "12"}, {70, "70"}};
    for (const auto& [track, text] : cases) {
        engine.ShowRemoteTrack(track);
        EXPECT_EQ(remoteLcd.caption, text);
    }
}

class TrackGrid : public EngineTest {
protected:
    // L lit, d unlit, . black, for grid numbers 1..25.
    std::string grid() const
    {
        std::string s;
        for (int k = 0; k < deck::kGridSize; ++k) {
            const int32_t c = window.gridNumber(k);
            s += c == kBright ? 'L' : c == kDark ? 'd' : c == 0 ? '.' : '?';
        }
        return s;
    }
};

TEST_F(TrackGrid, ColoursFollowTheMode)
{
    loadDisc(12);

    state.NextTrack = 4;
    engine.RepaintTrackGrid();
    EXPECT_EQ(grid(), "dddLLLLLLLLL.............");

    state.PlayMode = PlayMode::Shuffle;
    for (int t : {2, 3, 5, 8, 12})
        state.ShufflePlayed[t] = 1;
    engine.RepaintTrackGrid();
    EXPECT_EQ(grid(), "LddLdLLdLLLd.............");

    // The scan for lit numbers stops at 30, so 4 stays black.
    state.PlayMode = PlayMode::Program;
    setProgram({2, 9, 30, 4});
    state.ProgramPos = 3;
    engine.RepaintTrackGrid();
    EXPECT_EQ(grid(), ".d......d................");
    state.ProgramPos = 1;
    setProgram({2, 9, 4});
    engine.RepaintTrackGrid();
    EXPECT_EQ(grid(), ".L.L....L................");
}

TEST_F(TrackGrid, ClickingANumberPlaysItsTrack)
{
    loadDisc(12);
    EXPECT_TRUE(sentBy([&] { engine.TrackNumberClicked(19); }).empty()) << "track 20 is not on the disc";
    EXPECT_EQ(sentBy([&] { engine.TrackNumberClicked(4); }),
              (Strings{"stop cd_1", "status cd_1 current track", "status cd_1 mode", "play cd_1 from 5"}));
    EXPECT_EQ(state.CurrentTrack, 5);
    EXPECT_EQ(remoteLcd.caption, "05");
    EXPECT_EQ(grid(), "ddddLLLLLLLL.............");

    remoteLcd.caption = "xx";
    drive("paused", 5); // keeps the pass from starting the chosen track
    engine.TrackMenuItemClicked(8);
    EXPECT_EQ(state.CurrentTrack, 9);
    EXPECT_EQ(remoteLcd.caption, "xx") << "the menu leaves the remote alone";
    EXPECT_TRUE(sentBy([&] { engine.TrackMenuItemClicked(12); }).empty());
}

TEST_F(TrackGrid, TrackMenuListsEveryTrack)
{
    loadDisc(2);
    engine.RebuildTrackMenu();
    EXPECT_EQ(window.trackMenu,
              (QStringList{"01. " + record.TrackNames[1].text(), "02. " + record.TrackNames[2].text()}));
    state.TrackCount = 0;
    engine.RebuildTrackMenu();
    EXPECT_EQ(window.trackMenu, QStringList{""});
    window.trackMenu = QStringList{"No Disc"};
    engine.RebuildTrackMenu();
    EXPECT_EQ(window.trackMenu, QStringList{"No Disc"});
}

using DisplayAreas = EngineTest;

TEST_F(DisplayAreas, ColourDialogsSaveWhatWasChosen)
{
    window.chosenColour = 0; // black, or cancelled
    engine.MessageBoardDoubleClick();
    engine.TimeDisplayDoubleClick();
    EXPECT_EQ(board.foreColor, -1);
    EXPECT_EQ(timeLcd.foreColor, -1);
    EXPECT_EQ(settings.value("LCD"), "absent");
    EXPECT_EQ(settings.value("ELCD"), "absent");

    window.chosenColour = 255;
    engine.MessageBoardDoubleClick();
    EXPECT_EQ(board.foreColor, 255);
    EXPECT_EQ(settings.value("LCD"), " 255");
    window.chosenColour = 0x00ff00;
    engine.TimeDisplayDoubleClick();
    EXPECT_EQ(std::pair(timeLcd.foreColor, remoteLcd.foreColor), std::pair(0x00ff00, 0x00ff00));
    EXPECT_EQ(std::pair(timeLcd.caption, remoteLcd.caption), std::pair(QString("00:00"), QString("00")));
    EXPECT_EQ(settings.value("ELCD"), " 65280");
}

TEST_F(DisplayAreas, ArtistLineSwitchesToTheTitle)
{
    record.Artist = QStringLiteral("Miles Davis");
    engine.ArtistLineClicked();
    EXPECT_EQ(window.artistLine, "Title:  " + record.Title.text());
    engine.ArtistLineClicked();
    EXPECT_EQ(window.artistLine, "Artist:  " + record.Artist.text());
    EXPECT_EQ(window.artistLine.size(), 9 + 100);
}

TEST_F(DisplayAreas, RightClickTogglesScrollingAndShowsAgain)
{
    loadDisc(12);
    record.Title = QStringLiteral("Kind of Blue: Legacy");
    engine.MessageBoardRightClick();
    EXPECT_TRUE(state.ScrollLongTitles);
    EXPECT_EQ(board.caption, "Kind of Blue: Legacy - ");
    EXPECT_EQ(board.effect, deck::BoardEffect::Scroll);
    engine.MessageBoardRightClick();
    EXPECT_EQ(board.caption, "Kind of Bl..");
}

} // namespace
