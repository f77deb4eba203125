/*
 * Drives the options pages through the OptionsTest fixture. Each test seeds settings and player
 * state, opens the page and works its controls. It then checks what the widgets show, what save
 * writes to the settings file, and which message boxes, colour picks and applied colours the
 * fixture recorded. Settings are stored as text, so the tests compare exact strings, including the
 * blank in front of decimal colours. save stands for OK, and a page left with only load stands for
 * Cancel.
 */
#include "display/colour.h"
#include "testsupport/qt_print.h"
#include "ui/common/window_ability_tips.h"
#include "ui/options/colour_box.h"
#include "ui/options/default_player_buttons.h"
#include "ui/options/tests/options_fixture.h"
#include "ui/themefiles/maker_links.h"
#include "ui/themefiles/tests/theme_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace options_fixture;

namespace {

// The exact refusal text for a skip outside 1 to 10; tests compare it with the message box the
// fixture recorded.
const QString kInvalidSkip = "Invalid value! Must be 1 - 10.";
QString themeMessage()
{
    // The notice save shows when a theme lacks one of the colours it needs; it is built the same
    // way here so the comparison stays exact.
    return "Some theme color information is not available. Please download themes from " + themesPageAddress();
}

QString settingsText()
{
    // The whole settings file as text, so two snapshots can prove nothing was written; a file that
    // cannot be opened reads as empty.
    QFile file(settingsFilePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

int32_t textColour(QLabel& label)
{
    // A label's text colour in the same int32_t form the colour boxes report, so label and box
    // values compare directly.
    return colourFromRgb(label.palette().color(QPalette::WindowText).rgb());
}

} // namespace

TEST_F(OptionsTest, AFreshUserSeesTealLabelsAndTheColoursGreyedOut)
{
    OptionsPages& page = open();
    // With no settings at all, both digit colours default to 0x808000 and the dot screen and time
    // colours to 16744576.
    EXPECT_EQ(page.darkColourBox().colour(), 0x808000);
    EXPECT_EQ(page.brightColourBox().colour(), 0x808000);
    EXPECT_EQ(page.boardColourBox().colour(), 16744576);
    EXPECT_EQ(page.timeColourBox().colour(), 16744576);
    // sampleLabel(0), (1) and (2) follow the dark, bright and board boxes.
    EXPECT_EQ(textColour(page.sampleLabel(1)), 0x808000);
    EXPECT_EQ(textColour(page.sampleLabel(2)), 16744576);
    // Theme colours start on, and that alone greys out the colour group.
    EXPECT_TRUE(page.themeColoursBox().isChecked());
    EXPECT_FALSE(page.colourGroup().isEnabled());
    // The default skip of 3000 ms is shown in seconds.
    EXPECT_EQ(page.skipBox().text(), "3");
    for (QCheckBox* box : {&page.topMostBox(), &page.remoteBox(), &page.minimisedBox(), &page.trayBox(),
                           &page.savePositionBox(), &page.saveRemotePositionBox()})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    // The preview shows the time display's present colour, not the box's.
    EXPECT_EQ(page.preview().caption(), "3:50");
    EXPECT_EQ(page.preview().foreColor(), kTimeDisplayNow);
    EXPECT_FALSE(page.preview().showUnlitSegments());
    EXPECT_EQ(page.playerButtons().defaultPlayerButton().text(), "Set Quillon as default player");
    EXPECT_EQ(page.playerButtons().autoRunButton().text(), "AutoRun");
    // Opening alone raises no message box.
    EXPECT_TRUE(shown_.empty());
}

TEST_F(OptionsTest, OpeningReadsEveryOptionAndLowersATopMostDeck)
{
    // Boolean settings count only as the exact text "True".
    saveSetting("Savepos", "True");
    saveSetting("Saveremotepos", "True");
    saveSetting("StartRemote", "True");
    saveSetting("StartMin", "true"); // only the exact text counts
    saveSetting("StartTray", "True");
    saveSetting("Usetheme", "False");
    // Colours are read in decimal with a leading blank and in the &H hexadecimal form: 255 reaches
    // the dark label and &HFF00 the bright one.
    saveSetting("Dark", " 255");
    saveSetting("Bright", "&HFF00");
    saveSetting("LCD", " 16711680");
    saveSetting("Defaultplayer", "Quillon");
    // 2500 ms shows as "2.5", so the skip box keeps fractions of a second.
    state_.skipMillis = 2500;
    // A deck showing itself top-most starts the box checked and is lowered once on open.
    topMost_.captionShown = true;

    OptionsPages& page = open();
    EXPECT_TRUE(page.savePositionBox().isChecked());
    EXPECT_TRUE(page.saveRemotePositionBox().isChecked());
    EXPECT_TRUE(page.remoteBox().isChecked());
    EXPECT_FALSE(page.minimisedBox().isChecked());
    EXPECT_TRUE(page.trayBox().isChecked());
    EXPECT_FALSE(page.themeColoursBox().isChecked());
    EXPECT_TRUE(page.colourGroup().isEnabled());
    EXPECT_EQ(page.skipBox().text(), "2.5");
    EXPECT_EQ(textColour(page.sampleLabel(0)), 255);
    EXPECT_EQ(textColour(page.sampleLabel(1)), 0xFF00);
    EXPECT_EQ(textColour(page.sampleLabel(2)), 0xFF0000);
    // Once the stored default is the player the button offered before, the button offers the other
    // one.
    EXPECT_EQ(page.playerButtons().defaultPlayerButton().text(), "Set MSCD as default player");
    EXPECT_TRUE(page.topMostBox().isChecked());
    // Exactly one call, with kNotTopMost.
    EXPECT_EQ(topMost_.calls, std::vector<int>{kNotTopMost});
    // The fixture's default desktop honours stacking and placement, so these switches stay live
    // and carry no tip.
    for (QCheckBox* box : {&page.topMostBox(), &page.savePositionBox(), &page.saveRemotePositionBox()}) {
        EXPECT_TRUE(box->isEnabled());
        EXPECT_TRUE(box->toolTip().isEmpty());
    }

    // The check box alone decides whether the colours can be reached.
    page.themeColoursBox().setChecked(true);
    EXPECT_FALSE(page.colourGroup().isEnabled());
    page.themeColoursBox().setChecked(false);
    EXPECT_TRUE(page.colourGroup().isEnabled());

    topMost_.captionShown = false;
    // load reads the top-most state again without lowering the deck a second time; the call list
    // stays at one.
    page.load();
    EXPECT_FALSE(page.topMostBox().isChecked());
    EXPECT_EQ(topMost_.calls.size(), 1u);
}

// A desktop that neither stacks nor places windows greys out the switches
// for both, says why, and leaves their settings for a desktop that does.
TEST_F(OptionsTest, SwitchesTheDesktopCannotHonourAreGreyedOutAndKeepTheirSettings)
{
    saveSetting("Top", "True");
    saveSetting("Savepos", "True");
    saveSetting("Saveremotepos", "False");
    // A desktop with no keep-above, no placement and no restoring of minimised windows.
    windows_ = {.keepAbove = false, .placement = false, .restoreMinimised = false};

    OptionsPages& page = open();
    const struct {
        const char* name;
        QCheckBox& box;
        QString tip;
        bool checked;
    } rows[] = {
        {"top", page.topMostBox(), window_ability_tips::kNoKeepAbove, true},
        {"deck position", page.savePositionBox(), window_ability_tips::kNoPlacement, true},
        {"remote position", page.saveRemotePositionBox(), window_ability_tips::kNoPlacement, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(row.box.isEnabled());
        EXPECT_EQ(row.box.toolTip(), row.tip);
        EXPECT_EQ(row.box.isChecked(), row.checked);
        // Flipping each greyed box shows that save ignores it: the settings below keep the values
        // seeded above.
        row.box.setChecked(!row.checked);
    }
    // Start-with-remote needs neither ability and stays live.
    EXPECT_TRUE(page.remoteBox().isEnabled());
    EXPECT_TRUE(topMost_.calls.empty()) << "a deck that cannot be top-most is not lowered";

    page.save();
    EXPECT_EQ(getSetting("Top"), "True");
    EXPECT_EQ(getSetting("Savepos"), "True");
    EXPECT_EQ(getSetting("Saveremotepos"), "False");
}

TEST_F(OptionsTest, SkipIsCheckedAndTheRestOfOkStillRuns)
{
    struct Case {
        QString typed;
        int16_t millis; // 0: refused
    };
    // Only 1 to 10 is taken: ".5" becomes 500 ms and "1a" counts as 1, i.e. 1000 ms. "0", "11",
    // empty and letters are refused.
    const Case cases[] = {{"0", 0}, {"11", 0}, {"", 0}, {"ab", 0}, {"10", 10000}, {".5", 500}, {"1a", 1000}};
    saveSetting("Usetheme", "False");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Each round resets the setting and state to 4000 ms, so a refusal can be seen to leave
        // both alone.
        saveSetting("skip", "4000");
        saveSetting("Top", "False");
        state_.skipMillis = 4000;
        shown_.clear();
        OptionsPages& page = open();
        page.skipBox().setText(c.typed);
        // Checking top-most before save shows that a refused skip still lets the rest of OK be
        // written: Top always ends "True".
        page.topMostBox().setChecked(true);
        page.save();
        if (c.millis == 0) {
            ASSERT_EQ(shown_.size(), 1u);
            EXPECT_EQ(shown_[0].text, kInvalidSkip);
            // The refusal uses a box with no icon.
            EXPECT_EQ(shown_[0].icon, BoxIcon::Plain);
            EXPECT_EQ(state_.skipMillis, 4000);
            EXPECT_EQ(getSetting("skip"), "4000");
        } else {
            EXPECT_TRUE(shown_.empty());
            EXPECT_EQ(state_.skipMillis, c.millis);
            EXPECT_EQ(getSetting("skip"), QString::number(c.millis));
        }
        EXPECT_EQ(getSetting("Top"), "True");
    }
}

TEST_F(OptionsTest, SkipBoxTakesTwoTypedCharactersButKeepsALongerValue)
{
    // "2.5" is three characters, one more than a user may type, yet it is shown whole.
    state_.skipMillis = 2500;
    OptionsPages& page = open();
    EXPECT_EQ(page.skipBox().text(), "2.5");
    // Typing over the whole text: the third key is refused because the text would grow past two
    // characters and past its previous length.
    page.skipBox().selectAll();
    QTest::keyClicks(&page.skipBox(), "123");
    EXPECT_EQ(page.skipBox().text(), "12");
}

TEST_F(OptionsTest, OkWritesColoursWithTheSignBlankAndAppliesTheUsersOwn)
{
    saveSetting("Usetheme", "False");
    OptionsPages& page = open();
    picks_ = {QColor(0, 0x80, 0x80)}; // teal
    // clicked() opens the picker, which the fixture answers from picks_.
    page.darkColourBox().clicked();
    page.save();

    // The teal pick is 0x808000 with red in the low byte, which is 8421376 in decimal. Bright, LCD
    // and ELCD keep their defaults, and every colour is written with a leading blank.
    EXPECT_EQ(getSetting("Dark"), " 8421376");
    EXPECT_EQ(getSetting("Bright"), " 8421376");
    EXPECT_EQ(getSetting("LCD"), " 16744576");
    EXPECT_EQ(getSetting("ELCD"), " 16744576");
    EXPECT_EQ(getSetting("Usetheme"), "False");
    for (const char* key : {"Savepos", "Saveremotepos", "StartRemote", "Top", "StartMin", "StartTray"})
        EXPECT_EQ(getSetting(key), "False") << key;
    // With theme colours off, OK applies the user's colours exactly once.
    ASSERT_EQ(applied_.size(), 1u);
    EXPECT_EQ(applied_[0].board, 16744576);
    EXPECT_EQ(applied_[0].time, 16744576);
    EXPECT_EQ(applied_[0].dark, 0x808000);
    // The bright colour also lands in the player state.
    EXPECT_EQ(state_.brightColor, 0x808000);
}

TEST_F(OptionsTest, ColourBoxesTakeAPickButNotBlackNorACancel)
{
    saveSetting("Usetheme", "False");
    const QString settingsBefore = settingsText();
    OptionsPages& page = open();
    const int32_t red = 0x0000FF;
    struct Case {
        ColourBox& box;
        std::function<int32_t()> shownColour;
    };
    const Case cases[] = {
        {page.darkColourBox(), [&] { return textColour(page.sampleLabel(0)); }},
        {page.brightColourBox(), [&] { return textColour(page.sampleLabel(1)); }},
        {page.boardColourBox(), [&] { return textColour(page.sampleLabel(2)); }},
        {page.timeColourBox(), [&] { return page.preview().foreColor(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.objectName().toStdString());
        // Black and an invalid colour, which is what a cancelled picker returns, must leave both
        // the box and its display unchanged.
        const int32_t before = c.box.colour();
        const int32_t shownBefore = c.shownColour();
        for (QColor nothing : {QColor(Qt::black), QColor()}) {
            picks_ = {nothing};
            c.box.clicked();
            EXPECT_EQ(c.box.colour(), before);
            EXPECT_EQ(c.shownColour(), shownBefore);
        }
        picks_ = {QColor(Qt::red)};
        // A real mouse click works the same as calling clicked().
        QTest::mouseClick(&c.box, Qt::LeftButton);
        // Qt::red reads back as 0x0000FF, so stored colours keep red in the low byte.
        EXPECT_EQ(c.box.colour(), red);
        EXPECT_EQ(c.shownColour(), red);
    }
    // Only the dot screen's pick reaches the deck before OK.
    EXPECT_EQ(boardColours_, std::vector<int32_t>{red});
    EXPECT_TRUE(applied_.empty());
    EXPECT_EQ(settingsText(), settingsBefore) << "nothing is written before OK";

    // With theme colours in use the boxes do not react.
    page.themeColoursBox().setChecked(true);
    picks_ = {QColor(Qt::green)};
    page.darkColourBox().clicked();
    EXPECT_EQ(page.darkColourBox().colour(), red);
    // picks_ still holds its one entry, so the picker was never opened.
    EXPECT_EQ(picks_.size(), 1u);
}

TEST_F(OptionsTest, ThemeColoursApplyOnlyWhenTheThemeHasAllFour)
{
    theme_fixture::ThemeDir complete;
    // A colour file with all four keys; noBoard lacks MLED.
    complete.withColorIni("[Quillon]\nDark=255\nBright=&HFF00\nELCD=16711680\nMLED=65535\n");
    theme_fixture::ThemeDir noBoard;
    noBoard.withColorIni("[Quillon]\nDark=255\nBright=&HFF00\nELCD=16711680\n");

    state_.themePath = complete.path();
    OptionsPages& page = open();
    page.save();
    EXPECT_TRUE(shown_.empty());
    ASSERT_EQ(applied_.size(), 1u);
    // MLED feeds the board colour and ELCD the time colour.
    EXPECT_EQ(applied_[0].board, 65535);
    EXPECT_EQ(applied_[0].time, 16711680);
    EXPECT_EQ(applied_[0].dark, 255);
    EXPECT_EQ(applied_[0].bright, 0xFF00);
    // The user's own colours are saved all the same, for a later uncheck.
    EXPECT_EQ(getSetting("Dark"), " 8421376");
    EXPECT_EQ(getSetting("Usetheme"), "True");

    state_.themePath = noBoard.path();
    state_.darkColor = 0x111111;
    state_.brightColor = 0x222222;
    // Reload then OK with the incomplete theme: one information notice, no second apply, and the
    // state's colours left as they were.
    page.load();
    page.save();
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].text, themeMessage());
    EXPECT_EQ(shown_[0].icon, BoxIcon::Information);
    EXPECT_EQ(applied_.size(), 1u);
    EXPECT_EQ(state_.darkColor, 0x111111);
    EXPECT_EQ(state_.brightColor, 0x222222);
    // The check box is still saved as "True" even though the theme could not be applied.
    EXPECT_EQ(getSetting("Usetheme"), "True");
}

TEST_F(OptionsTest, CancelWritesNothing)
{
    saveSetting("Usetheme", "False");
    const QString before = settingsText();
    OptionsPages& page = open();
    // Every control is changed before the page is dropped.
    page.skipBox().setText("7");
    for (QCheckBox* box : {&page.topMostBox(), &page.remoteBox(), &page.minimisedBox(), &page.trayBox(),
                           &page.savePositionBox(), &page.saveRemotePositionBox(), &page.themeColoursBox()})
        box->toggle();
    picks_ = {QColor(Qt::red)};
    page.brightColourBox().clicked();
    // The dialog drops the page without calling save.
    page.load();
    EXPECT_EQ(settingsText(), before);
    // 3000 ms is the state's default skip, untouched because save never ran.
    EXPECT_EQ(state_.skipMillis, 3000);
    EXPECT_EQ(page.brightColourBox().colour(), 0x808000);
    EXPECT_TRUE(applied_.empty());
}

TEST_F(OptionsTest, ChangeThemeShowsTheChooser)
{
    OptionsPages& page = open();
    QTest::mouseClick(&page.changeThemeButton(), Qt::LeftButton);
    EXPECT_EQ(themeChooserShown_, 1);
}

TEST_F(OptionsTest, CddbEmailIsLoadedAndSavedWhenItIsAnAddress)
{
    struct Case {
        QString typed;
        QString stored; // what "cddbemail" holds after OK
        bool refused;
    };
    // Blanks around an address are trimmed and an empty box is stored empty; any refusal keeps the
    // old value.
    const Case cases[] = {
        {"me@example.org", "me@example.org", false},
        {"  me@example.org ", "me@example.org", false},
        {"", "", false}, // the program's own address from now on
        {"me", "old@example.org", true},
        {"me@", "old@example.org", true},
        {"me @example.org", "old@example.org", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        saveSetting("cddbemail", "old@example.org");
        shown_.clear();
        OptionsPages& page = open();
        EXPECT_EQ(page.cddbEmailBox().text(), "old@example.org");
        page.cddbEmailBox().setText(c.typed);
        page.save();
        // The "missing" default tells an absent key apart from an empty one.
        EXPECT_EQ(getSetting("cddbemail", "missing"), c.stored);
        // Only this refusal is counted, so other notices do not affect the check.
        const auto refusals = std::count_if(shown_.begin(), shown_.end(), [](const Box& b) {
            return b.text.startsWith("The CDDB e-mail address must have the form name@host");
        });
        EXPECT_EQ(refusals, c.refused ? 1 : 0);
    }
}
