// The volume logic driven the way the main window drives it: real slider
// controls loaded from the library, a mixer that records every access.
#include "mixer/hosted_volume_controls.h"
#include "mixer/volume_mixer.h"
#include "slider/host/ax_slider_host.h"
#include "slider/host/slider_loader.h"
#include "testsupport/fake_mixer.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace mixer;

namespace {

// A stand-in main window: the two sliders as the player stores them, and
// the three labels.
struct Window {
    // Parent of both sliders and all three labels, declared first so it exists before them.
    QWidget widget;
    std::unique_ptr<glissor::AxSliderHost> masterSlider;
    std::unique_ptr<glissor::AxSliderHost> cdSlider;
    // The labels start with text the mixer never writes ("1", "888"), so a test can tell whether a
    // label was set.
    QLabel volumeReadout{"1", &widget};
    QLabel bassLevel{"888", &widget};
    QLabel trebleLevel{"888", &widget};
    // Counts calls to darkenButtons; order keeps the treble label's text at each call, showing
    // whether darkening came before the label changed.
    int darkened = 0;
    std::vector<std::string> order; // darkenButtons against label changes

    Window()
    {
        // Blank pictures are enough to build a working slider; MaxValue 655 matches the mixer's
        // top level, so knob positions and levels share one range.
        QImage track(13, 60, QImage::Format_RGB888);
        QImage knob(10, 6, QImage::Format_RGB888);
        const QVariantMap stored{{"LinePicture", QVariant(track)}, {"KnobPicture", QVariant(knob)}, {"MaxValue", 655}};
        glissor::SliderLoader loader;
        // Either slider may come back null, which SetUp asserts against.
        masterSlider = loader.create(&widget, stored);
        cdSlider = loader.create(&widget, stored);
    }
};

// Where the player keeps the levels.
struct Levels {
    int16_t cdVolume = 0;
    int16_t masterVolume = 0;
    int bassLevel = 0;
    int trebleLevel = 0;
    // The mixer reads and writes through these fields, so a test can set a level by assigning it
    // and see the mixer's changes in levels_.
    LevelFields fields() { return {cdVolume, masterVolume, bassLevel, trebleLevel}; }
};

class VolumeMixerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running on missing sliders.
        ASSERT_TRUE(window_.masterSlider && window_.cdSlider);
        // The fields follow the Widgets order: master slider, CD slider, readout, bass, treble,
        // then the darkening callback.
        controls_ = std::make_unique<HostedVolumeControls>(HostedVolumeControls::Widgets{
            window_.masterSlider.get(), window_.cdSlider.get(), &window_.volumeReadout, &window_.bassLevel,
            &window_.trebleLevel, [this] {
                ++window_.darkened;
                window_.order.push_back("darken with treble " + window_.trebleLevel.text().toStdString());
            }});
        // connectTo must come after the mixer exists, since the connections hold a reference to
        // it.
        volume_ = std::make_unique<VolumeMixer>(levels_.fields(), device_, *controls_);
        controls_->connectTo(*volume_);
    }

    // Replaces every control with raw mixer values (0 to 65535); a control never given reads as 0.
    void giveMixer(uint32_t master, uint32_t cd, uint32_t bass, uint32_t treble)
    {
        device_.controls = {{{kSpeakersLine, kVolumeControl}, master},
                            {{kCompactDiscLine, kVolumeControl}, cd},
                            {{kSpeakersLine, kBassControl}, bass},
                            {{kSpeakersLine, kTrebleControl}, treble}};
    }

    Levels levels_;
    FakeMixer device_;
    Window window_;
    std::unique_ptr<HostedVolumeControls> controls_;
    std::unique_ptr<VolumeMixer> volume_;
};

