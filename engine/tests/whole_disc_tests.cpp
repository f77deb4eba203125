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
    TestCdDevice& cd_ = *disc_;
    RecordingDevice device_{cd_.device()};
    PlayerState state_;
    DeviceCommands media_{device_, state_, cd_.drives()};
    QTemporaryDir dataDir_;
    DiscDatabase database_{dataDir_.path() + QLatin1Char('/'), [](UserNoticeIcon, const QString&) {}};
    DiscRecord record_;
    RecordingWindow window_;
    RecordingSegments timeLcd_;
    RecordingSegments remoteLcd_;
    RecordingBoard board_;
    RecordingSettings settings_;
    PlayerEngine engine_{state_,   record_, database_, media_, PlayerViews{window_, timeLcd_, remoteLcd_, board_},
                         settings_};

    // Play commands and the tracks the board named, in order.
    Strings plays_;
    QStringList named_;

    void SetUp() override
    {
        ASSERT_TRUE(cd_.ok()) << cd_.error().toStdString();
        engine_.setRandomSource([n = 0]() mutable { return std::vector{0.6, 0.1, 0.9, 0.3, 0.4}[n++ % 5]; });
        engine_.detectionTick();
        ASSERT_EQ(state_.playMode, PlayMode::Normal);
    }

    void choose(PlayMode mode)
    {
        const int label = mode == PlayMode::Repeat      ? deck::kRepeatLabel
                          : mode == PlayMode::RepeatOne ? deck::kOneLabel
                          : mode == PlayMode::Shuffle   ? deck::kShuffleLabel
                                                        : deck::kProgramLabel;
        if (mode == PlayMode::RepeatProgram)
            engine_.applyLabelCommand(deck::kRepeatLabel);
        if (mode != PlayMode::Normal)
            engine_.applyLabelCommand(label);
        ASSERT_EQ(state_.playMode, mode);
    }

    // Presses Play, whose own pass starts the drive, and runs passes until
    // the player stops or the clock has run for `seconds`.
    void playFor(int seconds)
    {
        device_.sent.clear();
        QString before = board_.caption;
        engine_.play();
        for (int elapsed = 0;; elapsed += kTickMs) {
            engine_.displayTick();
            if (board_.caption != before && board_.caption.startsWith("TRACK"))
                named_ << boardCaptionTrack();
            if (!engine_.timers().isRunning(PlayerTimer::Playback) || elapsed >= seconds * 1000)
                break;
            cd_.advance(kTickMs);
            before = board_.caption;
            engine_.playbackTick();
        }
        for (const std::string& s : device_.sent)
            if (s.rfind("play cd_1", 0) == 0)
                plays_.push_back(s);
    }
    QString boardCaptionTrack() const { return board_.caption.trimmed(); }
};

class WholeDisc : public PlayerOnDisc {
protected:
    WholeDisc() : PlayerOnDisc(std::make_unique<TestCdDevice>(kImage)) {}

    void SetUp() override
    {
        PlayerOnDisc::SetUp();
        ASSERT_EQ(state_.trackCount, kTracks);
        ASSERT_EQ(window_.trackMenu.size(), kTracks);
    }
};

