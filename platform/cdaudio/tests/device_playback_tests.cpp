// Playing on the virtual clock: every position below is exactly what the
// time advanced implies.
#include "platform/cdaudio/mci_error.h"
#include "platform/cdaudio/testing/test_cd_device.h"

#include <gtest/gtest.h>

namespace {

// Tracks of 10 s, 20 s 37 frames and 4 s.
std::shared_ptr<FakeCdDrive> threeTracks()
{
    return FakeCdDrive::withTrackFrames({750, 1537, 300});
}

class Playback : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(cd.openCd1(), 0); }
    std::string mode() { return cd.ask("status cd_1 mode"); }
    std::string position() { return cd.ask("status cd_1 position"); }

    TestCdDevice cd{threeTracks()};
};

TEST_F(Playback, PlaysFromATrackAndAdvancesWithTheClock)
{
    ASSERT_EQ(cd.send("play cd_1 from 2"), 0);
    EXPECT_EQ(mode(), "playing");
    EXPECT_EQ(position(), "02:00:00:00");
    cd.advance(1500);
    EXPECT_EQ(mode(), "playing");
    EXPECT_EQ(position(), "02:00:01:37"); // 66150 samples: 112 whole frames
    EXPECT_EQ(cd.ask("status cd_1 current track"), "2");
    cd.send("set cd_1 time format ms");
    EXPECT_EQ(position(), "13494");
}

