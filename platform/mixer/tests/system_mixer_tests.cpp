/*
 * Tests SystemMixer against a FakeCard whose controls each test chooses, with StreamLevels backed
 * by a file in a temporary directory. The tests check where each line and control is routed, and
 * that values above full scale are clamped. They also check that a drag applies each step without
 * writing the file, and that saved levels reach the next StreamLevels. Finally, they check that a
 * damaged file falls back to defaults and that the ALSA mixer is quietly absent without a card.
 */
#include "platform/mixer/card_mixer.h"
#include "platform/mixer/system_mixer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

using namespace mixer;

namespace {

// A card with whichever controls a test gives it.
class FakeCard final : public CardMixer {
public:
    bool hasCard = true;
    // Only controls present as keys exist; read and write fail for the rest, as on a card that
    // lacks them.
    std::map<CardControl, uint32_t> controls;

    bool present() override { return hasCard; }
    std::optional<uint32_t> read(CardControl c) override
    {
        if (!hasCard || !controls.contains(c))
            return std::nullopt;
        return controls[c];
    }
    bool write(CardControl c, uint32_t v) override
    {
        if (!hasCard || !controls.contains(c))
            return false;
        controls[c] = v;
        return true;
    }
};

class SystemMixerTest : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    QString file() const { return dir_.filePath("cdstream.ini"); }
};

