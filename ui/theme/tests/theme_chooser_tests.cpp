/*
 * Drives the real theme chooser dialog against a recording target and a notifier that collects
 * notices, then checks what it shows, what it tells the user, what it hands the deck and what it
 * saves. The fixture wipes the settings file before each test. It opens the chooser through
 * showOrRaise into slot_ and wires its two signals into a PlayerState the way the owner would.
 * Theme directories come from ThemeDir, filled with pictures and a color.ini as each test needs.
 * The usual path through a test is to select a directory, then click OK by its object name.
 */
#include "platform/paths/paths.h"
#include "state/player_state.h"
#include "state/settings.h"
#include "testsupport/shown_text.h"
#include "ui/theme/theme_chooser.h"
#include "ui/themefiles/tests/theme_fixture.h"
#include "ui/themefiles/theme_messages.h"

#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using theme_fixture::ThemeDir;

namespace {

// Stands in for the deck. Each call is appended to its own list, so a test can check both whether
// a call was made and with what; topMostCaption is the answer topMostCaptionShown gives.
struct RecordingTarget : ThemeTarget {
    bool topMostCaption = false;
    std::vector<int> topMostCalls;
    std::vector<int32_t> timeColours;
    std::vector<int32_t> boardColours;
    std::vector<ThemePictures> shown;
    // Each applyColours call is kept as a (board, time) pair, in the same order as the call's
    // arguments.
    std::vector<std::pair<int32_t, int32_t>> applied; // board, time

    bool topMostCaptionShown() const override { return topMostCaption; }
    void setTopMost(int insertAfter) override { topMostCalls.push_back(insertAfter); }
    void setTimeDisplayColour(int32_t colour) override { timeColours.push_back(colour); }
    void setBoardColour(int32_t colour) override { boardColours.push_back(colour); }
    void showThemePictures(const ThemePictures& pictures) override { shown.push_back(pictures); }
    void applyColours(int32_t board, int32_t time) override { applied.emplace_back(board, time); }
};

// One notifier call. The defaulted equality lets whole vectors of notices be compared, order
// included.
struct Notice {
    NoticeIcon icon;
    QString text;
    bool operator==(const Notice&) const = default;
};

// The same value is written two ways: ELCD=&HFF00 and MLED=65280 both come out as 65280 (0xFF00),
// and Dark=&H000080 as 0x80, as the tests below expect. Which recorder list a value lands in is
// what tells time from board.
const QByteArray kFullColours = "[Quillon]\nName=Ember\nAuthor=Ana\nNote=Warm\nDark=&H000080\nBright=255\n"
                                "ELCD=&HFF00\nMLED=65280\n";

class ThemeChooserTest : public ::testing::Test {
protected:
    // Each test starts with no saved settings, so keys like Usetheme are absent unless the test
    // saves them.
    void SetUp() override { QFile::remove(settingsFilePath()); }

    ThemeChooser& open()
    {
        // Checked before the call, so the signals are wired only when showOrRaise builds a new
        // dialog. A raised dialog already has its connections, and a second set would run each
        // handler twice.
        const bool opening = slot_.isNull();
        chooser_ = ThemeChooser::showOrRaise(slot_, target_, [this](NoticeIcon icon, const QString& text) {
            notices_.push_back({icon, text});
        });
        if (opening) {
            // Kept as the player's owner keeps them.
            QObject::connect(chooser_, &ThemeChooser::themeChosen,
                             [this](const QString& path) { state_.themePath = path; });
            QObject::connect(chooser_, &ThemeChooser::labelColoursChosen, [this](int32_t dark, int32_t bright) {
                state_.darkColor = dark;
                state_.brightColor = bright;
            });
        }
        return *chooser_;
    }
    // Finds OK by its object name and clicks it, which reaches applySelected as a user's click
    // would.
    void clickOk() { chooser_->findChild<QPushButton*>("BOK")->click(); }