TEST_F(VolumeMixerTest, StartUpTakesTheMixerLevelsAndWritesBackWhatTheKnobsSay)
{
    // Reads divide by 100 and truncate: 12345 gives 123 and 50000 gives 500.
    giveMixer(65535, 32767, 12345, 50000);
    QSignalSpy cdMoves(window_.cdSlider.get(), &glissor::AxSliderHost::sliderIsMoving);
    QSignalSpy masterMoves(window_.masterSlider.get(), &glissor::AxSliderHost::sliderIsMoving);
    volume_->readMixerLevels();

    // The order of reads is bass, treble, CD, then master.
    EXPECT_EQ(device_.reads,
              (std::vector<std::string>{"speakers.bass", "speakers.treble", "cd.volume", "speakers.volume"}));
    EXPECT_EQ(levels_.bassLevel, 123);
    EXPECT_EQ(levels_.trebleLevel, 500);
    EXPECT_EQ(window_.bassLevel.text(), "123");
    EXPECT_EQ(window_.trebleLevel.text(), "500");
    // 65535 reads 655: the master knob is already at the top, nothing comes
    // back. 32767 reads 327 and is written back as 32700.
    EXPECT_EQ(levels_.masterVolume, 655);
    EXPECT_EQ(levels_.cdVolume, 327);
    EXPECT_EQ(masterMoves.count(), 0);
    ASSERT_EQ(cdMoves.count(), 1);
    // Knob positions count from the top: level 327 sits at 655 − 327 = 328, and that move's event
    // sets the level back to 655 − 328 = 327, written as 327 × 100 = 32700.
    EXPECT_EQ(cdMoves.at(0).at(0).toInt(), 328);
    EXPECT_EQ(device_.writes, (std::vector<std::string>{"cd.volume=32700"}));
    // The readout shows master, then CD.
    EXPECT_EQ(window_.volumeReadout.text(), "655,327");
    EXPECT_EQ(window_.masterSlider->widget()->toolTip(), "Master Volume");
    EXPECT_EQ(window_.cdSlider->widget()->toolTip(), "CD Audio Volume");
}

TEST_F(VolumeMixerTest, WithoutAMixerEverythingShowsZeroAndKeepsWorking)
{
    QSignalSpy cdMoves(window_.cdSlider.get(), &glissor::AxSliderHost::sliderIsMoving);
    QSignalSpy masterMoves(window_.masterSlider.get(), &glissor::AxSliderHost::sliderIsMoving);
    // With no controls given every read is 0, so both knobs go to position 655, the bottom.
    volume_->readMixerLevels();
    EXPECT_EQ(window_.bassLevel.text(), "0");
    EXPECT_EQ(window_.trebleLevel.text(), "0");
    EXPECT_EQ(window_.volumeReadout.text(), "0,0");
    // Both knobs go to the bottom.
    ASSERT_EQ(cdMoves.count(), 1);
    ASSERT_EQ(masterMoves.count(), 1);
    EXPECT_EQ(cdMoves.at(0).at(0).toInt(), 655);
    EXPECT_EQ(masterMoves.at(0).at(0).toInt(), 655);
    EXPECT_TRUE(device_.writes.empty());

    // Bass steps by 20 while a CD remote step moves the knob 50, from 0 to 50 here, even with no
    // mixer.
    volume_->stepBass(LevelStep::Up);
    volume_->cdVolumeUp();
    EXPECT_EQ(window_.bassLevel.text(), "20");
    EXPECT_EQ(window_.volumeReadout.text(), "0,50");
}