TEST_F(SystemMixerTest, EachLineAndControlReachesItsPlace)
{
    struct Case {
        const char* name;
        bool hasCard;
        std::vector<CardControl> cardControls;
        uint32_t line, control;
        const char* expected; // "card", "stream" or "none"
    };
    const std::vector<Case> cases = {
        {"master volume on the card", true, {CardControl::Master}, kSpeakersLine, kVolumeControl, "card"},
        {"card bass", true, {CardControl::Master, CardControl::Bass}, kSpeakersLine, kBassControl, "card"},
        {"card treble", true, {CardControl::Treble}, kSpeakersLine, kTrebleControl, "card"},
        {"no card bass: software", true, {CardControl::Master}, kSpeakersLine, kBassControl, "stream"},
        {"no card treble: software", true, {CardControl::Master}, kSpeakersLine, kTrebleControl, "stream"},
        {"cd volume is the stream", true, {CardControl::Master}, kCompactDiscLine, kVolumeControl, "stream"},
        {"cd volume without a card", false, {}, kCompactDiscLine, kVolumeControl, "stream"},
        {"no card: no master", false, {}, kSpeakersLine, kVolumeControl, "none"},
        {"no card: no bass", false, {}, kSpeakersLine, kBassControl, "none"},
        {"card without master", true, {CardControl::Bass}, kSpeakersLine, kVolumeControl, "none"},
        {"no tone on the cd line", true, {CardControl::Master}, kCompactDiscLine, kBassControl, "none"},
        {"unknown line", true, {CardControl::Master}, 0x1003, kVolumeControl, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no file, so the stream reads its defaults: volume 65535 and tone
        // 32768.
        QFile::remove(file());
        FakeCard card;
        card.hasCard = c.hasCard;
        for (CardControl control : c.cardControls)
            card.controls[control] = 1234;
        StreamLevels stream(file());
        SystemMixer system(card, stream);

        uint32_t value = 7;
        // The read comes before the write, so value holds the level as it was, and the write of
        // 40000 is then checked against the expected target.
        const bool read = system.readControl(c.line, c.control, value);
        const bool wrote = system.writeControl(c.line, c.control, 40000);
        const std::string where = c.expected;
        EXPECT_EQ(read, where != "none");
        EXPECT_EQ(wrote, where != "none");
        if (where == "card") {
            EXPECT_EQ(value, 1234u);
            // Exactly one card control must hold 40000, which shows the write reached one control
            // and no other.
            EXPECT_EQ(
                std::count_if(card.controls.begin(), card.controls.end(), [](auto& kv) { return kv.second == 40000; }),
                1);
        } else if (where == "stream") {
            EXPECT_EQ(value, c.control == kVolumeControl ? 65535u : 32768u);
            uint32_t after = 0;
            // Reading back through the mixer confirms the stream kept the write.
            system.readControl(c.line, c.control, after);
            EXPECT_EQ(after, 40000u);
        } else {
            EXPECT_EQ(value, 7u); // a failed read leaves the buffer alone
            for (auto& [control, v] : card.controls)
                EXPECT_EQ(v, 1234u);
        }
    }
}

TEST_F(SystemMixerTest, WritesAboveFullScaleAreFullScale)
{
    FakeCard card;
    card.controls[CardControl::Master] = 0;
    StreamLevels stream(file());
    SystemMixer system(card, stream);
    EXPECT_TRUE(system.writeControl(kSpeakersLine, kVolumeControl, 70000));
    EXPECT_EQ(card.controls[CardControl::Master], 65535u);
    EXPECT_TRUE(system.writeControl(kCompactDiscLine, kVolumeControl, 99999));
    EXPECT_EQ(stream.value(StreamControl::Volume), 65535u);
}

TEST_F(SystemMixerTest, ADragOfTheCdLevelAppliesEachStepWithoutWritingTheFile)
{
    FakeCard card;
    StreamLevels stream(file());
    SystemMixer system(card, stream);
    for (uint32_t value = 65500; value >= 32700; value -= 100)
        EXPECT_TRUE(system.writeControl(kCompactDiscLine, kVolumeControl, value));
    EXPECT_EQ(stream.value(StreamControl::Volume), 32700u);
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(SystemMixerTest, SavedStreamLevelsAreKeptAcrossRuns)
{
    FakeCard card;
    StreamLevels first(file());
    SystemMixer system(card, first);
    EXPECT_TRUE(system.writeControl(kCompactDiscLine, kVolumeControl, 32700));
    first.setValue(StreamControl::Treble, 100);
    // Nothing has been saved yet, so a fresh reader of the file still sees the default volume.
    EXPECT_EQ(StreamLevels(file()).value(StreamControl::Volume), 65535u);

    EXPECT_TRUE(system.saveLevels());
    StreamLevels second(file());
    EXPECT_EQ(second.value(StreamControl::Volume), 32700u);
    EXPECT_EQ(second.value(StreamControl::Bass), 32768u);
    EXPECT_EQ(second.value(StreamControl::Treble), 100u);

    // Nothing new: the file is left alone.
    QFile::remove(file());
    EXPECT_TRUE(system.saveLevels());
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(SystemMixerTest, DamagedStreamFileGivesFullVolumeAndFlatTone)
{
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each entry is bad in its own way: not a number, negative, or above 65535, followed by stray
    // bytes.
    f.write("[CdStream]\nVolume=loud\nBass=-5\nTreble=9999999\n\x01\x02garbage");
    f.close();
    StreamLevels levels(file());
    EXPECT_EQ(levels.value(StreamControl::Volume), 65535u);
    EXPECT_EQ(levels.value(StreamControl::Bass), 32768u);
    EXPECT_EQ(levels.value(StreamControl::Treble), 32768u);
    levels.setValue(StreamControl::Bass, 1000);
    // Saving after a damaged read writes all three keys afresh, so the new bass is read back.
    EXPECT_TRUE(levels.save());
    EXPECT_EQ(StreamLevels(file()).value(StreamControl::Bass), 1000u);
}

TEST(AlsaCardMixer, WithoutASoundCardEverythingIsQuietlyAbsent)
{
    auto card = makeAlsaCardMixer();
    // With a card present the test would change real levels, so it runs only on machines without
    // one.
    if (card->present())
        GTEST_SKIP() << "a sound card is present; its levels are left alone";
    for (CardControl c : {CardControl::Master, CardControl::Bass, CardControl::Treble}) {
        EXPECT_FALSE(card->read(c).has_value());
        EXPECT_FALSE(card->write(c, 1000));
    }
}

} // namespace
