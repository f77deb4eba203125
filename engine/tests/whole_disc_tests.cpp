// A generated disc image played through in every mode by the real device
// layer, on the virtual clock: each pass lets one playback tick of audio play and then
// runs the playback and display ticks, as the window's timers would.
#include "engine/tests/engine_fixture.h"
#include "platform/cdaudio/testing/test_cd_device.h"
#include "testsupport/table_row.h"

#include <QFile>

#include <memory>
#include <set>

namespace {

// Keeps every command string on its way to the real device.
class RecordingDevice : public CommandDevice {
public:
    explicit RecordingDevice(CommandDevice& inner) : inner_(inner) {}
    int sendString(std::string_view command, std::string& reply) override
    {
        sent.emplace_back(command);
        return inner_.sendString(command, reply);
    }
    int trackPositionMs(std::string_view alias, int track, long& ms) override
    {
        return inner_.trackPositionMs(alias, track, ms);
    }
    Strings sent;

private:
    CommandDevice& inner_;
};

// Tracks of 3, 2, 4 and 2 seconds.
const QString kImage = QStringLiteral(ENGINE_TEST_IMAGE);
constexpr int kTracks = 4;
constexpr int kTickMs = deck::kPlaybackTickMs;

// The player over the real device layer and the disc it is handed.
class PlayerOnDisc : public ::testing::Test {
protected:
    explicit PlayerOnDisc(std::unique_ptr<TestCdDevice> disc) : disc_(std::move(disc)) {}

private:
    std::unique_ptr<TestCdDevice> disc_;

protected:
    TestCdDevice& cd = *disc_;
    RecordingDevice device{cd.device()};
    PlayerState state;
    DeviceCommands media{device, state, cd.drives()};
    QTemporaryDir dataDir;
    DiscDatabase database{dataDir.path() + QLatin1Char('/'), [](UserNoticeIcon, const QString&) {}};
    DiscRecord record;
    RecordingWindow window;
    RecordingSegments timeLcd;
    RecordingSegments remoteLcd;
    RecordingBoard board;
    RecordingSettings settings;
    PlayerEngine engine{state, record, database, media, PlayerViews{window, timeLcd, remoteLcd, board}, settings};

    // Play commands and the tracks the board named, in order.
    Strings plays;
    QStringList named;

    void SetUp() override
    {
        ASSERT_TRUE(cd.ok()) << cd.error().toStdString();
        engine.SetRandomSource([n = 0]() mutable { return std::vector{0.6, 0.1, 0.9, 0.3, 0.4}[n++ % 5]; });
        engine.DetectionTick();
        ASSERT_EQ(state.PlayMode, PlayMode::Normal);
    }

    void choose(PlayMode mode)
    {
        const int label = mode == PlayMode::Repeat      ? deck::kRepeatLabel
                          : mode == PlayMode::RepeatOne ? deck::kOneLabel
                          : mode == PlayMode::Shuffle   ? deck::kShuffleLabel
                                                        : deck::kProgramLabel;
        if (mode == PlayMode::RepeatProgram)
            engine.ApplyLabelCommand(deck::kRepeatLabel);
        if (mode != PlayMode::Normal)
            engine.ApplyLabelCommand(label);
        ASSERT_EQ(state.PlayMode, mode);
    }

    // Presses Play, whose own pass starts the drive, and runs passes until
    // the player stops or the clock has run for `seconds`.
    void playFor(int seconds)
    {
        device.sent.clear();
        QString before = board.caption;
        engine.Play();
        for (int elapsed = 0;; elapsed += kTickMs) {
            engine.DisplayTick();
            if (board.caption != before && board.caption.startsWith("TRACK"))
                named << board_caption_track();
            if (!engine.Timers().IsRunning(PlayerTimer::Playback) || elapsed >= seconds * 1000)
                break;
            cd.advance(kTickMs);
            before = board.caption;
            engine.PlaybackTick();
        }
        for (const std::string& s : device.sent)
            if (s.rfind("play cd_1", 0) == 0)
                plays.push_back(s);
    }
    QString board_caption_track() const { return board.caption.trimmed(); }
};

class WholeDisc : public PlayerOnDisc {
protected:
    WholeDisc() : PlayerOnDisc(std::make_unique<TestCdDevice>(kImage)) {}