TEST_F(VolumeMixerTest, SteppersMoveByTwentyClampAndAlwaysWrite)
{
    struct Case {
        const char* name;
        int bass, treble;
        void (VolumeMixer::*click)(LevelStep);
        LevelStep step;
        int expectBass, expectTreble;
        std::string write;
    };
    // Each step is clamped to 0..655 and written as level × 100 even when it does not change, e.g.
    // 650 + 20 = 670 is clamped to 655 and written as 65500.
    const std::vector<Case> cases = {
        {"bass up at 650 gives 655", 650, 0, &VolumeMixer::stepBass, LevelStep::Up, 655, 0, "speakers.bass=65500"},
        {"bass up at 655 writes 65500 again", 655, 0, &VolumeMixer::stepBass, LevelStep::Up, 655, 0,
         "speakers.bass=65500"},
        {"bass down at 5 gives 0", 5, 0, &VolumeMixer::stepBass, LevelStep::Down, 0, 0, "speakers.bass=0"},
        {"bass down in range", 300, 0, &VolumeMixer::stepBass, LevelStep::Down, 280, 0, "speakers.bass=28000"},
        {"treble up at 640 gives 655", 0, 640, &VolumeMixer::stepTreble, LevelStep::Up, 0, 655,
         "speakers.treble=65500"},
        {"treble down at 10 gives 0", 0, 10, &VolumeMixer::stepTreble, LevelStep::Down, 0, 0, "speakers.treble=0"},
        {"treble down at 0 stays 0", 0, 0, &VolumeMixer::stepTreble, LevelStep::Down, 0, 0, "speakers.treble=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Controls and the write log are reset for each case, and the starting levels are set
        // straight into levels_.
        giveMixer(0, 0, 0, 0);
        device_.writes.clear();
        levels_.bassLevel = c.bass;
        levels_.trebleLevel = c.treble;
        (volume_.get()->*c.click)(c.step);
        EXPECT_EQ(levels_.bassLevel, c.expectBass);
        EXPECT_EQ(levels_.trebleLevel, c.expectTreble);
        EXPECT_EQ(device_.writes, std::vector<std::string>{c.write});
        const bool bassClick = c.click == &VolumeMixer::stepBass;
        EXPECT_EQ((bassClick ? window_.bassLevel : window_.trebleLevel).text().toInt(),
                  bassClick ? c.expectBass : c.expectTreble);
    }
}

// Only treble down darkens, once, while the label still reads "100", before it drops to 80; the
// following up step brings the label back to "100" and bass down darkens nothing.
TEST_F(VolumeMixerTest, TrebleDownDarkensTheStripFirst)
{
    giveMixer(0, 0, 0, 0);
    levels_.trebleLevel = 100;
    window_.trebleLevel.setText("100");
    volume_->stepTreble(LevelStep::Down);
    volume_->stepTreble(LevelStep::Up);
    volume_->stepBass(LevelStep::Down);
    EXPECT_EQ(window_.order, std::vector<std::string>{"darken with treble 100"});
    EXPECT_EQ(window_.trebleLevel.text(), "100");
}

TEST_F(VolumeMixerTest, RemoteStepsMoveTheKnobAndClampAtTheEnds)
{
    // 63000 / 100 = 630, so the knob sits 655 − 630 = 25 from the top.
    giveMixer(65535, 63000, 0, 0); // CD-audio at 630: its knob 25 down
    volume_->readMixerLevels();
    device_.writes.clear();

    // A 50 step up from position 25 stops at 0, and that move's event sets 655 − 0 = 655.
    volume_->cdVolumeUp(); // to the top: the knob's event sets 655
    EXPECT_EQ(levels_.cdVolume, 655);
    EXPECT_EQ(device_.writes, std::vector<std::string>{"cd.volume=65500"});
    EXPECT_EQ(window_.volumeReadout.text(), "655,655");

    device_.writes.clear();
    // The knob cannot move, so no event fires and no level is written.
    volume_->cdVolumeUp(); // knob already at the top: no event, only the clamp
    EXPECT_EQ(levels_.cdVolume, 655);
    EXPECT_TRUE(device_.writes.empty());

    // A step down moves 50: 655 − 50 = 605, written as 60500.
    volume_->stepCdVolume(LevelStep::Down);
    EXPECT_EQ(levels_.cdVolume, 605);
    EXPECT_EQ(device_.writes, std::vector<std::string>{"cd.volume=60500"});
}

// The desktop's media controls set the CD-audio level outright.
TEST_F(VolumeMixerTest, ASetLevelMovesTheKnobThereAndWritesItOnce)
{
    giveMixer(65535, 63000, 0, 0); // CD-audio at 630: its knob 25 down
    volume_->readMixerLevels();
    QSignalSpy cdMoves(window_.cdSlider.get(), &glissor::AxSliderHost::sliderIsMoving);
    struct Case {
        int asked;
        int16_t level;
        std::vector<std::string> writes;
    };
    // The cases run in order: the last one relies on the case before it having left the level at
    // 0.
    const Case cases[] = {
        {300, 300, {"cd.volume=30000"}},
        {1000, 655, {"cd.volume=65500"}}, // past the top: the top
        {-5, 0, {"cd.volume=0"}},
        {0, 0, {}}, // where it is: nothing moves, nothing is written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        device_.writes.clear();
        cdMoves.clear();
        volume_->setCdVolume(c.asked);
        EXPECT_EQ(levels_.cdVolume, c.level);
        EXPECT_EQ(device_.writes, c.writes);
        EXPECT_EQ(window_.volumeReadout.text(), "655," + QString::number(c.level));
        if (!c.writes.empty()) {
            ASSERT_FALSE(cdMoves.isEmpty());
            // The knob's event carries its position from the top, e.g. asking for 300 gives 655 −
            // 300 = 355.
            EXPECT_EQ(cdMoves.last().at(0).toInt(), VolumeMixer::kMaxLevel - c.level);
        }
    }
}

TEST_F(VolumeMixerTest, RemoteDownAtZeroRaisesNothingAndShowsZero)
{
    giveMixer(65535, 0, 0, 0);
    // Level 0 puts the knob at position 655; a further step down cannot move it, yet the readout
    // is still refreshed.
    volume_->readMixerLevels(); // knob moved to the bottom
    device_.writes.clear();
    QSignalSpy cdMoves(window_.cdSlider.get(), &glissor::AxSliderHost::sliderIsMoving);
    volume_->cdVolumeDown();
    EXPECT_EQ(cdMoves.count(), 0);
    EXPECT_EQ(levels_.cdVolume, 0);
    EXPECT_TRUE(device_.writes.empty());
    EXPECT_EQ(window_.volumeReadout.text(), "655,0");
}

TEST_F(VolumeMixerTest, DraggingASliderSetsItsLevelFromTheTop)
{
    giveMixer(65535, 65535, 0, 0);
    volume_->readMixerLevels();
    // From the top, moving 100 gives 655 − 100 = 555, written as 55500; moving 655 gives 0.
    window_.masterSlider->moveKnobBy(100);
    window_.cdSlider->moveKnobBy(655);
    EXPECT_EQ(levels_.masterVolume, 555);
    EXPECT_EQ(levels_.cdVolume, 0);
    EXPECT_EQ(device_.writes, (std::vector<std::string>{"speakers.volume=55500", "cd.volume=0"}));
    EXPECT_EQ(window_.volumeReadout.text(), "555,0");
}

// Press and move carry the held left button; a release passes no held button, as after a real
// release.
void sendMouse(QWidget* widget, QEvent::Type type, int y, Qt::MouseButtons held)
{
    const QPointF at(6, y); // across the knob's middle
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

TEST_F(VolumeMixerTest, LevelsAreKeptWhenADragEndsAndAfterEachClickNotAtEachStep)
{
    giveMixer(65535, 65535, 32768, 32768);
    volume_->readMixerLevels();
    EXPECT_EQ(device_.saves, 0);
    device_.writes.clear();

    QWidget* knob = window_.cdSlider->widget();
    // A press and six moves down the knob write the level at each step, but none is kept until the
    // release.
    sendMouse(knob, QEvent::MouseButtonPress, 2, Qt::LeftButton);
    for (int y = 5; y <= 30; y += 5)
        sendMouse(knob, QEvent::MouseMove, y, Qt::LeftButton);
    EXPECT_GE(device_.writes.size(), 5u);
    EXPECT_LT(levels_.cdVolume, 655);
    EXPECT_EQ(device_.saves, 0);
    sendMouse(knob, QEvent::MouseButtonRelease, 30, Qt::NoButton);
    EXPECT_EQ(device_.saves, 1);

    // Clicks are single steps: each is kept at once.
    volume_->cdVolumeUp();
    volume_->stepBass(LevelStep::Up);
    volume_->stepTreble(LevelStep::Down);
    EXPECT_EQ(device_.saves, 4);
}

TEST(MixerLevels, ReadsDivideByAHundredAndWritesMultiply)
{
    // Controls that do nothing and report a top of 655 let the level arithmetic be checked with no
    // window.
    struct NoControls final : VolumeControls {
        void setVolumeText(const QString&) override {}
        void setBassText(const QString&) override {}
        void setTrebleText(const QString&) override {}
        int16_t sliderMaxValue(VolumeSlider) override { return 655; }
        void remoteIt(VolumeSlider, int16_t) override {}
        void darkenButtons() override {}
    } none;
    Levels levels;
    FakeMixer device;
    VolumeMixer volume(levels.fields(), device, none);
    device.controls[{kSpeakersLine, kVolumeControl}] = 0;
    // Truncating division: 32767 gives 327, 99 gives 0, 100 gives 1.
    for (auto [value, level] :
         std::vector<std::pair<uint32_t, int>>{{65535, 655}, {32767, 327}, {99, 0}, {100, 1}, {0, 0}}) {
        device.controls[{kSpeakersLine, kVolumeControl}] = value;
        EXPECT_EQ(volume.getMixerLevel(kSpeakersLine, kVolumeControl), level) << value;
    }
    // A control the device does not have reads as 0.
    EXPECT_EQ(volume.getMixerLevel(kCompactDiscLine, kBassControl), 0);
    // A write multiplies by 100: 327 becomes 32700.
    volume.setMixerLevel(kSpeakersLine, kVolumeControl, 327);
    EXPECT_EQ((device.controls[{kSpeakersLine, kVolumeControl}]), 32700u);
}

} // namespace
