/*
 * Drives PlayerEngine's disc detection and door watch against a fake drive table and a scripted
 * device, and checks what each tick sends, shows and leaves in the player state. Each test starts
 * with a D: drive holding no disc and the engine's timers running. insertDisc gives that drive a
 * serial and an Audio CD label, answers the track count and calls drive("stopped", 1). Tests call
 * the tick methods directly, so the order of ticks is set by each test.
 */
#include "engine/tests/engine_fixture.h"

namespace {

class Detection : public EngineTest {
protected:
    void SetUp() override
    {
        drives_.cdroms["D:\\"] = {};
        engine_.startTimers();
    }
    void insertDisc(int tracks, uint32_t serial = 0x1234abcd)
    {
        drives_.cdroms["D:\\"] = {serial, "Audio CD"};
        device_.answer("status cd_1 number of tracks", std::to_string(tracks));
        drive("stopped", 1);
    }
};

TEST_F(Detection, StartTimersRunsTheDisplayDoorAndDetectionTicks)
{
    EXPECT_EQ(engine_.timers().interval(PlayerTimer::Display), deck::kDisplayTickMs);
    EXPECT_EQ(engine_.timers().interval(PlayerTimer::DoorWatch), deck::kDoorWatchMs);
    EXPECT_EQ(engine_.timers().interval(PlayerTimer::Detection), deck::kPlaybackTickMs);
    EXPECT_EQ(engine_.timers().interval(PlayerTimer::Playback), 0);
}

// The track-count query always fails, so each of the first nine ticks shows the padded LOADING...
// caption. Only the tenth tick gives up: it shows NO DISC, stops detection, darkens every grid
// number and marks the deck NoDisc.
TEST_F(Detection, NineLoadingTicksThenNoDisc)
{
    device_.failAlways("status cd_1 number of tracks");
    for (int tick = 1; tick <= 9; ++tick) {
        engine_.detectionTick();
        EXPECT_EQ(board_.caption, "LOADING...  ") << tick;
        EXPECT_EQ(engine_.timers().interval(PlayerTimer::Detection), deck::kPlaybackTickMs);
    }
    // Nine captions are recorded for nine ticks, so the board is set on every loading tick and not
    // only the first.
    EXPECT_EQ(board_.captions.size(), 9);
    engine_.detectionTick();
    EXPECT_EQ(board_.caption, "NO DISC     ");
    EXPECT_FALSE(engine_.timers().isRunning(PlayerTimer::Detection));
    for (int k = 0; k < deck::kGridSize; ++k)
        EXPECT_EQ(window_.gridNumber(k), kDark) << k;
    EXPECT_EQ(state_.playMode, PlayMode::NoDisc);
}

TEST_F(Detection, ADiscIsLoadedAndTheDeviceLeftOpen)
{
    insertDisc(3);
    // The tick closes any alias left open, then opens the drive, switches to tmsf and reads the
    // track count, in that order.
    EXPECT_EQ(sentBy([&] { engine_.detectionTick(); }),
              (Strings{"close cd_1", "open D: type cdaudio alias cd_1", "set cd_1 time format tmsf",
                       "status cd_1 number of tracks"}));
    // The record takes the volume serial as its key. discKnown stays false here, and the board
    // shows the padded UNTITLED caption.
    EXPECT_EQ(record_.key, 0x1234abcd);
    EXPECT_EQ(record_.programList[3], 3);
    EXPECT_FALSE(state_.discKnown);
    EXPECT_EQ(state_.driveLetter, "D");
    EXPECT_EQ(state_.discSerial, 0x1234abcd);
    EXPECT_EQ(state_.trackCount, 3);
    EXPECT_EQ(state_.playMode, PlayMode::Normal);
    EXPECT_EQ(board_.caption, "UNTITLED    ");
    EXPECT_EQ(window_.artistLine, "Artist:  " + record_.artist.text());
    EXPECT_EQ(window_.colour(Painted::DriveIndicator, 1), kBright);
    EXPECT_EQ(window_.remoteUpdates, 1);
    EXPECT_FALSE(engine_.timers().isRunning(PlayerTimer::Detection));
    EXPECT_EQ(engine_.timers().interval(PlayerTimer::DoorWatch), deck::kDoorWatchMs);
    ASSERT_EQ(window_.trackMenu.size(), 3);
    // Menu item 0 is track 1, and track numbers are written with two digits.
    EXPECT_EQ(window_.trackMenu[0], "01. " + record_.trackNames[1].text());
    EXPECT_EQ(window_.trackMenu[2], "03. " + record_.trackNames[3].text());
    EXPECT_FALSE(tickRunning()) << "no /play on the command line";
}

TEST_F(Detection, ThePlaySwitchStartsTheDisc)
{
    struct Case {
        const char* commandLine;
        std::string play;
    };
    // The number in a .cda file name picks the start track, whatever the case of the name or the
    // drive letter in the path. The bare switch starts track 1.
    const Case cases[] = {
        {"/play", "play cd_1 from 1"},
        {"/play D:\\Track05.cda", "play cd_1 from 5"},
        {"/play E:\\TRACK11.CDA", "play cd_1 from 11"},
    };
    for (const Case& c : cases) {
        insertDisc(12);
        engine_.setCommandLine(c.commandLine);
        // Each case sets the deck stopped and re-arms the detection timer, because the previous
        // case's successful detection stopped it.
        state_.stopped = true;
        engine_.timers().setInterval(PlayerTimer::Detection, deck::kPlaybackTickMs);
        EXPECT_EQ(playsBy([&] { engine_.detectionTick(); }), (Strings{c.play})) << c.commandLine;
        EXPECT_EQ(engine_.timers().interval(PlayerTimer::Playback), deck::kPlaybackTickMs) << c.commandLine;
        engine_.stopPlayback();
    }
}

TEST_F(Detection, WithoutADriveTheWarningNeverPilesUp)
{
    drives_.cdroms.clear();
    int nested = 0;
    // Timer events run while the modal box is open.
    window_.whileBoxOpen = [&] {
        // Up to two nested ticks run while the first box is still open, and none of them opens a
        // second box.
        if (++nested < 3)
            engine_.detectionTick();
    };
    engine_.detectionTick();
    ASSERT_EQ(window_.boxes.size(), 1u);
    EXPECT_EQ(window_.boxes[0].first, "No CD-Rom Drive is detected");
    EXPECT_EQ(window_.boxes[0].second, MessageIcon::Exclamation);
    EXPECT_EQ(engine_.timers().interval(PlayerTimer::Detection), deck::kPlaybackTickMs) << "detection goes on";

    window_.whileBoxOpen = nullptr;
    engine_.detectionTick();
    EXPECT_EQ(window_.boxes.size(), 2u) << "the next tick warns again";
}

// The database tells the user what went wrong with data.cd; the disc is
// then taken as a new one and still plays.
TEST_F(Detection, AnUnreadableDiscStoreStillPlaysTheDisc)
{
    // The complaint about a data directory that cannot be read goes to the notice callback, not to
    // a message box.
    DiscDatabase unreadable(dataDir_.path() + "/missing/dir/",
                            [&](UserNoticeIcon, const QString& text) { notices_.push_back(text); });
    // This second engine shares the fixture's state, views and settings, so only the database
    // differs.
    PlayerEngine player(state_, record_, unreadable, media_, PlayerViews{window_, timeLcd_, remoteLcd_, board_},
                        settings_);
    player.setCommandLine("/play");
    insertDisc(3);
    EXPECT_EQ(playsBy([&] { player.detectionTick(); }), (Strings{"play cd_1 from 1"}));
    EXPECT_FALSE(notices_.empty());
    EXPECT_TRUE(window_.boxes.empty());
    EXPECT_FALSE(window_.ended);
    EXPECT_EQ(record_.title.trimmed(), "UNTITLED");
    EXPECT_EQ(state_.playMode, PlayMode::Normal);
}

TEST_F(Detection, ADriveNumberBeyondTheDrivesFoundOpensNothing)
{
    // With only one drive found, drive 3 gives an empty letter. The open command names ":" and no
    // serial is read, so LOADING... stays on the board.
    state_.selectedDrive = 3;
    insertDisc(3);
    const Strings sent = sentBy([&] { engine_.detectionTick(); });
    EXPECT_EQ(sent[1], "open : type cdaudio alias cd_1");
    EXPECT_EQ(state_.discSerial, 0);
    EXPECT_EQ(board_.caption, "LOADING...  ");
    EXPECT_EQ(window_.colour(Painted::DriveIndicator, 3), kBright);
}

TEST_F(Detection, DoorWatchStopsPlayAndRestartsDetection)
{
    insertDisc(3);
    engine_.detectionTick();
    engine_.play();

    // "open" with track -1 stands for the door being open; the watch tick then sends only the mode
    // query.
    drive("open", -1);
    EXPECT_EQ(sentBy([&] { engine_.doorWatchTick(); }), (Strings{"status cd_1 mode"}));
    EXPECT_EQ(state_.playMode, PlayMode::NoDisc);
    EXPECT_FALSE(tickRunning());
    EXPECT_FALSE(engine_.timers().isRunning(PlayerTimer::Detection));

    // Once the door is closed, the watch shows LOADING... and restarts detection a single time. A
    // further tick with the door still closed leaves the board untouched.
    drive("stopped", 1);
    engine_.doorWatchTick();
    EXPECT_EQ(board_.caption, "LOADING...  ");
    EXPECT_EQ(engine_.timers().interval(PlayerTimer::Detection), deck::kPlaybackTickMs);
    board_.captions.clear();
    engine_.doorWatchTick();
    EXPECT_TRUE(board_.captions.isEmpty()) << "only once per opening";
}

TEST_F(Detection, ChoosingADriveRestartsDetectionThere)
{
    drives_.cdroms["E:\\"] = {};
    insertDisc(3);
    engine_.detectionTick();
    EXPECT_EQ(state_.driveCount, 2);
    EXPECT_EQ(window_.colour(Painted::DriveIndicator, 2), kBright);

    // Drive 3 is past the two drives found, so choosing it sends nothing. Choosing drive 2 stops
    // and closes the alias, zeroes both time readouts and leaves the open to the next detection
    // tick.
    EXPECT_TRUE(sentBy([&] { engine_.chooseDrive(3); }).empty());
    EXPECT_EQ(sentBy([&] { engine_.chooseDrive(2); }), (Strings{"stop cd_1", "close cd_1"}));
    EXPECT_EQ(state_.selectedDrive, 2);
    EXPECT_EQ(timeLcd_.caption, "00:00");
    EXPECT_EQ(remoteLcd_.caption, "00");
    EXPECT_EQ(engine_.timers().interval(PlayerTimer::Detection), deck::kPlaybackTickMs);
    EXPECT_EQ(engine_.timers().interval(PlayerTimer::DoorWatch), deck::kDoorWatchMs);
    const Strings sent = sentBy([&] { engine_.detectionTick(); });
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
             engine_.doorWatchTick();
             drive("stopped", 1);
             engine_.doorWatchTick();
         }},
        {"another drive chosen", [&] { engine_.chooseDrive(2); }},
        {"ejected and closed",
         [&] {
             // The eject case starts from a deck paused on track 2. The first ejectOrClose opens
             // the door, the watch sees it open, and the second ejectOrClose closes it.
             drive("paused", 2);
             engine_.ejectOrClose();
             drive("open", -1);
             engine_.doorWatchTick();
             engine_.ejectOrClose();
         }},
    };
    for (const Case& c : cases) {
        // E: gets a disc as well, so choosing drive 2 finds one, while drive 1 stays the
        // five-track disc in D:.
        drives_.cdroms["E:\\"] = {0x0e0e0e0e, "Audio CD"};
        insertDisc(5);
        state_.selectedDrive = 1;
        engine_.detectionTick();
        ASSERT_EQ(state_.playMode, PlayMode::Normal) << c.what;

        // Shuffle picks track 2 and is paused there, inside a program run
        // left from before.
        engine_.setRandomSource([] { return 0.3; });
        engine_.applyLabelCommand(deck::kShuffleLabel);
        engine_.play();
        drive("playing", 2);
        engine_.pauseResume();
        state_.runLength = 3;
        ASSERT_TRUE(state_.paused && state_.shufflePlayed[2] == 1) << c.what;

        c.leave();
        EXPECT_TRUE(state_.stopped && state_.freshStart && !state_.paused) << c.what;
        EXPECT_EQ(window_.label(deck::kPauseLabel), kDark) << c.what;
        EXPECT_EQ(state_.runLength, 0) << c.what;
        EXPECT_EQ(std::count(state_.shufflePlayed.begin(), state_.shufflePlayed.end(), 0), 71) << c.what;
        EXPECT_EQ(std::tuple(state_.currentTrack, state_.nextTrack, state_.programPos), std::tuple(1, 1, 1)) << c.what;

        // The disc comes back stopped on track 1, and Play must start there rather than at
        // shuffle's track 2.
        drive("stopped", 1);
        engine_.detectionTick();
        ASSERT_EQ(state_.playMode, PlayMode::Normal) << c.what;
        EXPECT_EQ(playsBy([&] { engine_.play(); }), (Strings{"play cd_1 from 1"})) << c.what;
        EXPECT_EQ(board_.caption, "TRACK1      ") << c.what;
        engine_.stopPlayback();
    }
}

} // namespace
