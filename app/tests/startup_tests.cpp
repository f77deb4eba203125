// The whole player wired as the program runs it, on the scripted device, a
// recording mixer and the offscreen platform: start-up, the first-run
// question, shutdown, keys, the tray menu and the remote's keypad.
#include "app/mpris_binding.h"
#include "app/single_instance.h"
#include "app/tests/deck_fixture.h"
#include "engine/player_texts.h"
#include "platform/desktop/desktop_entry.h"
#include "platform/desktop/mime_defaults.h"
#include "state/deck.h"
#include "state/settings_keys.h"
#include "testsupport/qt_print.h"
#include "ui/common/twips.h"
#include "ui/icon/app_icon.h"
#include "ui/prog/program_dialog.h"
#include "ui/theme/theme_chooser.h"
#include "ui/themefiles/tests/theme_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using namespace deck_fixture;

// Message box texts are matched against these exactly, so the wording here must track the player's
// own.
const QString kQuestion = QStringLiteral("Do you want Quillon to autoplay your Audio CDs?");
const QString kRegistered = QStringLiteral("Quillon is now your default Auto-run CD player");

TEST_F(Deck, FirstStartShowsTheBorderlessDeckCentredAndAsksTheQuestion)
{
    answerYes_ = true;
    start();
    MainWindow& main = app_->main();
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.windowFlags() & Qt::FramelessWindowHint);
    // The deck is 6275 by 2150 twips. At 15 twips per pixel that is 6275/15 ≈ 418.3 and 2150/15 ≈
    // 143.3, so 418 by 143, checked only when the screen has that ratio.
    const QRect expected = twips::toPixels({0, 0, 6275, 2150});
    EXPECT_EQ(main.size(), expected.size());
    if (twips::twipsPerPixel() == 15.0) {
        EXPECT_EQ(main.size(), QSize(418, 143));
    }
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centred on the primary screen with integer division of the spare width and height.
    EXPECT_EQ(main.pos(), QPoint((screen.width() - main.width()) / 2, (screen.height() - main.height()) / 2));
    EXPECT_EQ(main.windowTitle(), "Quillon");

    // The question is the second-to-last box and its confirmation the last, so at least two boxes
    // must have been recorded.
    ASSERT_GE(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[boxes_.size() - 2].text, kQuestion);
    EXPECT_EQ(boxes_[boxes_.size() - 2].icon, BoxIcon::Question);
    EXPECT_EQ(boxes_.back().text, kRegistered);
    EXPECT_EQ(boxes_.back().icon, BoxIcon::Information);
    EXPECT_EQ(getSetting("Defaultplayer"), "Quillon");
    const QString program = QCoreApplication::applicationFilePath();
    // The AudioCD default verb is play. Both the disc command and the cda file command run this
    // executable with /play, and the file form passes the file as %1.
    EXPECT_EQ(classes::readValue("AudioCD\\shell"), "play");
    EXPECT_EQ(classes::readValue("AudioCD\\shell\\play\\command"), program + " /play");
    EXPECT_EQ(classes::readValue("cdafile\\shell\\play\\command"), program + " /play %1");
    // The confirmation holds on the desktop too: audio CDs start this player.
    QFile mimeapps(desktop::mimeappsListPath());
    ASSERT_TRUE(mimeapps.open(QIODevice::ReadOnly));
    EXPECT_EQ(desktop::defaultApplication(mimeapps.readAll(), desktop::kAudioCdContentType),
              desktop::kDesktopEntryName);
}

TEST_F(Deck, AnsweringNoWritesNothing)
{
    answerYes_ = false;
    start();
    EXPECT_TRUE(boxShown(kQuestion));
    EXPECT_FALSE(boxShown(kRegistered));
    // Answering no leaves neither the Defaultplayer setting nor the AudioCD key behind.
    EXPECT_EQ(getSetting("Defaultplayer"), "");
    EXPECT_FALSE(classes::readValue("AudioCD\\shell").has_value());
}

TEST_F(Deck, StartUpReadsTheMixerAndStartsDetection)
{
    start();
    PlayerState& state = app_->state();
    // The volumes are read from the mixer at start-up. The readout shows master then CD volume,
    // separated by a comma.
    EXPECT_EQ(state.masterVolume, 327);
    EXPECT_EQ(state.cdVolume, 500);
    EXPECT_EQ(app_->main().volumeReadout().text(), "327,500");
    EXPECT_EQ(app_->main().strip().bassLevel().text(), "0");
    EXPECT_EQ(app_->main().topCaption(), "TOP");
    EXPECT_EQ(app_->timeLcd().caption(), "00:00");
    EXPECT_EQ(app_->remoteLcd().caption(), "00");
    // Compared trimmed, so padding around the board text does not matter.
    EXPECT_EQ(app_->messageBoard().caption().trimmed(), "LOADING...");
    // Detection and display timers run from start-up, before any disc has been found.
    EXPECT_TRUE(app_->engine().timers().isRunning(PlayerTimer::Detection));
    EXPECT_TRUE(app_->engine().timers().isRunning(PlayerTimer::Display));
    EXPECT_FALSE(app_->remote().isVisible());
}