    void SetUp() override
    {
        PlayerOnDisc::SetUp();
        ASSERT_EQ(state.TrackCount, kTracks);
        ASSERT_EQ(window.trackMenu.size(), kTracks);
    }
};

TEST_F(WholeDisc, NormalPlaysEveryTrackThenStops)
{
    playFor(30);
    EXPECT_EQ(plays, (Strings{"play cd_1 from 1"}));
    EXPECT_EQ(named, (QStringList{"TRACK1", "TRACK2", "TRACK3", "TRACK4"}));
    EXPECT_TRUE(state.Stopped);
    EXPECT_EQ(state.CurrentTrack, 1);
    EXPECT_EQ(board.caption, "UNTITLED    ");
    EXPECT_EQ(cd.ask("status cd_1 mode"), "stopped");
    EXPECT_GE(cd.clock().elapsedMilliseconds(), 11'000);
    // The time display followed the drive, and shows "0" once stopped.
    EXPECT_TRUE(timeLcd.captions.contains("00:02"));
    EXPECT_EQ(timeLcd.caption, "0");
}

TEST_F(WholeDisc, RepeatComesBackToTheFirstTrack)
{
    choose(PlayMode::Repeat);
    playFor(14);
    EXPECT_EQ(plays, (Strings{"play cd_1 from 1", "play cd_1 from 1"}));
    EXPECT_EQ(named.mid(0, 5), (QStringList{"TRACK1", "TRACK2", "TRACK3", "TRACK4", "TRACK1"}));
    EXPECT_FALSE(state.Stopped);
    EXPECT_EQ(cd.ask("status cd_1 mode"), "playing");
}

TEST_F(WholeDisc, RepeatOnePlaysTheTrackOverAndOver)
{
    choose(PlayMode::RepeatOne);
    playFor(10);
    ASSERT_GE(plays.size(), 3u);
    for (const std::string& p : plays)
        EXPECT_EQ(p, "play cd_1 from 1 to 2");
    EXPECT_EQ(cd.ask("status cd_1 current track"), "1");
}

TEST_F(WholeDisc, ShufflePlaysEveryTrackOncePerCycle)
{
    choose(PlayMode::Shuffle);
    playFor(24);
    ASSERT_GE(plays.size(), 8u);
    for (int cycle = 0; cycle < 2; ++cycle) {
        std::set<std::string> tracks;
        for (int i = 0; i < kTracks; ++i)
            tracks.insert(plays[cycle * kTracks + i].substr(0, 16)); // "play cd_1 from N"
        EXPECT_EQ(tracks.size(), size_t(kTracks)) << "cycle " << cycle;
    }
    // Every pick is named as it starts (a pick that repeats the last one of
    // the cycle before leaves the board as it is).
    QStringList picks;
    for (const std::string& p : plays) {
        const QString track = QStringLiteral("TRACK") + QString::fromStdString(p.substr(15, 1));
        if (picks.isEmpty() || picks.back() != track)
            picks << track;
    }
    EXPECT_EQ(named, picks);
}

TEST_F(WholeDisc, ProgramPlaysItsRunsThenStops)
{
    record.ProgramList[1] = 3;
    record.ProgramList[2] = 4;
    record.ProgramList[3] = 1;
    record.ProgramList[4] = 0;
    choose(PlayMode::Program);
    playFor(30);
    EXPECT_EQ(plays, (Strings{"play cd_1 from 3", "play cd_1 from 1 to 2"}));
    EXPECT_EQ(named, (QStringList{"TRACK3", "TRACK4", "TRACK1"}));
    EXPECT_TRUE(state.Stopped);
    EXPECT_FALSE(engine.Timers().IsRunning(PlayerTimer::Playback));
}

TEST_F(WholeDisc, RepeatProgramStartsTheListAgain)
{
    record.ProgramList[1] = 3;
    record.ProgramList[2] = 4;
    record.ProgramList[3] = 1;
    record.ProgramList[4] = 0;
    choose(PlayMode::RepeatProgram);
    playFor(14);
    EXPECT_EQ(plays, (Strings{"play cd_1 from 3", "play cd_1 from 1 to 2", "play cd_1 from 3"}));
    EXPECT_FALSE(state.Stopped);
}

// A press on a playing (or stopped) deck, then one display tick on the
// virtual clock, the playback tick not being due again in between: what
// plays and what the deck shows then is what the press alone brought about.
class DeckPress : public WholeDisc {
protected:
    static constexpr int32_t kDark = 0x808000;
    static constexpr int32_t kBright = 0xFFFF00;

    void SetUp() override
    {
        WholeDisc::SetUp();
        state.DarkColor = kDark;
        state.BrightColor = kBright;
    }

    // Plays from the start of the disc, the timers running as the window's
    // would, until the drive is at least `ms` into `track`.
    void playInto(int track, long ms)
    {
        engine.Play();
        for (long sinceTick = 0, step = 0; step < 200; ++step) {
            const std::string at = cd.ask("status cd_1 position"); // tt:mm:ss:ff
            const long frames =
                (std::stol(at.substr(3, 2)) * 60 + std::stol(at.substr(6, 2))) * 75 + std::stol(at.substr(9, 2));
            if (std::stoi(at.substr(0, 2)) == track && frames * 1000 / 75 >= ms)
                return;
            cd.advance(deck::kDisplayTickMs);
            sinceTick += deck::kDisplayTickMs;
            if (sinceTick >= kTickMs) {
                engine.PlaybackTick();
                sinceTick = 0;
            }
            engine.DisplayTick();
        }
        FAIL() << "the drive never reached track " << track;
    }
};

TEST_F(DeckPress, PlaysAndShowsItsTrackWithinOneDisplayTick)
{
    struct Case {
        const char* what;
        int from; // 0: stopped; else the drive is 0.2 s into this track
        std::function<void()> press;
        int track;
    };
    const Case cases[] = {
        {"Play", 0, [&] { engine.Play(); }, 1},
        {"Next", 1, [&] { engine.SkipNext(); }, 2},
        {"Previous", 2, [&] { engine.SkipPrevious(); }, 1},
        {"grid number", 1, [&] { engine.TrackNumberClicked(2); }, 3},
        {"track menu item", 1, [&] { engine.TrackMenuItemClicked(3); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TableRow(cases, c));
        engine.StopPlayback();
        engine.DisplayTick();
        if (c.from != 0)
            playInto(c.from, 200);
        c.press();
        cd.advance(deck::kDisplayTickMs);
        engine.DisplayTick();

        EXPECT_EQ(cd.ask("status cd_1 mode"), "playing");
        EXPECT_EQ(cd.ask("status cd_1 current track"), std::to_string(c.track));
        // The time reads 00:00 on the old track and the new one alike.
        EXPECT_EQ(window.caption, "Quillon [" + TrackNameOf(record, c.track).trimmed() + " 00:00]");
        EXPECT_EQ(board.caption.trimmed(), QStringLiteral("TRACK%1").arg(c.track));
        if (c.track > 1) {
            EXPECT_EQ(window.gridNumber(c.track - 2), kDark) << "a track already past";
        }
        if (c.track < kTracks) {
            EXPECT_EQ(window.gridNumber(c.track), kBright) << "a track still to come";
        }
    }
}

TEST_F(WholeDisc, EjectAndCloseFindTheDiscAgain)
{
    engine.Play();
    engine.PlaybackTick();
    cd.advance(kTickMs);
    engine.EjectOrClose();
    EXPECT_EQ(cd.ask("status cd_1 mode"), "open");
    engine.DoorWatchTick();
    EXPECT_EQ(state.PlayMode, PlayMode::NoDisc);
    engine.EjectOrClose();
    engine.DetectionTick();
    EXPECT_EQ(state.PlayMode, PlayMode::Normal);
    EXPECT_EQ(state.TrackCount, kTracks);
}

// The disc's tracks 4 and 5 play as tracks 1 and 2: from a fake drive, and
// from libcdio's image of such a disc when it is beside the checkout.
class DiscStartingAtTrackFour : public PlayerOnDisc, public ::testing::WithParamInterface<QString> {
protected:
    DiscStartingAtTrackFour() : PlayerOnDisc(discFor(GetParam())) {}

    static std::unique_ptr<TestCdDevice> discFor(const QString& image)
    {
        if (image.isEmpty())
            return std::make_unique<TestCdDevice>(FakeCdDrive::withTrackSeconds({3, 2}, 4));
        return std::make_unique<TestCdDevice>(image);
    }
    void SetUp() override
    {
        if (!GetParam().isEmpty() && !QFile::exists(GetParam()))
            GTEST_SKIP() << "libcdio's test images are not beside the checkout";
        PlayerOnDisc::SetUp();
    }
};

TEST_P(DiscStartingAtTrackFour, PlaysAsTracksOneAndTwo)
{
    EXPECT_EQ(state.TrackCount, 2);
    EXPECT_EQ(window.trackMenu.size(), 2);
    playFor(10);
    EXPECT_EQ(plays, (Strings{"play cd_1 from 1"}));
    EXPECT_EQ(named, (QStringList{"TRACK1", "TRACK2"}));
    EXPECT_TRUE(timeLcd.captions.contains("00:01"));
    EXPECT_TRUE(state.Stopped);
    EXPECT_GE(cd.clock().elapsedMilliseconds(), 4'000);
}

INSTANTIATE_TEST_SUITE_P(Discs, DiscStartingAtTrackFour,
                         ::testing::Values(QString(), QStringLiteral(SHARED_DISC_IMAGES "/cdda_4_5.cue")),
                         [](const auto& info) { return info.param.isEmpty() ? "FakeDrive" : "LibcdioImage"; });

} // namespace
