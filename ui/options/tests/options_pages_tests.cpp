#include "display/colour.h"
#include "testsupport/qt_print.h"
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

const QString kInvalidSkip = "Invalid value! Must be 1 - 10.";
QString themeMessage()
{
    return "Some theme color information is not available. Please download themes from " + ThemesPageAddress();
}

QString settingsText()
{
    QFile file(SettingsFilePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

int32_t textColour(QLabel& label)
{
    return ColourFromRgb(label.palette().color(QPalette::WindowText).rgb());
}

} // namespace

TEST_F(OptionsTest, AFreshUserSeesTealLabelsAndTheColoursGreyedOut)
{
    OptionsPages& page = open();
    EXPECT_EQ(page.DarkColor().colour(), 0x808000);
    EXPECT_EQ(page.BrightColor().colour(), 0x808000);
    EXPECT_EQ(page.LEDColor().colour(), 16744576);
    EXPECT_EQ(page.LCDColor().colour(), 16744576);
    EXPECT_EQ(textColour(page.TestLabel(1)), 0x808000);
    EXPECT_EQ(textColour(page.TestLabel(2)), 16744576);
    EXPECT_TRUE(page.chktheme().isChecked());
    EXPECT_FALSE(page.FrameLabelColor().isEnabled());
    EXPECT_EQ(page.txtskip().text(), "3");
    for (QCheckBox* box :
         {&page.CTop(), &page.CRemote(), &page.CMin(), &page.CTray(), &page.chksavepos(), &page.chksaveremotepos()})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    // The preview shows the time display's present colour, not the box's.
    EXPECT_EQ(page.Preview().Caption(), "3:50");
    EXPECT_EQ(page.Preview().ForeColor(), kTimeDisplayNow);
    EXPECT_FALSE(page.Preview().ShowUnlitSegments());
    EXPECT_EQ(page.PlayerButtons().BDP().text(), "Set Quillon as default player");
    EXPECT_EQ(page.PlayerButtons().cmdautorun().text(), "AutoRun");
    EXPECT_TRUE(shown.empty());
}

TEST_F(OptionsTest, OpeningReadsEveryOptionAndLowersATopMostDeck)
{
    SaveSetting("Savepos", "True");
    SaveSetting("Saveremotepos", "True");
    SaveSetting("StartRemote", "True");
    SaveSetting("StartMin", "true"); // only the exact text counts
    SaveSetting("StartTray", "True");
    SaveSetting("Usetheme", "False");
    SaveSetting("Dark", " 255");
    SaveSetting("Bright", "&HFF00");
    SaveSetting("LCD", " 16711680");
    SaveSetting("Defaultplayer", "Quillon");
    state.SkipMillis = 2500;
    topMost.captionShown = true;

    OptionsPages& page = open();
    EXPECT_TRUE(page.chksavepos().isChecked());
    EXPECT_TRUE(page.chksaveremotepos().isChecked());
    EXPECT_TRUE(page.CRemote().isChecked());
    EXPECT_FALSE(page.CMin().isChecked());
    EXPECT_TRUE(page.CTray().isChecked());
    EXPECT_FALSE(page.chktheme().isChecked());
    EXPECT_TRUE(page.FrameLabelColor().isEnabled());
    EXPECT_EQ(page.txtskip().text(), "2.5");
    EXPECT_EQ(textColour(page.TestLabel(0)), 255);
    EXPECT_EQ(textColour(page.TestLabel(1)), 0xFF00);
    EXPECT_EQ(textColour(page.TestLabel(2)), 0xFF0000);
    EXPECT_EQ(page.PlayerButtons().BDP().text(), "Set MSCD as default player");
    EXPECT_TRUE(page.CTop().isChecked());
    EXPECT_EQ(topMost.calls, std::vector<int>{kNotTopMost});

    // The check box alone decides whether the colours can be reached.
    page.chktheme().setChecked(true);
    EXPECT_FALSE(page.FrameLabelColor().isEnabled());
    page.chktheme().setChecked(false);
    EXPECT_TRUE(page.FrameLabelColor().isEnabled());

    topMost.captionShown = false;
    page.load();
    EXPECT_FALSE(page.CTop().isChecked());
    EXPECT_EQ(topMost.calls.size(), 1u);
}

TEST_F(OptionsTest, SkipIsCheckedAndTheRestOfOkStillRuns)
{
    struct Case {
        QString typed;
        int16_t millis; // 0: refused
    };
    const Case cases[] = {{"0", 0}, {"11", 0}, {"", 0}, {"ab", 0}, {"10", 10000}, {".5", 500}, {"1a", 1000}};
    SaveSetting("Usetheme", "False");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        SaveSetting("skip", "4000");
        SaveSetting("Top", "False");
        state.SkipMillis = 4000;
        shown.clear();
        OptionsPages& page = open();
        page.txtskip().setText(c.typed);
        page.CTop().setChecked(true);
        page.save();
        if (c.millis == 0) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, kInvalidSkip);
            EXPECT_EQ(shown[0].icon, BoxIcon::Plain);
            EXPECT_EQ(state.SkipMillis, 4000);
            EXPECT_EQ(GetSetting("skip"), "4000");
        } else {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(state.SkipMillis, c.millis);
            EXPECT_EQ(GetSetting("skip"), QString::number(c.millis));
        }
        EXPECT_EQ(GetSetting("Top"), "True");
    }
}

