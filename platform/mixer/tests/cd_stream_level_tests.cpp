// The CD-audio level reaches the PCM the device plays.
#include "platform/cdaudio/testing/test_cd_device.h"
#include "platform/mixer/card_mixer.h"
#include "platform/mixer/system_mixer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mixer;

namespace {

// Behaves as a machine with no sound card, so the compact-disc line can route only to the stream
// levels.
class NoCard final : public CardMixer {
public:
    bool present() override { return false; }
    std::optional<uint32_t> read(CardControl) override { return std::nullopt; }
    bool write(CardControl, uint32_t) override { return false; }
};

class CdStreamLevel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(cd_.openCd1(), 0);
        // The device holds the same filter object that levels_ updates, so later writes through
        // system_ reach the PCM without reinstalling it.
        cd_.device().setPcmFilter(levels_.filter());
        ASSERT_EQ(cd_.send("play cd_1 from 1"), 0);
    }

    // RMS of one second played after the new level has had time to reach
    // every block already read ahead.
    double rmsAfterSetting(uint32_t value)
    {
        EXPECT_TRUE(system_.writeControl(kCompactDiscLine, kVolumeControl, value));
        // The first second lets blocks read ahead under the old level drain; only the second one
        // is measured.
        cd_.advance(1'000);
        cd_.clock().resetLevels();
        cd_.advance(1'000);
        return cd_.clock().rms();
    }

    QTemporaryDir dir_;
    StreamLevels levels_{dir_.filePath("cdstream.ini")};
    NoCard card_;
    SystemMixer system_{card_, levels_};
    TestCdDevice cd_{std::vector<double>{60, 60}};
};

TEST_F(CdStreamLevel, TurningTheCdAudioLevelDownMakesThePlayedPcmQuieter)
{
    const double full = rmsAfterSetting(65500);
    ASSERT_GT(full, 1'000);
    const double half = rmsAfterSetting(32700);
    // 32700 is about half of the slider, but the cubic gain makes it roughly an eighth of the
    // amplitude, well under a quarter.
    EXPECT_LT(half, full / 4);
    EXPECT_NEAR(half, full * StreamFilter::gainFor(32700) / StreamFilter::gainFor(65500), full * 0.01);
    EXPECT_EQ(rmsAfterSetting(0), 0);
    EXPECT_NEAR(rmsAfterSetting(65500), full, full * 0.01);
}

TEST_F(CdStreamLevel, TheTopOfTheSliderPlaysTheDiscBitForBit)
{
    // 65500 is the player's full level (655 x 100); 65535 is the mixer's.
    for (uint32_t top : {65500u, 65535u}) {
        // Dropping to 0 first makes writing the top level a real change, so the filter is rebuilt
        // and the unity path is exercised rather than the unchanged-value return.
        ASSERT_TRUE(system_.writeControl(kCompactDiscLine, kVolumeControl, 0));
        ASSERT_TRUE(system_.writeControl(kCompactDiscLine, kVolumeControl, top));
        cd_.clock().keepSamples(true);
        cd_.clock().takePlayedSamples();
        ASSERT_EQ(cd_.send("play cd_1 from 1"), 0);
        cd_.advance(1'000);
        const std::vector<int16_t> heard = cd_.clock().takePlayedSamples();
        // One second is 44100 frames of two channels.
        ASSERT_EQ(heard.size(), 2u * 44'100);
        for (std::size_t i = 0; i < heard.size() / 2; ++i) {
            const int16_t disc = FakeCdDrive::sampleAt(long(i));
            ASSERT_EQ(heard[2 * i], disc) << "level " << top << ", frame " << i;
            // The right channel is expected to be the exact negation of the left, so both channels
            // must come through unaltered.
            ASSERT_EQ(heard[2 * i + 1], int16_t(-disc)) << "level " << top << ", frame " << i;
        }
    }
}

TEST_F(CdStreamLevel, TheLevelSetInOneRunPlaysInTheNext)
{
    rmsAfterSetting(0);
    ASSERT_TRUE(system_.saveLevels());
    // A fresh StreamLevels reading the same file plays the part of the next run. Installing its
    // filter shows that the saved level of 0 silences playback.
    StreamLevels nextRun(dir_.filePath("cdstream.ini"));
    cd_.device().setPcmFilter(nextRun.filter());
    cd_.advance(1'000);
    cd_.clock().resetLevels();
    cd_.advance(1'000);
    EXPECT_EQ(cd_.clock().peak(), 0);
}

} // namespace
