// The desktop's media controls on the running deck: positions and seeks in
// the drive's own frames (1/75 s), never rounded to whole seconds, and the
// volume.
#include "app/mpris_binding.h"
#include "app/tests/deck_fixture.h"

#include <QDBusConnection>

namespace {

using namespace deck_fixture;

class MprisOnDeck : public Deck {
protected:
    void SetUp() override
    {
        Deck::SetUp();
        startWithDisc();
        // Playing track 1, which starts at frame 150 and lasts 60 s.
        app_->state().stopped = false;
        app_->state().currentTrack = 1;
        device_.answer("status cd_1 mode", "playing");
        device_.answer("status cd_1 length track 1", "01:00:00");
        device_.setTrackStartMs(1, 2000);
        device_.setTrackStartMs(2, 62000);
        binding_ = std::make_unique<MprisBinding>(*app_);
    }

    // The seek command the binding's seek sends, "" for none.
    std::string seekSentBy(int64_t positionUs)
    {
        const std::size_t from = device_.sent.size();
        binding_->seekTo(positionUs);
        for (std::size_t i = from; i < device_.sent.size(); ++i)
            if (device_.sent[i].rfind("seek cd_1 to ", 0) == 0)
                return device_.sent[i];
        return {};
    }

    std::unique_ptr<MprisBinding> binding_;
};

TEST_F(MprisOnDeck, PositionAndSeekKeepTheFrame)
{
    struct Case {
        const char* position; // tmsf
        int64_t positionUs;
        int64_t seekBy;
        const char* seek; // ms from the start of the disc: 2000 + the frames
    };
    const Case cases[] = {
        {"01:00:03:49", 3'653'333, 3'000'000, "seek cd_1 to 8654"}, // 274 + 225 frames
        {"01:00:08:53", 8'706'666, 0, "seek cd_1 to 10707"},        // stays on frame 653
        {"01:00:00:01", 13'333, 0, "seek cd_1 to 2014"},
    };
    for (const Case& c : cases) {
        device_.answer("status cd_1 position", c.position);
        EXPECT_EQ(binding_->positionUs(), c.positionUs) << c.position;
        EXPECT_EQ(seekSentBy(binding_->positionUs() + c.seekBy), c.seek) << c.position;
    }
    EXPECT_EQ(binding_->track().lengthUs, 60'000'000);
}

// The desktop's volume is the deck's CD volume, set through its slider.
TEST_F(MprisOnDeck, VolumeIsTheCdVolume)
{
    binding_->setVolume(0.5);
    EXPECT_EQ(app_->state().cdVolume, 328); // 327.5 rounded
    EXPECT_DOUBLE_EQ(binding_->volume(), 328.0 / 655);
    EXPECT_TRUE(app_->main().volumeReadout().text().endsWith(",328"))
        << app_->main().volumeReadout().text().toStdString();
    binding_->setVolume(1.0);
    EXPECT_EQ(app_->state().cdVolume, 655);
    EXPECT_DOUBLE_EQ(binding_->volume(), 1.0);
}

} // namespace
