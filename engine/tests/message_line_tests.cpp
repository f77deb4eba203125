#include "engine/tests/engine_fixture.h"
#include "testsupport/table_row.h"

namespace {

using MessageLine = EngineTest;

TEST_F(MessageLine, TextsAreFittedCutOrScrolled)
{
    struct Case {
        const char* text;
        bool scroll;
        int trackNumbers;
        bool stopped;
        const char* fitted; // what the caller's string becomes
        const char* shown;
        deck::BoardEffect effect;
    };
    const Case cases[] = {
        {"LOADING...", false, 0, true, "LOADING...  ", "LOADING...  ", deck::BoardEffect::Static},
        {"  Twelve chars  ", false, 0, true, "Twelve chars", "Twelve chars", deck::BoardEffect::Static},
        {"Thirteen char", false, 0, true, "Thirteen char  ", "Thirteen c..", deck::BoardEffect::Static},
        {"Thirteen char", true, 0, true, "Thirteen char  ", "Thirteen char - ", deck::BoardEffect::Scroll},
        {"Thirteen char", false, 1, false, "Thirteen char  ", "Thirteen char - ", deck::BoardEffect::Scroll},
        {"Thirteen char", false, 1, true, "Thirteen char  ", "Thirteen c..", deck::BoardEffect::Static},
        {"", false, 0, true, "            ", "            ", deck::BoardEffect::Static},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TableRow(cases, c));
        state.ScrollLongTitles = c.scroll;
        state.ShowTrackNumbers = c.trackNumbers;
        state.Stopped = c.stopped;
        QString text = c.text;
        const int refits = board.refits;
        engine.ShowMessage(text);
        EXPECT_EQ(text, c.fitted) << c.text;
        EXPECT_EQ(board.caption, c.shown) << c.text;
        EXPECT_EQ(board.effect, c.effect) << c.text;
        EXPECT_EQ(board.interval, 20);
        EXPECT_EQ(board.refits, refits + 1) << "the board is re-fitted before each caption";
    }
}

TEST_F(MessageLine, AShownTitleKeepsItsTrimmedForm)
{
    loadDisc(3);
    record.Title = QStringLiteral("   Leading");
    engine.StopPlayback();
    EXPECT_EQ(record.Title.text(), padded("Leading"));
}

TEST_F(MessageLine, ApplyColoursRepaintsEverything)
{
    loadDisc(12);
    state.PlayMode = PlayMode::Repeat;
    state.Stopped = false;
    state.Paused = true;
    state.TimeMode = TimeMode::DiscElapsed;
    state.DriveCount = 2;
    state.NextTrack = 3;
    state.BrightColor = 0x0000ff;
    state.DarkColor = 0x000080;
    timeLcd.caption = "12:34";

    engine.ApplyColours(0x111111, 0x222222);
    EXPECT_EQ(board.foreColor, 0x111111);
    EXPECT_EQ(std::pair(timeLcd.foreColor, remoteLcd.foreColor), std::pair(0x222222, 0x222222));
    EXPECT_EQ(std::pair(timeLcd.caption, remoteLcd.caption), std::pair(QString("00:00"), QString("00")));

    const std::vector<int32_t> labels = [&] {
        std::vector<int32_t> v;
        v.reserve(deck::kLabelCount);
        for (int i = 0; i < deck::kLabelCount; ++i)
            v.push_back(window.label(i));
        return v;
    }();
    const int32_t B = 0x0000ff, D = 0x000080;
    //  Title Track Elap Rem FromStart ToEnd Repeat One Shuffle Stop Pause Program
    EXPECT_EQ(labels, (std::vector<int32_t>{B, D, D, D, B, D, B, D, D, D, B, D}));
    EXPECT_EQ(window.colour(Painted::DriveIndicator, 2), B);
    EXPECT_EQ(window.colour(Painted::DriveIndicator, 3), D);
    EXPECT_EQ(window.gridNumber(1), D);
    EXPECT_EQ(window.gridNumber(2), B);
    EXPECT_EQ(window.gridNumber(12), 0);
    EXPECT_EQ(window.colour(Painted::StripButton, 7), D);
    EXPECT_EQ(window.colour(Painted::Frame, 13), B);
    EXPECT_EQ(window.colour(Painted::Line, 0), B);
    EXPECT_EQ(window.colour(Painted::lbltreble, 0), B);

    // Without a disc every mode light and Stop and Pause go dark.
    state.PlayMode = PlayMode::NoDisc;
    engine.ApplyColours(0x111111, 0x222222);
    EXPECT_EQ(window.label(deck::kRepeatLabel), D);
    EXPECT_EQ(window.label(deck::kPauseLabel), D);
}

} // namespace
