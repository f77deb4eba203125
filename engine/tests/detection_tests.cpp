#include "engine/tests/engine_fixture.h"

namespace {

class Detection : public EngineTest {
protected:
    void SetUp() override
    {
        drives.cdroms["D:\\"] = {};
        engine.StartTimers();
    }
    void insertDisc(int tracks, uint32_t serial = 0x1234abcd)
    {
        drives.cdroms["D:\\"] = {serial, "Audio CD"};
        device.answer("status cd_1 number of tracks", std::to_string(tracks));
        drive("stopped", 1);
    }
};

TEST_F(Detection, StartTimersRunsTheDisplayDoorAndDetectionTicks)
{
    EXPECT_EQ(engine.Timers().Interval(PlayerTimer::Display), deck::kDisplayTickMs);
    EXPECT_EQ(engine.Timers().Interval(PlayerTimer::DoorWatch), deck::kDoorWatchMs);
    EXPECT_EQ(engine.Timers().Interval(PlayerTimer::Detection), deck::kPlaybackTickMs);
    EXPECT_EQ(engine.Timers().Interval(PlayerTimer::Playback), 0);
}

TEST_F(Detection, NineLoadingTicksThenNoDisc)
{
    device.failAlways("status cd_1 number of tracks");
    for (int tick = 1; tick <= 9; ++tick) {
        engine.DetectionTick();
        EXPECT_EQ(board.caption, "LOADING...  ") << tick;
        EXPECT_EQ(engine.Timers().Interval(PlayerTimer::Detection), deck::kPlaybackTickMs);
    }
    EXPECT_EQ(board.captions.size(), 9);
    engine.DetectionTick();
    EXPECT_EQ(board.caption, "NO DISC     ");
    EXPECT_FALSE(engine.Timers().IsRunning(PlayerTimer::Detection));
    for (int k = 0; k < deck::kGridSize; ++k)
        EXPECT_EQ(window.gridNumber(k), kDark) << k;
    EXPECT_EQ(state.PlayMode, PlayMode::NoDisc);
}

TEST_F(Detection, ADiscIsLoadedAndTheDeviceLeftOpen)
{
    insertDisc(3);
    EXPECT_EQ(sentBy([&] { engine.DetectionTick(); }),
              (Strings{"close cd_1", "open D: type cdaudio alias cd_1", "set cd_1 time format tmsf",
                       "status cd_1 number of tracks"}));
    EXPECT_EQ(record.Key, 0x1234abcd);
    EXPECT_EQ(record.ProgramList[3], 3);
    EXPECT_FALSE(state.DiscKnown);
    EXPECT_EQ(state.DriveLetter, "D");
    EXPECT_EQ(state.DiscSerial, 0x1234abcd);
    EXPECT_EQ(state.TrackCount, 3);
    EXPECT_EQ(state.PlayMode, PlayMode::Normal);
    EXPECT_EQ(board.caption, "UNTITLED    ");
    EXPECT_EQ(window.artistLine, "Artist:  " + record.Artist.text());
    EXPECT_EQ(window.colour(Painted::DriveIndicator, 1), kBright);
    EXPECT_EQ(window.remoteUpdates, 1);
    EXPECT_FALSE(engine.Timers().IsRunning(PlayerTimer::Detection));
    EXPECT_EQ(engine.Timers().Interval(PlayerTimer::DoorWatch), deck::kDoorWatchMs);
    ASSERT_EQ(window.trackMenu.size(), 3);
    EXPECT_EQ(window.trackMenu[0], "01. " + record.TrackNames[1].text());
    EXPECT_EQ(window.trackMenu[2], "03. " + record.TrackNames[3].text());
    EXPECT_FALSE(tickRunning()) << "no /play on the command line";
}

TEST_F(Detection, ThePlaySwitchStartsTheDisc)
{
    struct Case {
        const char* commandLine;
        std::string play;
    };
    const Case cases[] = {
        {"/play", "play cd_1 from 1"},
        {"/play D:\\Track05.cda", "play cd_1 from 5"},
        {"/play E:\\TRACK11.CDA", "play cd_1 from 11"},
    };
    for (const Case& c : cases) {
        insertDisc(12);
        engine.SetCommandLine(c.commandLine);
        state.Stopped = true;
        engine.Timers().SetInterval(PlayerTimer::Detection, deck::kPlaybackTickMs);
        EXPECT_EQ(playsBy([&] { engine.DetectionTick(); }), (Strings{c.play})) << c.commandLine;
        EXPECT_EQ(engine.Timers().Interval(PlayerTimer::Playback), deck::kPlaybackTickMs) << c.commandLine;
        engine.StopPlayback();
    }
}

TEST_F(Detection, WithoutADriveTheWarningNeverPilesUp)
{
    drives.cdroms.clear();
    int nested = 0;
    // Timer events run while the modal box is open.
    window.whileBoxOpen = [&] {
        if (++nested < 3)
            engine.DetectionTick();
    };
    engine.DetectionTick();
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].first, "No CD-Rom Drive is detected");
    EXPECT_EQ(window.boxes[0].second, MessageIcon::Exclamation);
    EXPECT_EQ(engine.Timers().Interval(PlayerTimer::Detection), deck::kPlaybackTickMs) << "detection goes on";

    window.whileBoxOpen = nullptr;
    engine.DetectionTick();
    EXPECT_EQ(window.boxes.size(), 2u) << "the next tick warns again";
}