TEST_F(Deck, StartingFromAnEmptyClassesTreeRegistersTheSliderLibrary)
{
    start();
    // The InprocServer32 value must be an absolute path to an existing libglissor.so. The ProgID
    // and CLSID keys must point at each other.
    const QString clsid = QStringLiteral("CLSID\\{A7A988A9-164F-11D1-90E5-000000000000}");
    const auto library = classes::readValue(clsid + QStringLiteral("\\InprocServer32"));
    ASSERT_TRUE(library.has_value());
    EXPECT_TRUE(library->endsWith("/libglissor.so"));
    EXPECT_TRUE(QFileInfo(*library).isFile());
    EXPECT_EQ(classes::readValue(clsid + QStringLiteral("\\ProgID")), "Glissor.AxSlider");
    EXPECT_EQ(classes::readValue(QStringLiteral("Glissor.AxSlider\\CLSID")), "{A7A988A9-164F-11D1-90E5-000000000000}");
}

TEST_F(Deck, MediaControlsActThroughTheDecksOwnOperations)
{
    startWithDisc();
    MprisBinding mpris(*app_);
    EXPECT_EQ(mpris.playback(), mpris::Playback::Stopped);

    // Play's own pass of the playback tick starts the drive at once.
    std::size_t from = device_.sent.size();
    mpris.playPause();
    EXPECT_TRUE(sentSince(from, "play cd_1 from 1"));
    EXPECT_EQ(app_->messageBoard().caption().trimmed(), "TRACK1");
    EXPECT_EQ(mpris.playback(), mpris::Playback::Playing);
    EXPECT_EQ(mpris.track().title, "TRACK1");
    EXPECT_EQ(mpris.track().album, "UNTITLED");

    device_.answer("status cd_1 mode", "playing");
    device_.answerOnce("status cd_1 mode", "stopped"); // once told to stop
    from = device_.sent.size();
    // Next moves the state, the board and the media controls' track to track 2 together, and the
    // drive receives a play from 2.
    mpris.next();
    EXPECT_TRUE(sentSince(from, "play cd_1 from 2"));
    EXPECT_EQ(app_->state().currentTrack, 2);
    EXPECT_EQ(app_->messageBoard().caption().trimmed(), "TRACK2");
    EXPECT_EQ(mpris.track().number, 2);
    EXPECT_EQ(mpris.track().title, "TRACK2");

    from = device_.sent.size();
    // Toggling while playing pauses the drive, toggling again resumes, and stop returns the
    // reported playback to Stopped.
    mpris.playPause();
    EXPECT_TRUE(sentSince(from, "pause cd_1"));
    EXPECT_EQ(mpris.playback(), mpris::Playback::Paused);
    mpris.playPause();
    EXPECT_EQ(mpris.playback(), mpris::Playback::Playing);
    mpris.stop();
    EXPECT_EQ(mpris.playback(), mpris::Playback::Stopped);
}

TEST_F(Deck, DetectedDiscShowsUntitledAndCreatesTheStore)
{
    startWithDisc();
    EXPECT_EQ(app_->messageBoard().caption().trimmed(), "UNTITLED");
    // Detecting a disc creates data.cd in the fixture's windows directory and fills the track menu
    // with twelve items.
    EXPECT_TRUE(QFile::exists(windowsDirectory() + "data.cd"));
    EXPECT_EQ(app_->menus().trackMenuItemCount(), 12);
}

TEST_F(Deck, AThemeChosenWhileRunningIsKeptAndRecoloursTheDeck)
{
    theme_fixture::ThemeDir theme;
    // Dark is written in the &H hex form and Bright in decimal; both parse, giving dark 0x80 and
    // bright 255.
    theme.withGifs().withColorIni("[Quillon]\nDark=&H000080\nBright=255\nELCD=&HFF00\nMLED=65280\n");
    start();
    // Opened twice so that a second choice of the same theme is checked too. The end of each pass
    // spoils the dark colour so the next pass must set it again.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        emit app_->main().themeRequested();
        ThemeChooser* chooser = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            chooser = chooser ? chooser : qobject_cast<ThemeChooser*>(window);
        ASSERT_NE(chooser, nullptr);
        chooser->selectDirectory(theme.path());
        chooser->findChild<QPushButton*>("BOK")->click();
        // Runs deferred deletes so the chooser closed by OK is gone. Otherwise the next pass could
        // find this pass's chooser again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(app_->state().themePath, theme.path());
        EXPECT_EQ(app_->state().darkColor, 0x80);
        EXPECT_EQ(app_->state().brightColor, 255);
        // The deck is recoloured with the colours just chosen, not the earlier ones.
        EXPECT_EQ(app_->main().driveIndicator(deck::kDriveIndicators).textColour(), 0x80); // no drive there
        // The next choice must set it again.
        app_->state().darkColor = 0x123456;
    }
}