    PlayerState state_;
    RecordingTarget target_;
    std::vector<Notice> notices_;
    // showOrRaise fills slot_, which goes null once the dialog is deleted; chooser_ keeps the
    // returned pointer for clickOk and the later rows.
    QPointer<ThemeChooser> slot_;
    QPointer<ThemeChooser> chooser_;
};

} // namespace

TEST_F(ThemeChooserTest, OpensOnTheBuiltInThemeAndIsShownOnlyOnce)
{
    ThemeChooser& first = open();
    EXPECT_EQ(first.windowTitle(), "Quillon – Choose Theme");
    EXPECT_EQ(first.selectedDirectory(), paths::programDirectory());
    // A second open raises the same dialog instead of building another.
    EXPECT_EQ(&open(), &first);
    first.close();
    // close only schedules the deletion that WA_DeleteOnClose asks for. Running the deferred
    // deletes makes it happen, so the QPointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(slot_.isNull());
}

TEST_F(ThemeChooserTest, LowersATopMostDeckAndDoesNotRaiseItAgain)
{
    target_.topMostCaption = true;
    open().close();
    // The constructor lowers a top-most deck once, with kNotTopMost, and closing never raises it
    // back.
    EXPECT_EQ(target_.topMostCalls, std::vector<int>{kNotTopMost});

    target_.topMostCalls.clear();
    target_.topMostCaption = false;
    open().close();
    // A deck that is not top-most is left alone.
    EXPECT_TRUE(target_.topMostCalls.empty());
}

TEST_F(ThemeChooserTest, InformationBoxDescribesTheSelectedDirectory)
{
    ThemeDir described, coloursOnly, bare;
    described.withColorIni(kFullColours);
    coloursOnly.withColorIni("[Quillon]\nELCD=1\n");
    ThemeChooser& dialog = open();

    dialog.selectDirectory(described.path());
    EXPECT_EQ(dialog.infoText(), "Theme: Ember\nAuthor: Ana\nNote: Warm");
    dialog.selectDirectory(coloursOnly.path());
    // Colours without a Name read as an older theme: N/A for name and author, and the missing-info
    // note.
    EXPECT_EQ(dialog.infoText(), "Theme: N/A\nAuthor: N/A\nNote: " + themeInfoMissingNote());
    dialog.selectDirectory(bare.path());
    // With no color.ini every key reads empty, so each label stands with nothing after it.
    EXPECT_EQ(dialog.infoText(), "Theme: \nAuthor: \nNote: ");
}

// A directory's name and its theme's description are shown as written,
// markup and all.
TEST_F(ThemeChooserTest, DirectoryAndThemeNamesAreShownAsWritten)
{
    ThemeDir parent;
    // A directory named like an image tag, holding a theme whose Name carries bold markup; both
    // must reach the screen as typed characters.
    const QString directory = parent.file(QStringLiteral("<img src=x.png>"));
    ASSERT_TRUE(QDir().mkpath(directory));
    theme_fixture::writeFile(directory + QStringLiteral("/color.ini"), "[Quillon]\nName=<b>Ember</b>\n");
    ThemeChooser& dialog = open();

    dialog.selectDirectory(directory);
    const auto* line = dialog.findChild<QLabel*>(QStringLiteral("DirLabel"));
    EXPECT_EQ(line->text(), directory);
    EXPECT_TRUE(showsLiterally(line->textFormat(), line->text()));
    EXPECT_TRUE(dialog.infoText().startsWith(QStringLiteral("Theme: <b>Ember</b>\n")));
}

TEST_F(ThemeChooserTest, PickingInTheDirectoryListSelectsAndDescribes)
{
    ThemeDir described;
    described.withColorIni(kFullColours);
    ThemeChooser& dialog = open();
    auto* list = dialog.findChild<QTreeView*>("dirbox");
    auto* model = qobject_cast<QFileSystemModel*>(list->model());
    // Setting the tree's current index runs through the currentChanged connection into
    // selectDirectory, so the label and the info box follow.
    list->setCurrentIndex(model->index(described.path()));
    EXPECT_EQ(dialog.selectedDirectory(), described.path());
    EXPECT_EQ(dialog.findChild<QLabel*>("DirLabel")->text(), described.path());
    EXPECT_TRUE(dialog.infoText().startsWith("Theme: Ember"));
}

