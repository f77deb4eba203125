/*
 * Tests the message board: showMessage trims the caller's text and pads it in place, then shows it
 * as it is, cuts it with "..", or scrolls it with " - " appended, counting one cell for each
 * user-perceived character. It also checks that a shown title keeps its trimmed and padded form,
 * and that applyColours repaints the displays, every label, the drive lights, the grid and the
 * other painted parts from the current state.
 */
#include "engine/tests/engine_fixture.h"
#include "testsupport/table_row.h"

namespace {

using MessageLine = EngineTest;

TEST_F(MessageLine, TextsAreFittedCutOrScrolled)
{
    // One row for each message: the board's scroll and track-number settings, the player state,
    // and the expected stored text, shown text and effect.
    struct Case {
        const char* text;
        bool scroll;
        int trackNumbers;
        bool stopped;
        const char* fitted; // what the caller's string becomes
        const char* shown;
        deck::BoardEffect effect;
    };
    // Worked rows: "LOADING..." (10 cells) is padded to 12; "Thirteen char" (13 cells) gains two
    // blanks in the caller's string, and is cut to "Thirteen c.." unless scrolling is on or track
    // numbers are shown while playing.
    const Case cases[] = {
        {"LOADING...", false, 0, true, "LOADING...  ", "LOADING...  ", deck::BoardEffect::Static},
        {"  Twelve chars  ", false, 0, true, "Twelve chars", "Twelve chars", deck::BoardEffect::Static},
        {"Thirteen char", false, 0, true, "Thirteen char  ", "Thirteen c..", deck::BoardEffect::Static},
        {"Thirteen char", true, 0, true, "Thirteen char  ", "Thirteen char - ", deck::BoardEffect::Scroll},
        {"Thirteen char", false, 1, false, "Thirteen char  ", "Thirteen char - ", deck::BoardEffect::Scroll},
        {"Thirteen char", false, 1, true, "Thirteen char  ", "Thirteen c..", deck::BoardEffect::Static},
        {"", false, 0, true, "            ", "            ", deck::BoardEffect::Static},
        // One cell a character: a letter with its accent, a character beyond U+FFFF.
        {"Cafe\u0301 au lai", false, 0, true, "Cafe\u0301 au lai ", "Cafe\u0301 au lai ", deck::BoardEffect::Static},
        {"\U00020BB7\u91ce\u5bb6 eleven", false, 0, true, "\U00020BB7\u91ce\u5bb6 eleven  ",
         "\U00020BB7\u91ce\u5bb6 eleven  ", deck::BoardEffect::Static},
        {"\U00020BB7\u91ce\u5bb6 and twelve", false, 0, true, "\U00020BB7\u91ce\u5bb6 and twelve  ",
         "\U00020BB7\u91ce\u5bb6 and tw..", deck::BoardEffect::Static},
        {"\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5"
         "\U0001F3B5\U0001F3B5",
         false, 0, true,
         "\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5"
         "\U0001F3B5\U0001F3B5  ",
         "\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5\U0001F3B5..",
         deck::BoardEffect::Static},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tableRow(cases, c));
        state_.scrollLongTitles = c.scroll;
        state_.showTrackNumbers = c.trackNumbers;
        state_.stopped = c.stopped;
        // A mutable copy, because showMessage rewrites its argument.
        QString text = c.text;
        const int refits = board_.refits;
        engine_.showMessage(text);
        EXPECT_EQ(text, c.fitted) << c.text;
        EXPECT_EQ(board_.caption, c.shown) << c.text;
        EXPECT_EQ(board_.effect, c.effect) << c.text;
        // Every message sets the board's interval to 20 ms, whatever the effect.
        EXPECT_EQ(board_.interval, 20);
        EXPECT_EQ(board_.refits, refits + 1) << "the board is re-fitted before each caption";
    }
}

TEST_F(MessageLine, AShownTitleKeepsItsTrimmedForm)
{
    loadDisc(3);
    record_.title = QStringLiteral("   Leading");
    // Stopping shows the disc title, which leaves the stored title trimmed and re-padded.
    engine_.stopPlayback();
    EXPECT_EQ(record_.title.text(), padded("Leading"));
}

TEST_F(MessageLine, ApplyColoursRepaintsEverything)
{
    loadDisc(12);
    state_.playMode = PlayMode::Repeat;
    state_.stopped = false;
    state_.paused = true;
    state_.timeMode = TimeMode::DiscElapsed;
    state_.driveCount = 2;
    state_.nextTrack = 3;
    state_.brightColor = 0x0000ff;
    state_.darkColor = 0x000080;
    timeLcd_.caption = "12:34";

    // The first colour goes to the board, and the second goes to the time display and the remote
    // display, whose captions are reset.
    engine_.applyColours(0x111111, 0x222222);
    EXPECT_EQ(board_.foreColor, 0x111111);
    EXPECT_EQ(std::pair(timeLcd_.foreColor, remoteLcd_.foreColor), std::pair(0x222222, 0x222222));
    EXPECT_EQ(std::pair(timeLcd_.caption, remoteLcd_.caption), std::pair(QString("00:00"), QString("00")));

    // Reads every label's colour in index order for one comparison.
    const std::vector<int32_t> labels = [&] {
        std::vector<int32_t> v;
        v.reserve(deck::kLabelCount);
        for (int i = 0; i < deck::kLabelCount; ++i)
            v.push_back(window_.label(i));
        return v;
    }();
    // With this state the lit labels are Title (no track numbers), FromStart (DiscElapsed),
    // Repeat, and Pause (paused); Stop is dark because the player is not stopped.
    const int32_t b = 0x0000ff, d = 0x000080;
    //  Title Track Elap Rem FromStart ToEnd Repeat One Shuffle Stop Pause Program
    EXPECT_EQ(labels, (std::vector<int32_t>{b, d, d, d, b, d, b, d, d, d, b, d}));
    // With two drives, indicator 2 is lit and indicator 3 is dark.
    EXPECT_EQ(window_.colour(Painted::DriveIndicator, 2), b);
    EXPECT_EQ(window_.colour(Painted::DriveIndicator, 3), d);
    // With nextTrack 3, grid index 1 (track 2) is dark, index 2 (track 3) is lit, and index 12
    // (track 13) is black.
    EXPECT_EQ(window_.gridNumber(1), d);
    EXPECT_EQ(window_.gridNumber(2), b);
    EXPECT_EQ(window_.gridNumber(12), 0);
    EXPECT_EQ(window_.colour(Painted::StripButton, 7), d);
    EXPECT_EQ(window_.colour(Painted::Frame, 13), b);
    EXPECT_EQ(window_.colour(Painted::ArrowStroke, 0), b);
    EXPECT_EQ(window_.colour(Painted::TrebleLevel, 0), b);

    // Without a disc every mode light and Stop and Pause go dark.
    state_.playMode = PlayMode::NoDisc;
    // Repaints the same colours after the mode changes, so only the mode lights differ.
    engine_.applyColours(0x111111, 0x222222);
    EXPECT_EQ(window_.label(deck::kRepeatLabel), d);
    EXPECT_EQ(window_.label(deck::kPauseLabel), d);
}

} // namespace