TEST_F(Deck, AThemeWithCapitalisedFileNamesIsUsedAtStartUp)
{
    theme_fixture::ThemeDir theme;
    // Capitalised file names and CR LF line ends in the colour file must still be found and read
    // at start-up.
    theme.withWindowsNames("[Quillon]\r\nDark=&H000080\r\nBright=255\r\nELCD=&HFF00\r\nMLED=65280\r\n");
    saveSetting("theme", theme.path());
    start();
    EXPECT_EQ(app_->state().themePath, theme.path());
    EXPECT_EQ(app_->state().darkColor, 0x80);
    EXPECT_EQ(app_->state().brightColor, 255);
    // 0xFF00 is given by both ELCD and MLED (65280 in decimal).
    EXPECT_EQ(app_->timeLcd().foreColor(), 0xFF00);
    for (const Box& box : boxes_)
        EXPECT_NE(box.icon, BoxIcon::Information) << box.text.toStdString(); // no colour is missing
}

TEST_F(Deck, AFailedLoadEndsTheProgramWithAFailureStatus)
{
    theme_fixture::ThemeDir theme;
    theme.withGifs();
    // One picture replaced by text that cannot be decoded makes the theme load fail.
    theme_fixture::writeFile(theme.file("ff.gif"), "not a picture");
    saveSetting("theme", theme.path());
    // create() builds the app without starting it, so the test can call start() itself and see it
    // return false.
    create();
    EXPECT_FALSE(app_->start());
    // The failed start ends the program once, with kExitStartFailed, and leaves the deck hidden.
    EXPECT_EQ(ended_, 1);
    EXPECT_EQ(exitStatus_, QuillonApp::kExitStartFailed);
    EXPECT_FALSE(app_->main().isVisible());
}

TEST_F(Deck, ShutdownStopsTheDriveSavesTheSettingsAndEndsOnce)
{
    start();
    app_->state().showArtist = false;
    app_->state().selectedDrive = 2;
    const std::size_t before = device_.sent.size();
    app_->shutdown();
    // The second call must neither end the program again nor send any more device commands.
    app_->shutdown();
    EXPECT_EQ(ended_, 1);
    EXPECT_EQ(exitStatus_, QuillonApp::kExitOk);
    const Strings tail(device_.sent.begin() + before, device_.sent.end());
    // Only stop and close are sent, each with wait.
    EXPECT_EQ(tail, (Strings{"stop cd_1 wait", "close cd_1 wait"}));
    // Volumes are written with a leading space, so 500 becomes " 500". showArtist false is written
    // as Label=False.
    EXPECT_EQ(getSetting("cdvol"), " 500");
    EXPECT_EQ(getSetting("mastervol"), " 327");
    EXPECT_EQ(getSetting("Label"), "False");
    EXPECT_EQ(getSetting("drive"), "2");
    // Savepos was never set here, so no position is written at all.
    EXPECT_EQ(getSetting("positionx", "absent"), "absent");
    EXPECT_FALSE(app_->main().isVisible());

    // After an orderly exit the question is not asked again.
    boxes_.clear();
    // Destroying the app and starting again reads back what shutdown saved.
    app_.reset();
    start();
    EXPECT_FALSE(boxShown(kQuestion));
}

TEST_F(Deck, SavedPositionsAreWrittenInTwipsAndReadBack)
{
    saveSetting("Savepos", "True");
    saveSetting("cdvol", " 1");
    start();
    // No saved position yet: the top-left corner.
    EXPECT_EQ(app_->main().pos(), QPoint(0, 0));
    app_->main().move(20, 10);
    app_->shutdown();
    // Pixels are stored as twips, so at 15 twips per pixel 20 px becomes 300. On the next start
    // they are read back to the same pixel position.
    EXPECT_EQ(getSetting("positionx"), QString::number(twips::fromPixels(20)));
    EXPECT_EQ(getSetting("positiony"), QString::number(twips::fromPixels(10)));
    app_.reset();
    start();
    EXPECT_EQ(app_->main().pos(), QPoint(20, 10));
}

TEST_F(Deck, ExitCaptionEndsTheProgram)
{
    start();
    app_->remote().showRemote();
    // Strip caption 0 is EXIT; it hides the remote as well as the deck.
    app_->main().stripClicked(0);
    EXPECT_EQ(ended_, 1);
    EXPECT_FALSE(app_->remote().isVisible());
    EXPECT_FALSE(app_->main().isVisible());
}

TEST_F(Deck, KeysActOnThePlayerAndIgnoreEverythingElse)
{
    startWithDisc();
    app_->main().activateWindow();

    std::size_t before = device_.sent.size();
    // X and 5 are not player keys: nothing is sent and the deck is not minimised.
    for (Qt::Key key : {Qt::Key_X, Qt::Key_5})
        type(key);
    EXPECT_EQ(device_.sent.size(), before);
    EXPECT_FALSE(app_->main().isMinimized());

    type('s');
    EXPECT_TRUE(sentSince(before, "stop cd_1"));

    // Marked as playing so that P has something to pause.
    app_->state().stopped = false;
    before = device_.sent.size();
    type('P');
    EXPECT_TRUE(sentSince(before, "pause cd_1"));
    EXPECT_TRUE(app_->state().paused);

    // N and B must each send at least one device command.
    for (Qt::Key key : {Qt::Key_N, Qt::Key_B}) {
        before = device_.sent.size();
        type(key);
        EXPECT_GT(device_.sent.size(), before) << key;
    }
}