TEST_F(ThemeChooserTest, DefaultGoesBackToTheProgramDirectoryWithoutApplying)
{
    ThemeDir other;
    other.withGifs().withColorIni(kFullColours);
    ThemeChooser& dialog = open();
    dialog.selectDirectory(other.path());
    // Default only reselects the program directory; nothing is shown or saved until OK.
    dialog.findChild<QPushButton*>("BDefault")->click();
    EXPECT_EQ(dialog.selectedDirectory(), paths::programDirectory());
    EXPECT_TRUE(target_.shown.empty());
    // Cancel closes without applying, so no theme setting is written.
    dialog.findChild<QPushButton*>("Bcancel")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(target_.shown.empty());
    EXPECT_EQ(getSetting("theme"), "");
}

TEST_F(ThemeChooserTest, WhatIsThisNamesTheThemePage)
{
    open().findChild<QPushButton*>("BtnWhatisthis")->click();
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0].icon, NoticeIcon::Information);
    EXPECT_TRUE(notices_[0].text.startsWith("This is the major feature of Quillon.  You can change the backgound"));
    EXPECT_TRUE(notices_[0].text.endsWith(themesPageAddress() + "\r\nYou will know how to use them at that homepage."));
}

TEST_F(ThemeChooserTest, AThemeMissingRewindIsRefusedAndTheChooserStaysOpen)
{
    ThemeDir theme;
    // As the test's name says, the fixture leaves out the rewind picture, so the search for
    // pictures fails before anything is loaded.
    theme.withGifs({"rr"}).withColorIni(kFullColours);
    saveSetting("Usetheme", "True");
    ThemeChooser& dialog = open();
    dialog.selectDirectory(theme.path());
    clickOk();

    EXPECT_EQ(notices_, (std::vector<Notice>{{NoticeIcon::Error, incompleteThemeMessage()}}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(target_.shown.empty());
    EXPECT_TRUE(target_.timeColours.empty());
    // themeChosen is emitted before the pictures are checked, so the owner's copy of the path
    // changes even though the theme is refused.
    EXPECT_EQ(state_.themePath, theme.path()); // taken before the check
    EXPECT_EQ(getSetting("theme"), "");
}

TEST_F(ThemeChooserTest, AnUnreadablePictureChangesNothing)
{
    ThemeDir theme;
    theme.withGifs().withColorIni(kFullColours);
    // pause.gif exists but holds only a header and text. It is found but cannot be read, so
    // loading fails before any colour or picture is applied.
    theme_fixture::writeFile(theme.file("pause.gif"), "GIF89a broken");
    ThemeChooser& dialog = open();
    dialog.selectDirectory(theme.path());
    clickOk();

    EXPECT_EQ(notices_,
              (std::vector<Notice>{{NoticeIcon::Error, unreadableThemePictureMessage(theme.file("pause.gif"))}}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(target_.shown.empty());
    EXPECT_TRUE(target_.applied.empty());
}

TEST_F(ThemeChooserTest, ACompleteThemeIsAppliedSavedAndTheChooserCloses)
{
    ThemeDir theme;
    // Both play.bmp and play.gif exist; the 3×2 size checked below shows that the bmp was taken.
    theme.withGifs().withBmp("play").withColorIni(kFullColours);
    saveSetting("Usetheme", "True");
    ThemeChooser& dialog = open();
    dialog.selectDirectory(theme.path());
    clickOk();

    EXPECT_TRUE(notices_.empty());
    // Usetheme was saved true, so the time and board colours are set before the pictures are
    // shown.
    EXPECT_EQ(target_.timeColours, std::vector<int32_t>{0xFF00});
    EXPECT_EQ(target_.boardColours, std::vector<int32_t>{65280});
    ASSERT_EQ(target_.shown.size(), 1u);
    EXPECT_EQ(target_.shown[0][ThemePlay].size(), QSize(3, 2)); // play.bmp beats play.gif
    EXPECT_EQ(target_.shown[0][ThemeBack].size(), QSize(1, 1));
    EXPECT_EQ(state_.darkColor, 0x80);
    EXPECT_EQ(state_.brightColor, 255);
    // applyColours receives the board colour first, then the time colour.
    EXPECT_EQ(target_.applied, (std::vector<std::pair<int32_t, int32_t>>{{65280, 0xFF00}}));
    // The path is saved only after everything is applied, and Usetheme stays true.
    EXPECT_EQ(getSetting("theme"), theme.path());
    EXPECT_EQ(getSetting("Usetheme"), "True");
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ThemeChooserTest, AThemeWithCapitalisedFileNamesIsAccepted)
{
    ThemeDir theme;
    // The same files with capitalised names and extensions; the chooser must still find and prefer
    // them as it does the lower-case ones.
    theme.withWindowsNames(kFullColours);
    saveSetting("Usetheme", "True");
    ThemeChooser& dialog = open();
    dialog.selectDirectory(theme.path());
    clickOk();

    EXPECT_TRUE(notices_.empty());
    ASSERT_EQ(target_.shown.size(), 1u);
    EXPECT_EQ(target_.shown[0][ThemePlay].size(), QSize(3, 2)); // Play.BMP beats PLAY.GIF
    EXPECT_EQ(target_.timeColours, std::vector<int32_t>{0xFF00});
    EXPECT_EQ(state_.darkColor, 0x80);
    EXPECT_EQ(getSetting("theme"), theme.path());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ThemeChooserTest, PicturesWithoutColoursKeepTheLabelColours)
{
    ThemeDir theme;
    // Pictures only, with no color.ini at all.
    theme.withGifs();
    state_.darkColor = 0x123456;
    ThemeChooser& dialog = open();
    dialog.selectDirectory(theme.path());
    clickOk();

    // "Usetheme" was absent, so the time and board colours were not looked at.
    EXPECT_EQ(notices_, (std::vector<Notice>{{NoticeIcon::Information, chooserColoursMissingMessage()}}));
    EXPECT_TRUE(chooserColoursMissingMessage().endsWith("from" + themePageAddress()));
    EXPECT_TRUE(target_.timeColours.empty());
    EXPECT_EQ(target_.shown.size(), 1u);
    EXPECT_TRUE(target_.applied.empty());
    // The label colour keeps the value set before opening, because applyLabelColours found no
    // colours and emitted nothing.
    EXPECT_EQ(state_.darkColor, 0x123456);
    EXPECT_EQ(getSetting("theme"), theme.path());
    // Every successful apply saves Usetheme as true, even when it was absent before.
    EXPECT_EQ(getSetting("Usetheme"), "True");
}

TEST_F(ThemeChooserTest, UsingThemeColoursWithoutATimeColourGivesBothMessagesInOrder)
{
    ThemeDir theme;
    // No ELCD, the key the info box treats as the time colour. The time-and-board step reports
    // first and sets neither colour, then the label step reports as well, because it needs the
    // time colour too.
    theme.withGifs().withColorIni("[Quillon]\nDark=1\nBright=2\nMLED=3\n");
    saveSetting("Usetheme", "True");
    ThemeChooser& dialog = open();
    dialog.selectDirectory(theme.path());
    clickOk();

    EXPECT_EQ(notices_, (std::vector<Notice>{{NoticeIcon::Information, themeColoursMissingMessage()},
                                             {NoticeIcon::Information, chooserColoursMissingMessage()}}));
    EXPECT_TRUE(target_.timeColours.empty());
    EXPECT_TRUE(target_.boardColours.empty());
    EXPECT_EQ(target_.shown.size(), 1u);
}

TEST_F(ThemeChooserTest, TheBuiltInThemeIsCompleteAndSizedToTheWindow)
{
    ThemeChooser& dialog = open();
    clickOk();
    EXPECT_TRUE(notices_.empty());
    ASSERT_EQ(target_.shown.size(), 1u);
    // The built-in theme in the program directory must load whole: the background, and each button
    // picture from ThemeEject through ThemeRR, at the listed sizes.
    EXPECT_EQ(target_.shown[0][ThemeBack].size(), QSize(418, 143));
    for (int i = ThemeEject; i <= ThemeRR; ++i)
        EXPECT_EQ(target_.shown[0][i].size(), QSize(48, 25)) << kThemeImageNames[i].toStdString();
    EXPECT_EQ(state_.darkColor, 0x808000);
    EXPECT_EQ(state_.brightColor, 0xFFFF00);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ThemeChooserTest, BrokenThemesAreNamedAndTheirFilesLeftAsTheyWere)
{
    // One broken theme per row: what is broken, the color.ini bytes written, an optional picture
    // to spoil, the subdirectory to select, the single notice expected and how many picture sets
    // reach the target.
    struct Row {
        const char* what;
        QByteArray colorIni;
        const char* brokenPicture; // written as garbage; nullptr for none
        const char* subdirectory;  // selected below the theme; "" for the theme itself
        Notice notice;
        size_t shown;
    };
    ThemeDir reference;
    // The zero-byte and binary color.ini rows still show their pictures. With the settings file
    // removed, Usetheme is absent, so only the label-colour step runs, and it reports the colours
    // missing. A missing subdirectory fails the picture search first.
    const Row rows[] = {
        {"a corrupt .gif", kFullColours, "back.gif", "", {NoticeIcon::Error, {}}, 0},
        {"a zero-byte color.ini", "", nullptr, "", {NoticeIcon::Information, chooserColoursMissingMessage()}, 1},
        {"a binary color.ini",
         QByteArray("\x00\xff[Quillon]\x00\nDark=\xff\xfe\n", 22),
         nullptr,
         "",
         {NoticeIcon::Information, chooserColoursMissingMessage()},
         1},
        {"a directory that is gone", kFullColours, nullptr, "gone", {NoticeIcon::Error, incompleteThemeMessage()}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh directory for each row, so one row's files cannot affect the next.
        ThemeDir theme;
        theme.withGifs().withColorIni(row.colorIni);
        Notice expected = row.notice;
        if (row.brokenPicture) {
            // Spoils one picture with a GIF header followed by garbage. The expected error is then
            // the one that names that file, which fills the first row's empty text.
            theme_fixture::writeFile(theme.file(row.brokenPicture), QByteArray("GIF89a\x00\x01garbage", 15));
            expected.text = unreadableThemePictureMessage(theme.file(row.brokenPicture));
        }
        notices_.clear();
        // The chooser holds a reference to target_, so assigning a fresh recorder clears it
        // without any rewiring.
        target_ = RecordingTarget{};
        QFile::remove(settingsFilePath()); // a row that applies its theme sets "Usetheme"
        open().selectDirectory(*row.subdirectory ? theme.file(row.subdirectory) : theme.path());
        clickOk();
        EXPECT_EQ(notices_, std::vector<Notice>{expected})
            << (notices_.empty() ? "" : notices_.back().text.toStdString());
        EXPECT_EQ(target_.shown.size(), row.shown);
        QFile colours(theme.file("color.ini"));
        ASSERT_TRUE(colours.open(QIODevice::ReadOnly));
        // color.ini must hold exactly the bytes written, whatever the outcome, since the chooser
        // only reads it.
        EXPECT_EQ(colours.readAll(), row.colorIni);
        // Closing and then deleting at once nulls slot_, so the next row's open builds a new
        // dialog.
        chooser_->close();
        delete chooser_;
    }
}