TEST_F(OptionsTest, SkipBoxTakesTwoTypedCharactersButKeepsALongerValue)
{
    state.SkipMillis = 2500;
    OptionsPages& page = open();
    EXPECT_EQ(page.txtskip().text(), "2.5");
    page.txtskip().selectAll();
    QTest::keyClicks(&page.txtskip(), "123");
    EXPECT_EQ(page.txtskip().text(), "12");
}

TEST_F(OptionsTest, OkWritesColoursWithTheSignBlankAndAppliesTheUsersOwn)
{
    SaveSetting("Usetheme", "False");
    OptionsPages& page = open();
    picks = {QColor(0, 0x80, 0x80)}; // teal
    page.DarkColor().clicked();
    page.save();

    EXPECT_EQ(GetSetting("Dark"), " 8421376");
    EXPECT_EQ(GetSetting("Bright"), " 8421376");
    EXPECT_EQ(GetSetting("LCD"), " 16744576");
    EXPECT_EQ(GetSetting("ELCD"), " 16744576");
    EXPECT_EQ(GetSetting("Usetheme"), "False");
    for (const char* key : {"Savepos", "Saveremotepos", "StartRemote", "Top", "StartMin", "StartTray"})
        EXPECT_EQ(GetSetting(key), "False") << key;
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].board, 16744576);
    EXPECT_EQ(applied[0].time, 16744576);
    EXPECT_EQ(applied[0].dark, 0x808000);
    EXPECT_EQ(state.BrightColor, 0x808000);
}