TEST_F(Deck, MinimisingByAnyMeansShowsTheRemoteWithTheTrack)
{
    startWithDisc();
    // The remote display takes the track the drive reports, shown as two digits: 3 becomes 03.
    device_.answer("status cd_1 current track", "3");
    type('m');
    EXPECT_TRUE(app_->main().isMinimized());
    EXPECT_TRUE(app_->remote().isVisible());
    EXPECT_EQ(app_->remoteLcd().caption(), "03");

    app_->remote().hide();
    app_->main().showNormal();
    // Strip caption 5 is the second way to minimise, and it brings up the remote the same way.
    app_->main().stripClicked(5); // MIN
    EXPECT_TRUE(app_->main().isMinimized());
    EXPECT_TRUE(app_->remote().isVisible());
}

TEST_F(Deck, TrayKeysHideTheDeckAndTheIconBringsItBack)
{
    start();
    // The availability hook makes a tray count as present for this test.
    app_->tray().setAvailability([] { return true; });
    type('t');
    EXPECT_FALSE(app_->main().isVisible());
    EXPECT_TRUE(app_->state().mainTrayIcon.added);
    EXPECT_EQ(app_->state().mainTrayIcon.tip, "Quillon");
    EXPECT_FALSE(app_->remote().isVisible());

    // A left double click on the deck's tray icon restores the deck and removes the icon.
    emit app_->tray().mainIconMessage(deck::kTrayLeftDoubleClick);
    EXPECT_TRUE(app_->main().isVisible());
    EXPECT_FALSE(app_->state().mainTrayIcon.added);

    // r hides the deck and shows the remote instead.
    type('r');
    EXPECT_FALSE(app_->main().isVisible());
    EXPECT_TRUE(app_->remote().isVisible());
}

// A StatusNotifier host sends a click (Trigger) or a middle click, never a
// double click: either brings the deck and the remote back.
TEST_F(Deck, AStatusNotifierHostsClicksBringTheWindowsBack)
{
    start();
    app_->tray().setAvailability([] { return true; });
    app_->tray().setHost(TrayHost::StatusNotifier);
    const TrayIconRecord& deckIcon = app_->state().mainTrayIcon;
    const TrayIconRecord& remoteIcon = app_->state().remoteTrayIcon;
    // Each kind of click starts from the same state: the deck sent to the tray with t, then the
    // remote minimised into its own icon.
    for (QSystemTrayIcon::ActivationReason click : {QSystemTrayIcon::Trigger, QSystemTrayIcon::MiddleClick}) {
        SCOPED_TRACE(click);
        type('t');
        ASSERT_FALSE(app_->main().isVisible());
        emit app_->tray().iconOf(deckIcon)->activated(click);
        EXPECT_TRUE(app_->main().isVisible());
        // deckIcon and remoteIcon refer into the state, so each added flag read here is the
        // current one after activation.
        EXPECT_FALSE(deckIcon.added);

        app_->remote().showRemote();
        emit app_->remote().minimiseRequested();
        ASSERT_FALSE(app_->remote().isVisible());
        emit app_->tray().iconOf(remoteIcon)->activated(click);
        EXPECT_TRUE(app_->remote().isVisible());
        EXPECT_FALSE(remoteIcon.added);
    }
}

// The expected icon sizes as square QSizes, in kAppIconSizes order, for comparison with
// QIcon::availableSizes.
QList<QSize> appIconSizeList()
{
    QList<QSize> sizes;
    for (int size : kAppIconSizes)
        sizes.append(QSize(size, size));
    return sizes;
}

// The deck is shown first and takes its icon on the event loop's first pass,
// so drawing the icon at every size never holds up the first showing.
TEST_F(Deck, TheWindowsTakeThePlayersIconOnceTheDeckIsUp)
{
    start();
    EXPECT_TRUE(app_->main().isVisible());
    // One pass of the event loop is enough for both windows to carry every size.
    QCoreApplication::processEvents();
    EXPECT_EQ(app_->main().windowIcon().availableSizes(), appIconSizeList());
    EXPECT_EQ(app_->remote().windowIcon().availableSizes(), appIconSizeList());
}

// A tray icon without a picture cannot be seen, and the window behind it is
// lost: both windows carry the player's icon, at every size, into the tray,
// even when they go there before the event loop has run.
TEST_F(Deck, BothTrayIconsShowThePlayersIcon)
{
    start();
    app_->tray().setAvailability([] { return true; });
    type('t');
    // The remote is shown and sent to its tray icon before the event loop has run even once.
    app_->remote().show();
    emit app_->remote().minimiseRequested();

    const QList<QSize> sizes = appIconSizeList();
    for (const TrayIconRecord* record : {&app_->state().mainTrayIcon, &app_->state().remoteTrayIcon}) {
        EXPECT_TRUE(record->added) << record->tip.toStdString();
        const QSystemTrayIcon* icon = app_->tray().iconOf(*record);
        ASSERT_NE(icon, nullptr) << record->tip.toStdString();
        EXPECT_FALSE(icon->icon().isNull()) << record->tip.toStdString();
        EXPECT_EQ(icon->icon().availableSizes(), sizes) << record->tip.toStdString();
    }
    EXPECT_EQ(app_->main().windowIcon().availableSizes(), sizes);
    EXPECT_EQ(app_->remote().windowIcon().availableSizes(), sizes);
}