// The database tells the user what went wrong with data.cd; the disc is
// then taken as a new one and still plays.
TEST_F(Detection, AnUnreadableDiscStoreStillPlaysTheDisc)
{
    DiscDatabase unreadable(dataDir.path() + "/missing/dir/",
                            [&](UserNoticeIcon, const QString& text) { notices.push_back(text); });
    PlayerEngine player(state, record, unreadable, media, PlayerViews{window, timeLcd, remoteLcd, board}, settings);
    player.SetCommandLine("/play");
    insertDisc(3);
    EXPECT_EQ(playsBy([&] { player.DetectionTick(); }), (Strings{"play cd_1 from 1"}));
    EXPECT_FALSE(notices.empty());
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_FALSE(window.ended);
    EXPECT_EQ(record.Title.trimmed(), "UNTITLED");
    EXPECT_EQ(state.PlayMode, PlayMode::Normal);
}

TEST_F(Detection, ADriveNumberBeyondTheDrivesFoundOpensNothing)
{
    state.SelectedDrive = 3;
    insertDisc(3);
    const Strings sent = sentBy([&] { engine.DetectionTick(); });
    EXPECT_EQ(sent[1], "open : type cdaudio alias cd_1");
    EXPECT_EQ(state.DiscSerial, 0);
    EXPECT_EQ(board.caption, "LOADING...  ");
    EXPECT_EQ(window.colour(Painted::DriveIndicator, 3), kBright);
}

TEST_F(Detection, DoorWatchStopsPlayAndRestartsDetection)
{
    insertDisc(3);
    engine.DetectionTick();
    engine.Play();

    drive("open", -1);
    EXPECT_EQ(sentBy([&] { engine.DoorWatchTick(); }), (Strings{"status cd_1 mode"}));
    EXPECT_EQ(state.PlayMode, PlayMode::NoDisc);
    EXPECT_FALSE(tickRunning());
    EXPECT_FALSE(engine.Timers().IsRunning(PlayerTimer::Detection));

    drive("stopped", 1);
    engine.DoorWatchTick();
    EXPECT_EQ(board.caption, "LOADING...  ");
    EXPECT_EQ(engine.Timers().Interval(PlayerTimer::Detection), deck::kPlaybackTickMs);
    board.captions.clear();
    engine.DoorWatchTick();
    EXPECT_TRUE(board.captions.isEmpty()) << "only once per opening";
}

TEST_F(Detection, ChoosingADriveRestartsDetectionThere)
{
    drives.cdroms["E:\\"] = {};
    insertDisc(3);
    engine.DetectionTick();
    EXPECT_EQ(state.DriveCount, 2);
    EXPECT_EQ(window.colour(Painted::DriveIndicator, 2), kBright);

    EXPECT_TRUE(sentBy([&] { engine.ChooseDrive(3); }).empty());
    EXPECT_EQ(sentBy([&] { engine.ChooseDrive(2); }), (Strings{"stop cd_1", "close cd_1"}));
    EXPECT_EQ(state.SelectedDrive, 2);
    EXPECT_EQ(timeLcd.caption, "00:00");
    EXPECT_EQ(remoteLcd.caption, "00");
    EXPECT_EQ(engine.Timers().Interval(PlayerTimer::Detection), deck::kPlaybackTickMs);
    EXPECT_EQ(engine.Timers().Interval(PlayerTimer::DoorWatch), deck::kDoorWatchMs);
    const Strings sent = sentBy([&] { engine.DetectionTick(); });
    EXPECT_EQ(sent[1], "open E: type cdaudio alias cd_1");
}

// Whatever takes the disc away leaves nothing of its playback behind: after
// the next detection, Play starts track 1 of the disc found.
TEST_F(Detection, LeavingADiscLetsTheNextOneStartAtTrackOne)
{
    struct Case {
        const char* what;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"door opened by hand",
         [&] {
             drive("open", -1);
             engine.DoorWatchTick();
             drive("stopped", 1);
             engine.DoorWatchTick();
         }},
        {"another drive chosen", [&] { engine.ChooseDrive(2); }},
        {"ejected and closed",
         [&] {
             drive("paused", 2);
             engine.EjectOrClose();
             drive("open", -1);
             engine.DoorWatchTick();
             engine.EjectOrClose();
         }},
    };
    for (const Case& c : cases) {
        drives.cdroms["E:\\"] = {0x0e0e0e0e, "Audio CD"};
        insertDisc(5);
        state.SelectedDrive = 1;
        engine.DetectionTick();
        ASSERT_EQ(state.PlayMode, PlayMode::Normal) << c.what;

        // Shuffle picks track 2 and is paused there, inside a program run
        // left from before.
        engine.SetRandomSource([] { return 0.3; });
        engine.ApplyLabelCommand(deck::kShuffleLabel);
        engine.Play();
        drive("playing", 2);
        engine.PauseResume();
        state.RunLength = 3;
        ASSERT_TRUE(state.Paused && state.ShufflePlayed[2] == 1) << c.what;

        c.leave();
        EXPECT_TRUE(state.Stopped && state.FreshStart && !state.Paused) << c.what;
        EXPECT_EQ(window.label(deck::kPauseLabel), kDark) << c.what;
        EXPECT_EQ(state.RunLength, 0) << c.what;
        EXPECT_EQ(std::count(state.ShufflePlayed.begin(), state.ShufflePlayed.end(), 0), 71) << c.what;
        EXPECT_EQ(std::tuple(state.CurrentTrack, state.NextTrack, state.ProgramPos), std::tuple(1, 1, 1)) << c.what;

        drive("stopped", 1);
        engine.DetectionTick();
        ASSERT_EQ(state.PlayMode, PlayMode::Normal) << c.what;
        EXPECT_EQ(playsBy([&] { engine.Play(); }), (Strings{"play cd_1 from 1"})) << c.what;
        EXPECT_EQ(board.caption, "TRACK1      ") << c.what;
        engine.StopPlayback();
    }
}

} // namespace
