// Frame and millisecond arithmetic, and the volume serial number.
#include "platform/cdaudio/disc_toc.h"
#include "platform/cdaudio/time_format.h"
#include "platform/cdaudio/volume_serial.h"
#include "testsupport/table_row.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameArithmetic, MillisecondsComeBackToTheSameFrameForEveryFrameOfADisc)
{
    // Up to 100 minutes; the lookup of disc identifiers depends on it.
    for (long frame = 0; frame < 100L * 60 * 75; ++frame) {
        // toMilliseconds rounds up: frame 1 is 1000 / 75 = 13.33 ms, given as 14, and 14 × 75 =
        // 1050 stays below 1075, so toFrames maps 14 back to frame 1. The loop checks all 450000
        // frames.
        const long ms = cdframes::toMilliseconds(frame);
        ASSERT_EQ(cdframes::toFrames(ms), frame) << frame;
        ASSERT_GE(ms * 75, frame * 1000) << "rounded up";
        ASSERT_LT(ms * 75, frame * 1000 + 75) << "by less than a millisecond";
    }
}

TEST(FrameArithmetic, TextsInBothFormats)
{
    const DiscToc toc = DiscToc::fromFrames({150, 900, 2437}, 2737);
    struct Case {
        long frame;
        const char* tmsf;
        const char* ms;
    } cases[] = {
        {150, "01:00:00:00", "2000"},   {899, "01:00:09:74", "11987"},  {900, "02:00:00:00", "12000"},
        {2436, "02:00:20:36", "32480"}, {2736, "03:00:03:74", "36480"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tableRow(cases, c));
        // Milliseconds count from frame 0: frame 899 is 11986.67, given as 11987. tmsf gives the
        // track, then minutes, seconds and frames inside it.
        EXPECT_EQ(timetext::position(toc, c.frame, TimeFormat::Tmsf), c.tmsf);
        EXPECT_EQ(timetext::position(toc, c.frame, TimeFormat::Milliseconds), c.ms);
    }
    // 450076 frames is 100 minutes, 1 second and 1 frame; the minutes are not cut to two digits.
    EXPECT_EQ(timetext::length(100 * 4500 + 75 + 1, TimeFormat::Tmsf), "100:01:01");
}

TEST(VolumeSerial, SumsTheTrackStartsAsMinuteSecondFrame)
{
    // 00:02:00, 00:12:00, 00:32:37 and 03:10:05.
    const DiscToc toc = DiscToc::fromFrames({150, 900, 2437, 3 * 4500 + 10 * 75 + 5}, 20'000);
    // Each start is packed as minute, second and frame bytes: 00:32:37 gives 0x20 and 0x25,
    // 03:10:05 gives 0x03, 0x0A and 0x05.
    EXPECT_EQ(audioDiscSerial(toc), 0x0200u + 0x0C00u + 0x2025u + 0x030A05u);
}

TEST(VolumeSerial, DiscsOfFewerThanThreeTracksAddTheirLength)
{
    const DiscToc two = DiscToc::fromFrames({150, 550}, 1050);
    // With fewer than three tracks the frames from the first start to the lead-out are added: 1050
    // − 150 = 900, 452 − 150 = 302. 550 is 7 s 25 frames, 0x0719; three tracks add no length.
    EXPECT_EQ(audioDiscSerial(two), 0x0200u + 0x0719u + 900u);
    const DiscToc one = DiscToc::fromFrames({150}, 452);
    EXPECT_EQ(audioDiscSerial(one), 0x0200u + 302u);
    const DiscToc three = DiscToc::fromFrames({150, 550, 700}, 1050);
    EXPECT_EQ(audioDiscSerial(three), 0x0200u + 0x0719u + 0x0919u);
}

TEST(DiscTocChecks, RefusesTablesThatCannotBePlayed)
{
    // A playable table has tracks, a first start not before frame 150, starts that increase and a
    // lead-out after the last start.
    EXPECT_TRUE(DiscToc::fromFrames({150, 900}, 1000).isConsistent());
    EXPECT_FALSE(DiscToc().isConsistent());
    EXPECT_FALSE(DiscToc::fromFrames({25, 900}, 1000).isConsistent());  // before the first sector
    EXPECT_FALSE(DiscToc::fromFrames({900, 150}, 1000).isConsistent()); // starts going back
    EXPECT_FALSE(DiscToc::fromFrames({150, 900}, 900).isConsistent());  // lead-out inside the disc
}

} // namespace