TEST_F(Deck, WithoutATrayTheDeckIsMinimisedInstead)
{
    start();
    // Strip caption 3 is TRAY. With no tray available, the deck is minimised but stays visible and
    // no icon is added.
    app_->main().stripClicked(3); // TRAY
    EXPECT_TRUE(app_->main().isVisible());
    EXPECT_TRUE(app_->main().isMinimized());
    EXPECT_FALSE(app_->state().mainTrayIcon.added);
}

// What the machine lacks is told once where the user can see it; the deck
// still starts, plays what it can, and ends with the settings saved.
TEST_F(Deck, WithoutASoundCardADriveOrATrayThePlayerKeepsWorking)
{
    struct Row {
        const char* what;
        std::function<void()> takeAway;
        QString told; // the box the user sees; empty: nothing to tell
        bool minimised;
        bool plays;
    };
    // Each row takes one thing away before start: the mixer controls, the CD drives, or the tray
    // with StartTray saved.
    const Row rows[] = {
        {"no sound card", [this] { mixer_.controls.clear(); }, {}, false, true},
        {"no drive", [this] { drives_.cdroms.clear(); }, player_texts::kNoDrive, false, false},
        {"no tray, started to it", [] { saveSetting(setting_keys::kStartTray, setting_keys::kTrue); }, {}, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // TearDown then SetUp gives each row a fresh fixture, and boxes_ and ended_ are reset as
        // well.
        TearDown();
        SetUp();
        boxes_.clear();
        ended_ = 0;
        row.takeAway();

        start();
        // One detection pass is run by hand so that a missing drive is found and reported before
        // the checks.
        app_->engine().detectionTick();
        EXPECT_TRUE(app_->main().isVisible()) << "the deck can always be found";
        EXPECT_EQ(app_->main().isMinimized(), row.minimised);
        app_->main().showNormal();
        EXPECT_FALSE(app_->state().mainTrayIcon.added);
        std::vector<QString> told;
        // The first-run question is left out, so only what the row itself causes is compared:
        // nothing, or exactly its one box.
        for (const Box& box : boxes_)
            if (box.text != kQuestion)
                told.push_back(box.text);
        EXPECT_EQ(told, row.told.isEmpty() ? std::vector<QString>{} : std::vector<QString>{row.told});

        const std::size_t before = device_.sent.size();
        app_->engine().play();
        // A play followed by one playback tick reaches the device as play from 1 only when a drive
        // exists.
        app_->engine().playbackTick();
        EXPECT_EQ(sentSince(before, "play cd_1 from 1"), row.plays);
        // Caption 6 switches to top-most in every row, whatever is missing.
        app_->main().stripClicked(6); // TOP
        EXPECT_EQ(app_->main().topCaption(), "NOR");

        app_->shutdown();
        EXPECT_EQ(ended_, 1);
        EXPECT_EQ(exitStatus_, QuillonApp::kExitOk);
        EXPECT_NE(getSetting("cdvol", "absent"), "absent") << "settings saved";
    }
}

TEST_F(Deck, RemoteCaptionWithNoDiscShowsZeroes)
{
    start();
    // A stale caption is set first, so the check proves that showing the remote rewrites it to 00
    // when there is no disc.
    app_->remoteLcd().setCaption("07");
    // Strip caption 4 is RM.
    app_->main().stripClicked(4); // RM
    EXPECT_TRUE(app_->remote().isVisible());
    EXPECT_EQ(app_->remoteLcd().caption(), "00");
}

TEST_F(Deck, TopSwitchTurnsBothWays)
{
    start();
    // The caption names the next action: NOR while top-most, TOP otherwise.
    app_->main().stripClicked(6);
    EXPECT_EQ(app_->main().topCaption(), "NOR");
    EXPECT_TRUE(app_->main().isTopMost());
    app_->main().stripClicked(6);
    EXPECT_EQ(app_->main().topCaption(), "TOP");
    EXPECT_FALSE(app_->main().isTopMost());
}

TEST_F(Deck, ProgCaptionOpensTheProgramDialogWhoseSavedOrderTheProgramModePlays)
{
    // Only the first two fields count toward the total: 3:00 + 2:05 + 4:10 = 9:15. The lengthless
    // tracks 4 and 5 add nothing.
    device_.answer("status cd_1 length track 1", "03:00:00");
    device_.answer("status cd_1 length track 2", "02:05:00");
    device_.answer("status cd_1 length track 3", "04:10:00");
    startWithDisc("5");           // tracks 4 and 5 report no length
    app_->main().stripClicked(6); // top-most: the dialog lowers the deck
    app_->main().stripClicked(2);
    ProgramDialog* dialog = app_->programDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Quillon – Program");
    // Opening the dialog drops top-most, and the caption goes back to NOR.
    EXPECT_FALSE(app_->main().isTopMost());
    EXPECT_EQ(app_->main().topCaption(), "NOR");
    EXPECT_EQ(dialog->findChild<QLabel*>("LTTime")->text(), "9:15");

    dialog->clearProgram();
    auto* song = dialog->findChild<QListWidget*>("Song");
    // Rows 2, 0 and 1 add tracks 3, 1 and 2 in that order, so the program total is again 9:15.
    for (int row : {2, 0, 1}) {
        song->setCurrentRow(row);
        dialog->addSelected();
    }
    EXPECT_EQ(dialog->findChild<QLabel*>("LSTT")->text(), "9:15");
    dialog->findChild<QPushButton*>("BSave")->click();
    // Saving writes the program into data.cd, which is checked here by its exact size.
    EXPECT_EQ(QFileInfo(windowsDirectory() + "data.cd").size(), 18309);
    dialog->findChild<QPushButton*>("BOK")->click();
    EXPECT_FALSE(dialog->isVisible());

    // Program mode plays the saved order, whose first entry is track 3, so the drive plays from 3
    // to 4.
    app_->engine().applyLabelCommand(deck::kProgramLabel);
    ASSERT_EQ(app_->state().playMode, PlayMode::Program);
    const std::size_t before = device_.sent.size();
    app_->engine().play();
    app_->engine().playbackTick();
    EXPECT_TRUE(sentSince(before, "play cd_1 from 3 to 4"));

    // Hidden but loaded until the program ends.
    app_->shutdown();
    // The dialog is freed by a deferred delete, so posted deletions are run before the pointer is
    // checked for null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app_->programDialog(), nullptr);
}

// The pop-up menu, with the runner picking an item by caption ("" dismisses it).
class TrayMenu : public Deck {
protected:
    QString pick_;
    // Captions of the last menu shown, in order, with separators as empty strings.
    QStringList lastMenu_;

    void startWithMenus()
    {
        startWithDisc();
        app_->tray().setAvailability([] { return true; });
        // The runner replaces showing the menu. It records every caption and returns the action
        // whose text equals pick_, or null.
        app_->menus().setRunner([this](QMenu& menu, QPoint) -> QAction* {
            lastMenu_.clear();
            QAction* chosen = nullptr;
            for (QAction* action : menu.actions()) {
                lastMenu_ << action->text();
                if (!pick_.isEmpty() && action->text() == pick_)
                    chosen = action;
            }
            return chosen;
        });
        // The deck goes to the tray first so that its icon exists to be clicked.
        type('t');
        ASSERT_FALSE(app_->main().isVisible());
    }

    void rightClick(const QString& item)
    {
        pick_ = item;
        // A right button press on the deck's tray icon opens the pop-up menu through the runner.
        emit app_->tray().mainIconMessage(deck::kTrayRightButtonDown);
    }
};

TEST_F(TrayMenu, ItemsAreInOrder)
{
    startWithMenus();
    // Cancel picks an item that does nothing, so the deck stays hidden and the icon stays in the
    // tray.
    rightClick("Cancel");
    EXPECT_EQ(lastMenu_, (QStringList{"&Play", "&Stop", "Previous", "Next", "", "Repeat", "Repeat 1", "Shuffle",
                                      "Program", "", "Remote", "Restore", "Cancel", "", "About", "Exit"}));
    EXPECT_FALSE(app_->main().isVisible());
    EXPECT_TRUE(app_->state().mainTrayIcon.added);
}

TEST_F(TrayMenu, EachItemActs)
{
    startWithMenus();
    std::size_t before = device_.sent.size();
    // Marked as playing so that &Stop has something to stop.
    app_->state().stopped = false;
    rightClick("&Stop");
    EXPECT_TRUE(sentSince(before, "stop cd_1"));

    rightClick("Repeat");
    EXPECT_EQ(app_->state().playMode, PlayMode::Repeat);
    EXPECT_TRUE(app_->menus().item(PopItem::Repeat)->isChecked());
    // Choosing Repeat checks its item but leaves the deck in the tray.
    EXPECT_FALSE(app_->main().isVisible());

    rightClick("Remote");
    EXPECT_TRUE(app_->remote().isVisible());
    EXPECT_FALSE(app_->main().isVisible());

    rightClick("Restore");
    EXPECT_TRUE(app_->main().isVisible());
    EXPECT_FALSE(app_->state().mainTrayIcon.added);

    rightClick("Exit");
    EXPECT_EQ(ended_, 1);
}

TEST_F(TrayMenu, LeftClickOffersTheTracks)
{
    startWithMenus();
    // If the track caption carries more after the name, this first press picks nothing and only
    // records the entries. The second press picks the third entry by its full caption.
    pick_ = "03. TRACK3";
    emit app_->tray().mainIconMessage(deck::kTrayLeftButtonDown);
    ASSERT_EQ(lastMenu_.size(), 12);
    EXPECT_TRUE(lastMenu_[0].startsWith("01. TRACK1"));
    pick_ = lastMenu_[2];
    emit app_->tray().mainIconMessage(deck::kTrayLeftButtonDown);
    EXPECT_EQ(app_->state().currentTrack, 3);
}

// The remote's keypad on discs of different lengths.
class Keypad : public Deck {
protected:
    RemoteWindow& remote() { return app_->remote(); }
    // Track keys 0 to 20 that are enabled, in ascending order.
    std::vector<int> enabledKeys()
    {
        std::vector<int> keys;
        for (int n = 0; n <= 20; ++n)
            if (remote().trackKey(n).isEnabled())
                keys.push_back(n);
        return keys;
    }
    // The four tens keys must agree with each other; a mix fails the test, and the common state is
    // returned.
    bool tensEnabled()
    {
        bool all = true;
        bool any = false;
        for (int n : {20, 30, 40, 50}) {
            all = all && remote().tensKey(n).isEnabled();
            any = any || remote().tensKey(n).isEnabled();
        }
        EXPECT_EQ(all, any);
        return all;
    }
    // Inclusive at both ends: range(1, 12) holds 1 to 12.
    static std::vector<int> range(int from, int to)
    {
        std::vector<int> r;
        for (int n = from; n <= to; ++n)
            r.push_back(n);
        return r;
    }
};

TEST_F(Keypad, NoDiscDisablesAllButEjectModeVolumeAndWindowButtons)
{
    start();
    remote().showRemote();
    EXPECT_TRUE(enabledKeys().empty());
    EXPECT_FALSE(tensEnabled());
    using PictureKey = RemoteWindow::PictureKey;
    for (PictureKey pic : {PictureKey::Next, PictureKey::Previous, PictureKey::FastForward, PictureKey::Rewind,
                           PictureKey::Stop, PictureKey::Pause, PictureKey::Play})
        EXPECT_FALSE(remote().button(pic).isEnabled());
    for (PictureKey pic :
         {PictureKey::Eject, PictureKey::VolumeUp, PictureKey::VolumeDown, PictureKey::Minimise, PictureKey::Exit})
        EXPECT_TRUE(remote().button(pic).isEnabled());
    EXPECT_TRUE(remote().modeKey().isEnabled());
}

TEST_F(Keypad, KeysFollowTheTrackCount)
{
    struct Case {
        const char* tracks;
        std::vector<int> keys;
        bool tens;
    };
    for (const Case& c :
         {Case{"12", range(1, 12), false}, Case{"20", range(1, 20), false}, Case{"25", range(1, 20), true}}) {
        // The track count is answered before the app is rebuilt, so start-up sees the new disc.
        device_.answer("status cd_1 number of tracks", c.tracks);
        app_.reset();
        startWithDisc(c.tracks);
        remote().updateRemoteButtons();
        EXPECT_EQ(enabledKeys(), c.keys) << c.tracks;
        EXPECT_EQ(tensEnabled(), c.tens) << c.tracks;
    }
}

TEST_F(Keypad, TwelveTrackDiscPlaysTrackTwelve)
{
    startWithDisc("12");
    const std::size_t before = device_.sent.size();
    remote().trackKey(12).click();
    EXPECT_EQ(app_->state().currentTrack, 12);
    EXPECT_EQ(app_->remoteLcd().caption(), "12");
    // Picking a track with a key first stops the drive.
    EXPECT_TRUE(sentSince(before, "stop cd_1"));
}

TEST_F(Keypad, TensKeysReachTheTracksPastTwenty)
{
    startWithDisc("25");
    remote().updateRemoteButtons();
    // Tens 20 leaves only 0 to 9 for the units digit, then 5 gives 20 + 5 = 25 and enables the
    // tens keys again.
    remote().tensKey(20).click();
    EXPECT_EQ(enabledKeys(), range(0, 9));
    EXPECT_FALSE(tensEnabled());
    remote().trackKey(5).click();
    EXPECT_EQ(app_->state().currentTrack, 25);
    EXPECT_EQ(app_->remoteLcd().caption(), "25");
    EXPECT_TRUE(tensEnabled());

    // 20 then 0 gives track 20 itself.
    remote().tensKey(20).click();
    remote().trackKey(0).click();
    EXPECT_EQ(app_->state().currentTrack, 20);

    // After a complete entry, a single key is its own track again.
    remote().trackKey(5).click();
    EXPECT_EQ(app_->state().currentTrack, 5);

    // Beyond the disc: ignored, the display keeps its number.
    remote().tensKey(50).click();
    remote().trackKey(3).click();
    EXPECT_EQ(app_->state().currentTrack, 5);
    EXPECT_EQ(app_->remoteLcd().caption(), "05");
    EXPECT_EQ(remote().tensOffset(), 0);
    EXPECT_TRUE(tensEnabled());
}

// A tens key pressed and then left alone is forgotten by a stop, an eject
// or the next disc: the next key is its own number again.
TEST_F(Keypad, StopEjectAndANewDiscEndATensEntry)
{
    struct Case {
        const char* what;
        std::function<void()> interrupt;
        const char* tracksAfter;
    };
    // A new disc is made visible by raising the drive's serial and running one detection pass,
    // with the track count answered first.
    const auto detectDisc = [&](const char* tracks) {
        device_.answer("status cd_1 number of tracks", tracks);
        drives_.cdroms[QStringLiteral("D:\\")].serial += 1;
        app_->engine().detectionTick();
    };
    const Case cases[] = {
        {"stop", [&] { app_->engine().stopPlayback(); }, "25"},
        {"eject",
         [&] {
             app_->engine().ejectOrClose();
             device_.answer("status cd_1 mode", "open");
             app_->engine().ejectOrClose();
             device_.answer("status cd_1 mode", "stopped");
             detectDisc("12");
         },
         "12"},
        {"door opened by hand and a shorter disc put in",
         [&] {
             // The door watch sees the drive open and then stopped, with no eject from the player.
             device_.answer("status cd_1 mode", "open");
             app_->engine().doorWatchTick();
             device_.answer("status cd_1 mode", "stopped");
             app_->engine().doorWatchTick();
             detectDisc("12");
         },
         "12"},
    };
    for (const Case& c : cases) {
        app_.reset();
        startWithDisc("25");
        remote().tensKey(20).click();
        ASSERT_EQ(remote().tensOffset(), 20) << c.what;
        c.interrupt();
        // Checked first, so the keypad is only tried once the expected disc is loaded.
        ASSERT_EQ(app_->state().trackCount, std::atoi(c.tracksAfter)) << c.what;
        EXPECT_EQ(remote().tensOffset(), 0) << c.what;
        remote().trackKey(2).click();
        EXPECT_EQ(app_->state().currentTrack, 2) << c.what;
        EXPECT_EQ(app_->remoteLcd().caption(), "02") << c.what;
        // And the keypad goes on as usual.
        remote().trackKey(5).click();
        EXPECT_EQ(app_->state().currentTrack, 5) << c.what;
    }
}

TEST_F(Keypad, TrackKeyInRepeatSwitchesToNormalButKeepsTheLetters)
{
    startWithDisc("12");
    app_->engine().applyLabelCommand(deck::kRepeatLabel);
    ASSERT_EQ(app_->state().playMode, PlayMode::Repeat);
    const QString letters = remote().modeLetters().text();
    // A track key leaves Repeat for Normal, yet the remote's mode letters keep what they showed
    // before.
    remote().trackKey(4).click();
    EXPECT_EQ(app_->state().playMode, PlayMode::Normal);
    EXPECT_EQ(remote().modeLetters().text(), letters);
}

TEST_F(Keypad, ExitButtonEndsTheWholeProgram)
{
    start();
    remote().showRemote();
    remote().button(RemoteWindow::PictureKey::Exit).click();
    EXPECT_EQ(ended_, 1);
}

TEST_F(Keypad, CloseBoxUnloadsAndTheNextShowLoadsAfresh)
{
    startWithDisc("25");
    remote().showRemote();
    // A tens entry is left pending so the test can check that the close discards it.
    remote().tensKey(30).click();
    ASSERT_EQ(remote().tensOffset(), 30);
    // Closing unloads the remote; showing it again builds it afresh, with no tens entry and the
    // tens keys enabled.
    remote().close();
    EXPECT_FALSE(remote().isLoaded());
    remote().showRemote();
    EXPECT_TRUE(remote().isLoaded());
    EXPECT_EQ(remote().tensOffset(), 0);
    EXPECT_TRUE(tensEnabled());
}

TEST(SingleInstanceTest, ASecondCopyIsRefusedUntilTheFirstLetsGo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("quillon.lock");
    SingleInstance first(path);
    SingleInstance second(path);
    // Both instances share one lock file; only the holder succeeds until release.
    ASSERT_TRUE(first.acquire());
    EXPECT_FALSE(second.acquire());
    first.release();
    EXPECT_TRUE(second.acquire());
}

// nullopt tells an unset variable apart from one set to empty, so restoring puts back exactly what
// was there.
std::optional<QByteArray> environmentValue(const char* name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

void restoreEnvironment(const char* name, const std::optional<QByteArray>& value)
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

// The lock is the user's own: in the runtime directory, else in the user's
// cache directory, never in a directory every user shares.
TEST(SingleInstanceTest, TheLockLivesInAPlaceOfTheUsersOwn)
{
    QTemporaryDir runtime;
    QTemporaryDir cache;
    const std::optional<QByteArray> savedRuntime = environmentValue("XDG_RUNTIME_DIR");
    const std::optional<QByteArray> savedCache = environmentValue("XDG_CACHE_HOME");
    // A cache home the test owns, so the fallback path is known in advance.
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());

    struct Case {
        QByteArray runtimeDir; // empty: unset
        QString expected;
    };
    // A relative runtime directory is refused just like an unset one, and the lock falls back to
    // Quillon under the cache home.
    const Case cases[] = {
        {runtime.path().toUtf8(), runtime.path() + "/quillon.lock"},
        {QByteArray(), cache.path() + "/Quillon/quillon.lock"},
        {"relative/dir", cache.path() + "/Quillon/quillon.lock"},
    };
    for (const Case& c : cases) {
        if (c.runtimeDir.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", c.runtimeDir);
        EXPECT_EQ(SingleInstance::defaultLockPath(), c.expected) << c.runtimeDir.toStdString();
        SingleInstance instance;
        // Acquiring proves that the chosen directory can actually hold the lock.
        EXPECT_TRUE(instance.acquire()) << c.runtimeDir.toStdString();
    }

    // Puts both variables back so that later tests see the environment they started with.
    restoreEnvironment("XDG_RUNTIME_DIR", savedRuntime);
    restoreEnvironment("XDG_CACHE_HOME", savedCache);
}

} // namespace