TEST_F(Playback, MovesIntoTheNextTrackByItself)
{
    cd.send("play cd_1 from 1");
    cd.advance(10'000);
    EXPECT_EQ(cd.ask("status cd_1 current track"), "2");
    EXPECT_EQ(position(), "02:00:00:00");
}

TEST_F(Playback, ARangeEndsBeforeTheStartOfItsEndTrack)
{
    cd.send("play cd_1 from 1 to 2");
    cd.advance(9'999);
    EXPECT_EQ(mode(), "playing");
    EXPECT_EQ(position(), "01:00:09:74");
    cd.advance(1); // exactly 750 frames played
    EXPECT_EQ(mode(), "stopped");
    EXPECT_EQ(position(), "01:00:09:74"); // left where it ended
    EXPECT_EQ(cd.ask("status cd_1 current track"), "1");
    cd.advance(5'000);
    EXPECT_EQ(position(), "01:00:09:74");
}

TEST_F(Playback, PlayToTheEndOfTheDiscAndPlayToATrack)
{
    cd.send("play cd_1 from 3");
    cd.advance(4'000);
    EXPECT_EQ(mode(), "stopped");
    EXPECT_EQ(position(), "03:00:03:74");

    cd.send("seek cd_1 to 2");
    cd.send("play cd_1 to 3");
    cd.advance(20'000);
    EXPECT_EQ(mode(), "playing");
    cd.advance(1'000);
    EXPECT_EQ(mode(), "stopped");
    EXPECT_EQ(position(), "02:00:20:36");
}

TEST_F(Playback, PauseHoldsThePositionAndCapitalPlayResumes)
{
    cd.send("play cd_1 from 1");
    cd.advance(2'000);
    ASSERT_EQ(cd.send("pause cd_1"), 0);
    const std::string paused = mode();
    EXPECT_NE(paused, "playing");
    EXPECT_NE(paused, "stopped");
    EXPECT_NE(paused, "open");
    cd.advance(5'000);
    EXPECT_EQ(position(), "01:00:02:00");
    ASSERT_EQ(cd.send("Play cd_1"), 0);
    EXPECT_EQ(mode(), "playing");
    cd.advance(1'000);
    EXPECT_EQ(position(), "01:00:03:00");
}

TEST_F(Playback, StopReportsTheStartOfTheDisc)
{
    cd.send("play cd_1 from 2");
    cd.advance(3'000);
    ASSERT_EQ(cd.send("stop cd_1"), 0);
    EXPECT_EQ(mode(), "stopped");
    EXPECT_EQ(position(), "01:00:00:00");
    EXPECT_EQ(cd.ask("status cd_1 current track"), "1");
    cd.advance(1'000);
    EXPECT_EQ(position(), "01:00:00:00");
    ASSERT_EQ(cd.send("stop cd_1 wait"), 0);
}

TEST_F(Playback, FastForwardStepAsThePlayerSendsIt)
{
    cd.send("play cd_1 from 1");
    cd.advance(8'000);
    cd.send("set cd_1 time format ms");
    const long at = std::stol(position());
    EXPECT_EQ(at, 10'000);
    cd.send("pause cd_1");
    ASSERT_EQ(cd.send("seek cd_1 to " + std::to_string(at + 3'000)), 0);
    cd.send("set cd_1 time format tmsf");
    EXPECT_EQ(mode(), "stopped");
    ASSERT_EQ(cd.send("play cd_1 to 3"), 0);
    cd.advance(1'000);
    EXPECT_EQ(position(), "02:00:02:00"); // 13 s from the start of the disc, plus one
}

TEST_F(Playback, PlayWaitReturnsWhenTheRangeHasEnded)
{
    ASSERT_EQ(cd.send("play cd_1 from 3 wait"), 0);
    EXPECT_EQ(mode(), "stopped");
    EXPECT_EQ(position(), "03:00:03:74");
}

TEST_F(Playback, DoorOpenedByCommandWhilePlaying)
{
    cd.send("play cd_1 from 2");
    cd.advance(1'000);
    ASSERT_EQ(cd.send("set  cd_1 door  open"), 0);
    EXPECT_EQ(mode(), "open");
    EXPECT_EQ(cd.send("status cd_1 position"), mci::kDeviceNotReady);
    EXPECT_EQ(cd.reply(), "");
    EXPECT_EQ(cd.send("status cd_1 number of tracks"), mci::kDeviceNotReady);
    EXPECT_EQ(cd.send("play cd_1 from 1"), mci::kDeviceNotReady);
    cd.advance(1'000);
    EXPECT_EQ(mode(), "open");
    ASSERT_EQ(cd.send("set  cd_1 door  closed"), 0);
    EXPECT_EQ(mode(), "stopped");
    EXPECT_EQ(position(), "01:00:00:00");
}

TEST_F(Playback, DoorOpenedAtTheDriveWhilePlaying)
{
    cd.send("play cd_1 from 2");
    cd.advance(1'000);
    cd.fakeDrive()->setTrayState(TrayState::Open);
    cd.advance(1'000);
    EXPECT_EQ(mode(), "open");
    EXPECT_EQ(cd.send("status cd_1 current track"), mci::kDeviceNotReady);
    cd.fakeDrive()->setTrayState(TrayState::ClosedWithDisc);
    EXPECT_EQ(mode(), "stopped");
    EXPECT_EQ(cd.ask("status cd_1 current track"), "1");
}

TEST_F(Playback, DiscThatVanishesLeavesTheDriveNotReady)
{
    cd.send("play cd_1 from 1");
    cd.advance(500);
    cd.fakeDrive()->removeDisc();
    EXPECT_EQ(mode(), "not ready");
    EXPECT_EQ(cd.send("status cd_1 number of tracks"), mci::kDeviceNotReady);
    EXPECT_EQ(cd.ask("status cd_1 media present"), "false");
    cd.advance(1'000);
    cd.send("set cd_1 door open");
    EXPECT_EQ(mode(), "open");
    cd.send("set cd_1 door closed");
    EXPECT_EQ(mode(), "not ready");
    cd.fakeDrive()->insertDisc(DiscToc::fromFrames({150, 450}, 900));
    EXPECT_EQ(mode(), "stopped");
    EXPECT_EQ(cd.ask("status cd_1 number of tracks"), "2");
}

TEST_F(Playback, ATrayThatWillNotMoveIsAHardwareError)
{
    cd.fakeDrive()->setTrayMechanismBroken(true);
    EXPECT_EQ(cd.send("set cd_1 door open"), mci::kHardware);
    EXPECT_EQ(mode(), "stopped");
}

TEST_F(Playback, UnreadableSectorStopsRightThere)
{
    cd.fakeDrive()->markUnreadable(900 - 150 + 100); // 1 s 25 frames into track 2
    cd.send("play cd_1 from 2");
    cd.advance(5'000);
    EXPECT_EQ(mode(), "stopped");
    EXPECT_EQ(position(), "02:00:01:25");
    EXPECT_EQ(cd.send("play cd_1 from 2 wait"), mci::kHardware);
    EXPECT_EQ(cd.send("play cd_1 from 3"), 0); // the rest of the disc still plays
    cd.advance(1'000);
    EXPECT_EQ(position(), "03:00:01:00");
}

TEST_F(Playback, StatusQueriesDoNoDiscIo)
{
    cd.send("play cd_1 from 1");
    cd.advance(1'000);
    const long read = cd.fakeDrive()->sectorsRead();
    for (int i = 0; i < 100; ++i) {
        mode();
        position();
        cd.ask("status cd_1 current track");
    }
    EXPECT_EQ(cd.fakeDrive()->sectorsRead(), read);
}

TEST_F(Playback, TheSinkHearsTheDiscAndSilenceForDataTracks)
{
    cd.fakeDrive()->markDataTrack(2);
    cd.clock().keepSamples(true);
    cd.send("play cd_1 from 1 to 2");
    cd.advance(1'000);
    const std::vector<std::int16_t> heard = cd.clock().takePlayedSamples();
    ASSERT_EQ(heard.size(), 2u * 44'100);
    for (std::size_t i = 0; i < 1000; ++i)
        ASSERT_EQ(heard[2 * i], FakeCdDrive::sampleAt(static_cast<long>(i))) << i;
    EXPECT_GT(cd.clock().peak(), 9'000);

    cd.clock().resetLevels();
    cd.send("play cd_1 from 2 to 3");
    cd.advance(3'000);
    EXPECT_EQ(position(), "02:00:03:00");
    EXPECT_EQ(cd.clock().peak(), 0);
}

class Halve : public PcmFilter {
public:
    void process(std::int16_t* samples, std::size_t frames) override
    {
        for (std::size_t i = 0; i < 2 * frames; ++i)
            samples[i] = static_cast<std::int16_t>(samples[i] / 2);
    }
};

TEST_F(Playback, ThePcmFilterShapesWhatIsPlayed)
{
    cd.send("play cd_1 from 1");
    cd.advance(1'000);
    const double loud = cd.clock().rms();
    cd.device().setPcmFilter(std::make_shared<Halve>());
    cd.send("play cd_1 from 1"); // the next chunk read goes through the filter
    cd.clock().resetLevels();
    cd.advance(1'000);
    EXPECT_NEAR(cd.clock().rms(), loud / 2, loud * 0.01);
    cd.device().setPcmFilter(nullptr);
}

} // namespace
