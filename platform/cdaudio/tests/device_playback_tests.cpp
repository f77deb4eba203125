// Playing on the virtual clock: every position below is exactly what the
// time advanced implies.
#include "platform/cdaudio/mci_error.h"
#include "platform/cdaudio/testing/test_cd_device.h"

#include <gtest/gtest.h>

namespace {

// Tracks of 10 s, 20 s 37 frames and 4 s.
std::shared_ptr<FakeCdDrive> threeTracks()
{
    // Track 1 starts at frame 150, track 2 at 900, track 3 at 2437, and the lead-out is 2737.
    return FakeCdDrive::withTrackFrames({750, 1537, 300});
}

// Each test gets its own device on a fresh fake drive, with cd_1 opened in SetUp; position()
// answers in whatever time format the test last set.
class Playback : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(cd_.openCd1(), 0); }
    std::string mode() { return cd_.ask("status cd_1 mode"); }
    std::string position() { return cd_.ask("status cd_1 position"); }

    TestCdDevice cd_{threeTracks()};
};

TEST_F(Playback, PlaysFromATrackAndAdvancesWithTheClock)
{
    ASSERT_EQ(cd_.send("play cd_1 from 2"), 0);
    EXPECT_EQ(mode(), "playing");
    EXPECT_EQ(position(), "02:00:00:00");
    // 1.5 s at 44100 Hz is 66150 sample frames; at 588 per CD frame that is 112.5, and only the
    // 112 whole frames count, 1 s 37 frames into track 2. In ms that is frame 1012, 13493.33,
    // rounded up to 13494.
    cd_.advance(1500);
    EXPECT_EQ(mode(), "playing");
    EXPECT_EQ(position(), "02:00:01:37"); // 66150 samples: 112 whole frames
    EXPECT_EQ(cd_.ask("status cd_1 current track"), "2");
    cd_.send("set cd_1 time format ms");
    EXPECT_EQ(position(), "13494");
}