TEST_F(WholeDisc, NormalPlaysEveryTrackThenStops)
{
    playFor(30);
    EXPECT_EQ(plays_, (Strings{"play cd_1 from 1"}));
    EXPECT_EQ(named_, (QStringList{"TRACK1", "TRACK2", "TRACK3", "TRACK4"}));
    EXPECT_TRUE(state_.stopped);
    EXPECT_EQ(state_.currentTrack, 1);
    EXPECT_EQ(board_.caption, "UNTITLED    ");
    EXPECT_EQ(cd_.ask("status cd_1 mode"), "stopped");
    EXPECT_GE(cd_.clock().elapsedMilliseconds(), 11'000);
    // The time display followed the drive, and shows "0" once stopped.
    EXPECT_TRUE(timeLcd_.captions.contains("00:02"));
    EXPECT_EQ(timeLcd_.caption, "0");
}

TEST_F(WholeDisc, RepeatComesBackToTheFirstTrack)
{
    choose(PlayMode::Repeat);
    playFor(14);
    EXPECT_EQ(plays_, (Strings{"play cd_1 from 1", "play cd_1 from 1"}));
    EXPECT_EQ(named_.mid(0, 5), (QStringList{"TRACK1", "TRACK2", "TRACK3", "TRACK4", "TRACK1"}));
    EXPECT_FALSE(state_.stopped);
    EXPECT_EQ(cd_.ask("status cd_1 mode"), "playing");
}

TEST_F(WholeDisc, RepeatOnePlaysTheTrackOverAndOver)
{
    choose(PlayMode::RepeatOne);
    playFor(10);
    ASSERT_GE(plays_.size(), 3u);
    for (const std::string& p : plays_)
        EXPECT_EQ(p, "play cd_1 from 1 to 2");
    EXPECT_EQ(cd_.ask("status cd_1 current track"), "1");
}

TEST_F(WholeDisc, ShufflePlaysEveryTrackOncePerCycle)
{
    choose(PlayMode::Shuffle);
    playFor(24);
    ASSERT_GE(plays_.size(), 8u);
    for (int cycle = 0; cycle < 2; ++cycle) {
        std::set<std::string> tracks;
        for (int i = 0; i < kTracks; ++i)
            tracks.insert(plays_[cycle * kTracks + i].substr(0, 16)); // "play cd_1 from N"
        EXPECT_EQ(tracks.size(), size_t(kTracks)) << "cycle " << cycle;
    }
    // Every pick is named as it starts (a pick that repeats the last one of
    // the cycle before leaves the board as it is).
    QStringList picks;
    for (const std::string& p : plays_) {
        const QString track = QStringLiteral("TRACK") + QString::fromStdString(p.substr(15, 1));
        if (picks.isEmpty() || picks.back() != track)
            picks << track;
    }
    EXPECT_EQ(named_, picks);
}

TEST_F(WholeDisc, ProgramPlaysItsRunsThenStops)
{
    record_.programList[1] = 3;
    record_.programList[2] = 4;
    record_.programList[3] = 1;
    record_.programList[4] = 0;
    choose(PlayMode::Program);
    playFor(30);
    EXPECT_EQ(plays_, (Strings{"play cd_1 from 3", "play cd_1 from 1 to 2"}));
    EXPECT_EQ(named_, (QStringList{"TRACK3", "TRACK4", "TRACK1"}));
    EXPECT_TRUE(state_.stopped);
    EXPECT_FALSE(engine_.timers().isRunning(PlayerTimer::Playback));
}

TEST_F(WholeDisc, RepeatProgramStartsTheListAgain)
{
    record_.programList[1] = 3;
    record_.programList[2] = 4;
    record_.programList[3] = 1;
    record_.programList[4] = 0;
    choose(PlayMode::RepeatProgram);
    playFor(14);
    EXPECT_EQ(plays_, (Strings{"play cd_1 from 3", "play cd_1 from 1 to 2", "play cd_1 from 3"}));
    EXPECT_FALSE(state_.stopped);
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
        state_.darkColor = kDark;
        state_.brightColor = kBright;
    }

    // Plays from the start of the disc, the timers running as the window's
    // would, until the drive is at least `ms` into `track`.
    void playInto(int track, long ms)
    {
        engine_.play();
        for (long sinceTick = 0, step = 0; step < 200; ++step) {
            const std::string at = cd_.ask("status cd_1 position"); // tt:mm:ss:ff
            const long frames =
                (std::stol(at.substr(3, 2)) * 60 + std::stol(at.substr(6, 2))) * 75 + std::stol(at.substr(9, 2));
            if (std::stoi(at.substr(0, 2)) == track && frames * 1000 / 75 >= ms)
                return;
            cd_.advance(deck::kDisplayTickMs);
            sinceTick += deck::kDisplayTickMs;
            if (sinceTick >= kTickMs) {
                engine_.playbackTick();
                sinceTick = 0;
            }
            engine_.displayTick();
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
        {"Play", 0, [&] { engine_.play(); }, 1},
        {"Next", 1, [&] { engine_.skipNext(); }, 2},
        {"Previous", 2, [&] { engine_.skipPrevious(); }, 1},
        {"grid number", 1, [&] { engine_.trackNumberClicked(2); }, 3},
        {"track menu item", 1, [&] { engine_.trackMenuItemClicked(3); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tableRow(cases, c));
        engine_.stopPlayback();
        engine_.displayTick();
        if (c.from != 0)
            playInto(c.from, 200);
        c.press();
        cd_.advance(deck::kDisplayTickMs);
        engine_.displayTick();

        EXPECT_EQ(cd_.ask("status cd_1 mode"), "playing");
        EXPECT_EQ(cd_.ask("status cd_1 current track"), std::to_string(c.track));
        // The time reads 00:00 on the old track and the new one alike.
        EXPECT_EQ(window_.caption, "Quillon [" + trackNameOf(record_, c.track).trimmed() + " 00:00]");
        EXPECT_EQ(board_.caption.trimmed(), QStringLiteral("TRACK%1").arg(c.track));
        if (c.track > 1) {
            EXPECT_EQ(window_.gridNumber(c.track - 2), kDark) << "a track already past";
        }
        if (c.track < kTracks) {
            EXPECT_EQ(window_.gridNumber(c.track), kBright) << "a track still to come";
        }
    }
}

TEST_F(WholeDisc, EjectAndCloseFindTheDiscAgain)
{
    engine_.play();
    engine_.playbackTick();
    cd_.advance(kTickMs);
    engine_.ejectOrClose();
    EXPECT_EQ(cd_.ask("status cd_1 mode"), "open");
    engine_.doorWatchTick();
    EXPECT_EQ(state_.playMode, PlayMode::NoDisc);
    engine_.ejectOrClose();
    engine_.detectionTick();
    EXPECT_EQ(state_.playMode, PlayMode::Normal);
    EXPECT_EQ(state_.trackCount, kTracks);
}

// The disc's tracks 4 and 5 play as tracks 1 and 2: from a fake drive, and
// from libcdio's image of such a disc when it is beside the checkout.
class DiscStartingAtTrackFour : public PlayerOnDisc, public ::testing::WithParamInterface<QString> {
protected:
    DiscStartingAtTrackFour() : PlayerOnDisc(discFor(GetParam())) {}

    static std::unique_ptr<TestCdDevice> discFor(const QString& image)
    {
        // A missing image is skipped in SetUp, but the fixture is built
        // before that and needs a device to stand on.
        if (image.isEmpty() || !QFile::exists(image))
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
    EXPECT_EQ(state_.trackCount, 2);
    EXPECT_EQ(window_.trackMenu.size(), 2);
    playFor(10);
    EXPECT_EQ(plays_, (Strings{"play cd_1 from 1"}));
    EXPECT_EQ(named_, (QStringList{"TRACK1", "TRACK2"}));
    EXPECT_TRUE(timeLcd_.captions.contains("00:01"));
    EXPECT_TRUE(state_.stopped);
    EXPECT_GE(cd_.clock().elapsedMilliseconds(), 4'000);
}

INSTANTIATE_TEST_SUITE_P(Discs, DiscStartingAtTrackFour,
                         ::testing::Values(QString(), QStringLiteral(SHARED_DISC_IMAGES "/cdda_4_5.cue")),
                         [](const auto& info) { return info.param.isEmpty() ? "FakeDrive" : "LibcdioImage"; });

} // namespace