TEST_F(OptionsTest, ColourBoxesTakeAPickButNotBlackNorACancel)
{
    SaveSetting("Usetheme", "False");
    const QString settingsBefore = settingsText();
    OptionsPages& page = open();
    const int32_t red = 0x0000FF;
    struct Case {
        ColourBox& box;
        std::function<int32_t()> shownColour;
    };
    const Case cases[] = {
        {page.DarkColor(), [&] { return textColour(page.TestLabel(0)); }},
        {page.BrightColor(), [&] { return textColour(page.TestLabel(1)); }},
        {page.LEDColor(), [&] { return textColour(page.TestLabel(2)); }},
        {page.LCDColor(), [&] { return page.Preview().ForeColor(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.objectName().toStdString());
        const int32_t before = c.box.colour();
        const int32_t shownBefore = c.shownColour();
        for (QColor nothing : {QColor(Qt::black), QColor()}) {
            picks = {nothing};
            c.box.clicked();
            EXPECT_EQ(c.box.colour(), before);
            EXPECT_EQ(c.shownColour(), shownBefore);
        }
        picks = {QColor(Qt::red)};
        QTest::mouseClick(&c.box, Qt::LeftButton);
        EXPECT_EQ(c.box.colour(), red);
        EXPECT_EQ(c.shownColour(), red);
    }
    // Only the dot screen's pick reaches the deck before OK.
    EXPECT_EQ(boardColours, std::vector<int32_t>{red});
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(settingsText(), settingsBefore) << "nothing is written before OK";

    // With theme colours in use the boxes do not react.
    page.chktheme().setChecked(true);
    picks = {QColor(Qt::green)};
    page.DarkColor().clicked();
    EXPECT_EQ(page.DarkColor().colour(), red);
    EXPECT_EQ(picks.size(), 1u);
}

TEST_F(OptionsTest, ThemeColoursApplyOnlyWhenTheThemeHasAllFour)
{
    theme_fixture::ThemeDir complete;
    complete.withColorIni("[Quillon]\nDark=255\nBright=&HFF00\nELCD=16711680\nMLED=65535\n");
    theme_fixture::ThemeDir noBoard;
    noBoard.withColorIni("[Quillon]\nDark=255\nBright=&HFF00\nELCD=16711680\n");

    state.ThemePath = complete.path();
    OptionsPages& page = open();
    page.save();
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].board, 65535);
    EXPECT_EQ(applied[0].time, 16711680);
    EXPECT_EQ(applied[0].dark, 255);
    EXPECT_EQ(applied[0].bright, 0xFF00);
    // The user's own colours are saved all the same, for a later uncheck.
    EXPECT_EQ(GetSetting("Dark"), " 8421376");
    EXPECT_EQ(GetSetting("Usetheme"), "True");

    state.ThemePath = noBoard.path();
    state.DarkColor = 0x111111;
    state.BrightColor = 0x222222;
    page.load();
    page.save();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, themeMessage());
    EXPECT_EQ(shown[0].icon, BoxIcon::Information);
    EXPECT_EQ(applied.size(), 1u);
    EXPECT_EQ(state.DarkColor, 0x111111);
    EXPECT_EQ(state.BrightColor, 0x222222);
    EXPECT_EQ(GetSetting("Usetheme"), "True");
}

TEST_F(OptionsTest, CancelWritesNothing)
{
    SaveSetting("Usetheme", "False");
    const QString before = settingsText();
    OptionsPages& page = open();
    page.txtskip().setText("7");
    for (QCheckBox* box : {&page.CTop(), &page.CRemote(), &page.CMin(), &page.CTray(), &page.chksavepos(),
                           &page.chksaveremotepos(), &page.chktheme()})
        box->toggle();
    picks = {QColor(Qt::red)};
    page.BrightColor().clicked();
    // The dialog drops the page without calling save.
    page.load();
    EXPECT_EQ(settingsText(), before);
    EXPECT_EQ(state.SkipMillis, 3000);
    EXPECT_EQ(page.BrightColor().colour(), 0x808000);
    EXPECT_TRUE(applied.empty());
}

TEST_F(OptionsTest, ChangeThemeShowsTheChooser)
{
    OptionsPages& page = open();
    QTest::mouseClick(&page.Chgtheme(), Qt::LeftButton);
    EXPECT_EQ(themeChooserShown, 1);
}

TEST_F(OptionsTest, CddbEmailIsLoadedAndSavedWhenItIsAnAddress)
{
    struct Case {
        QString typed;
        QString stored; // what "cddbemail" holds after OK
        bool refused;
    };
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
        SaveSetting("cddbemail", "old@example.org");
        shown.clear();
        OptionsPages& page = open();
        EXPECT_EQ(page.txtcddbemail().text(), "old@example.org");
        page.txtcddbemail().setText(c.typed);
        page.save();
        EXPECT_EQ(GetSetting("cddbemail", "missing"), c.stored);
        const auto refusals = std::count_if(shown.begin(), shown.end(), [](const Box& b) {
            return b.text.startsWith("The CDDB e-mail address must have the form name@host");
        });
        EXPECT_EQ(refusals, c.refused ? 1 : 0);
    }
}