TEST_F(Playback, MovesIntoTheNextTrackByItself)
{
    cd_.send("play cd_1 from 1");
    // 10 s is 750 frames, all of track 1, so playing lands on frame 900, the first of track 2.
    cd_.advance(10'000);
    EXPECT_EQ(cd_.ask("status cd_1 current track"), "2");
    EXPECT_EQ(position(), "02:00:00:00");
}

TEST_F(Playback, ARangeEndsBeforeTheStartOfItsEndTrack)
{
    cd_.send("play cd_1 from 1 to 2");
    // A range to track 2 ends at frame 899. 9999 ms is 440955 sample frames, 749 whole CD frames,
    // so frame 899 shows while still playing; the next millisecond completes the 750th frame and
    // playing stops, with the position left on the last frame played, not 900.
    cd_.advance(9'999);
    EXPECT_EQ(mode(), "playing");
    EXPECT_EQ(position(), "01:00:09:74");
    cd_.advance(1); // exactly 750 frames played
    EXPECT_EQ(mode(), "stopped");
    EXPECT_EQ(position(), "01:00:09:74"); // left where it ended
    EXPECT_EQ(cd_.ask("status cd_1 current track"), "1");
    cd_.advance(5'000);
    EXPECT_EQ(position(), "01:00:09:74");
}

TEST_F(Playback, PlayToTheEndOfTheDiscAndPlayToATrack)
{
    cd_.send("play cd_1 from 3");
    // 4 s covers track 3's 300 frames, and playing stops on the disc's last frame, 2736.
    cd_.advance(4'000);
    EXPECT_EQ(mode(), "stopped");
    EXPECT_EQ(position(), "03:00:03:74");

    cd_.send("seek cd_1 to 2");
    // "play to 3" starts from the position the seek set and ends at frame 2436; 20 s is 1500 of
    // track 2's 1537 frames, so it still plays, and by 21 s it has stopped on 02:00:20:36.
    cd_.send("play cd_1 to 3");
    cd_.advance(20'000);
    EXPECT_EQ(mode(), "playing");
    cd_.advance(1'000);
    EXPECT_EQ(mode(), "stopped");
    EXPECT_EQ(position(), "02:00:20:36");
}

TEST_F(Playback, PauseHoldsThePositionAndCapitalPlayResumes)
{
    cd_.send("play cd_1 from 1");
    cd_.advance(2'000);
    // Paused, the mode is none of playing, stopped or open, and the clock moving on leaves the
    // position. "Play" with no range, matched regardless of case, resumes from that point.
    ASSERT_EQ(cd_.send("pause cd_1"), 0);
    const std::string paused = mode();
    EXPECT_NE(paused, "playing");
    EXPECT_NE(paused, "stopped");
    EXPECT_NE(paused, "open");
    cd_.advance(5'000);
    EXPECT_EQ(position(), "01:00:02:00");
    ASSERT_EQ(cd_.send("Play cd_1"), 0);
    EXPECT_EQ(mode(), "playing");
    cd_.advance(1'000);
    EXPECT_EQ(position(), "01:00:03:00");
}

TEST_F(Playback, StopReportsTheStartOfTheDisc)
{
    cd_.send("play cd_1 from 2");
    cd_.advance(3'000);
    // Stop sends the position back to the start of the disc and track 1, not where playing
    // reached; "stop wait" on a stopped device still returns 0.
    ASSERT_EQ(cd_.send("stop cd_1"), 0);
    EXPECT_EQ(mode(), "stopped");
    EXPECT_EQ(position(), "01:00:00:00");
    EXPECT_EQ(cd_.ask("status cd_1 current track"), "1");
    cd_.advance(1'000);
    EXPECT_EQ(position(), "01:00:00:00");
    ASSERT_EQ(cd_.send("stop cd_1 wait"), 0);
}

TEST_F(Playback, FastForwardStepAsThePlayerSendsIt)
{
    cd_.send("play cd_1 from 1");
    // 8 s of track 1 from 2000 ms reaches 10000 ms. Pause and a seek 3 s ahead to 13000 ms, frame
    // 975, leave the device stopped; "play to 3" then starts 75 frames into track 2, so one more
    // second shows 02:00:02:00.
    cd_.advance(8'000);
    cd_.send("set cd_1 time format ms");
    const long at = std::stol(position());
    EXPECT_EQ(at, 10'000);
    cd_.send("pause cd_1");
    ASSERT_EQ(cd_.send("seek cd_1 to " + std::to_string(at + 3'000)), 0);
    cd_.send("set cd_1 time format tmsf");
    EXPECT_EQ(mode(), "stopped");
    ASSERT_EQ(cd_.send("play cd_1 to 3"), 0);
    cd_.advance(1'000);
    EXPECT_EQ(position(), "02:00:02:00"); // 13 s from the start of the disc, plus one
}

TEST_F(Playback, PlayWaitReturnsWhenTheRangeHasEnded)
{
    // With wait, send returns only after all of track 3 has played, so the device is already
    // stopped on the last frame.
    ASSERT_EQ(cd_.send("play cd_1 from 3 wait"), 0);
    EXPECT_EQ(mode(), "stopped");
    EXPECT_EQ(position(), "03:00:03:74");
}

TEST_F(Playback, DoorOpenedByCommandWhilePlaying)
{
    cd_.send("play cd_1 from 2");
    cd_.advance(1'000);
    // The door command ends playing: position, track count and play give kDeviceNotReady with an
    // empty reply while mode answers "open", and closing the door brings the device back stopped
    // at the start of the disc.
    ASSERT_EQ(cd_.send("set  cd_1 door  open"), 0);
    EXPECT_EQ(mode(), "open");
    EXPECT_EQ(cd_.send("status cd_1 position"), mci::kDeviceNotReady);
    EXPECT_EQ(cd_.reply(), "");
    EXPECT_EQ(cd_.send("status cd_1 number of tracks"), mci::kDeviceNotReady);
    EXPECT_EQ(cd_.send("play cd_1 from 1"), mci::kDeviceNotReady);
    cd_.advance(1'000);
    EXPECT_EQ(mode(), "open");
    ASSERT_EQ(cd_.send("set  cd_1 door  closed"), 0);
    EXPECT_EQ(mode(), "stopped");
    EXPECT_EQ(position(), "01:00:00:00");
}

TEST_F(Playback, DoorOpenedAtTheDriveWhilePlaying)
{
    cd_.send("play cd_1 from 2");
    cd_.advance(1'000);
    // A tray opened at the drive rather than through the device shows in the next status query;
    // closed on a disc, the device is stopped at track 1.
    cd_.fakeDrive()->setTrayState(TrayState::Open);
    cd_.advance(1'000);
    EXPECT_EQ(mode(), "open");
    EXPECT_EQ(cd_.send("status cd_1 current track"), mci::kDeviceNotReady);
    cd_.fakeDrive()->setTrayState(TrayState::ClosedWithDisc);
    EXPECT_EQ(mode(), "stopped");
    EXPECT_EQ(cd_.ask("status cd_1 current track"), "1");
}

TEST_F(Playback, DiscThatVanishesLeavesTheDriveNotReady)
{
    cd_.send("play cd_1 from 1");
    cd_.advance(500);
    // With the disc gone, mode is "not ready" and media present answers false instead of failing.
    // Opening the door shows "open"; closing it with no disc is "not ready" again until a disc is
    // inserted and its two-track table is read.
    cd_.fakeDrive()->removeDisc();
    EXPECT_EQ(mode(), "not ready");
    EXPECT_EQ(cd_.send("status cd_1 number of tracks"), mci::kDeviceNotReady);
    EXPECT_EQ(cd_.ask("status cd_1 media present"), "false");
    cd_.advance(1'000);
    cd_.send("set cd_1 door open");
    EXPECT_EQ(mode(), "open");
    cd_.send("set cd_1 door closed");
    EXPECT_EQ(mode(), "not ready");
    cd_.fakeDrive()->insertDisc(DiscToc::fromFrames({150, 450}, 900));
    EXPECT_EQ(mode(), "stopped");
    EXPECT_EQ(cd_.ask("status cd_1 number of tracks"), "2");
}

TEST_F(Playback, ATrayThatWillNotMoveIsAHardwareError)
{
    // A tray that does not move fails the door command with kHardware and leaves the mode as it
    // was.
    cd_.fakeDrive()->setTrayMechanismBroken(true);
    EXPECT_EQ(cd_.send("set cd_1 door open"), mci::kHardware);
    EXPECT_EQ(mode(), "stopped");
}

TEST_F(Playback, UnreadableSectorStopsRightThere)
{
    // The mark counts sectors from frame 150, so 850 is frame 1000, 100 frames into track 2.
    // Playing stops on that sector; a waited play from track 2 meets it again and returns
    // kHardware, while track 3 lies past it and plays.
    cd_.fakeDrive()->markUnreadable(900 - 150 + 100); // 1 s 25 frames into track 2
    cd_.send("play cd_1 from 2");
    cd_.advance(5'000);
    EXPECT_EQ(mode(), "stopped");
    EXPECT_EQ(position(), "02:00:01:25");
    EXPECT_EQ(cd_.send("play cd_1 from 2 wait"), mci::kHardware);
    EXPECT_EQ(cd_.send("play cd_1 from 3"), 0); // the rest of the disc still plays
    cd_.advance(1'000);
    EXPECT_EQ(position(), "03:00:01:00");
}

TEST_F(Playback, StatusQueriesDoNoDiscIo)
{
    cd_.send("play cd_1 from 1");
    cd_.advance(1'000);
    // Status answers come from state the device already holds: a hundred rounds of queries leave
    // the drive's sector count where it was.
    const long read = cd_.fakeDrive()->sectorsRead();
    for (int i = 0; i < 100; ++i) {
        mode();
        position();
        cd_.ask("status cd_1 current track");
    }
    EXPECT_EQ(cd_.fakeDrive()->sectorsRead(), read);
}

TEST_F(Playback, TheSinkHearsTheDiscAndSilenceForDataTracks)
{
    // Track 2 is data. One second is 44100 stereo frames stored interleaved, 88200 samples, and
    // the left channel matches the fake drive's sample pattern. Over the data track the position
    // still advances but the peak stays 0.
    cd_.fakeDrive()->markDataTrack(2);
    cd_.clock().keepSamples(true);
    cd_.send("play cd_1 from 1 to 2");
    cd_.advance(1'000);
    const std::vector<std::int16_t> heard = cd_.clock().takePlayedSamples();
    ASSERT_EQ(heard.size(), 2u * 44'100);
    for (std::size_t i = 0; i < 1000; ++i)
        ASSERT_EQ(heard[2 * i], FakeCdDrive::sampleAt(static_cast<long>(i))) << i;
    EXPECT_GT(cd_.clock().peak(), 9'000);

    cd_.clock().resetLevels();
    cd_.send("play cd_1 from 2 to 3");
    cd_.advance(3'000);
    EXPECT_EQ(position(), "02:00:03:00");
    EXPECT_EQ(cd_.clock().peak(), 0);
}

class Halve : public PcmFilter {
public:
    // Halves each of the 2 × frames interleaved samples in place; integer division rounds toward
    // zero.
    void process(std::int16_t* samples, std::size_t frames) override
    {
        for (std::size_t i = 0; i < 2 * frames; ++i)
            samples[i] = static_cast<std::int16_t>(samples[i] / 2);
    }
};

TEST_F(Playback, ThePcmFilterShapesWhatIsPlayed)
{
    cd_.send("play cd_1 from 1");
    cd_.advance(1'000);
    const double loud = cd_.clock().rms();
    // The filter applies to what is read after it is set, so playing restarts and the levels are
    // cleared before measuring; the rms must come within 1% of half the unfiltered one. The filter
    // is removed at the end.
    cd_.device().setPcmFilter(std::make_shared<Halve>());
    cd_.send("play cd_1 from 1"); // the next chunk read goes through the filter
    cd_.clock().resetLevels();
    cd_.advance(1'000);
    EXPECT_NEAR(cd_.clock().rms(), loud / 2, loud * 0.01);
    cd_.device().setPcmFilter(nullptr);
}

} // namespace
