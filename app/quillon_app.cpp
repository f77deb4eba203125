/*
 * Builds and runs the player. The constructor wires settings, media, mixer and windows into a
 * PlayerEngine and connects every deck, remote and menu signal to the engine or to this class.
 * start loads the main window step by step and ends through shutdownWith if a step fails;
 * otherwise it shows the deck or sends it to the tray and asks the first-run question. The dialogs
 * are created on first request and then kept. shutdownWith runs at most once: it quietens the
 * engine, releases the drive, saves settings, removes the tray icons, closes the windows and
 * passes the exit status to the end-process callback.
 */
#include "app/quillon_app.h"

#include "app/first_run.h"
#include "engine/device_strings.h"
#include "engine/player_texts.h"
#include "mixer/hosted_volume_controls.h"
#include "mixer/volume_mixer.h"
#include "platform/paths/paths.h"
#include "state/deck.h"
#include "state/setting_values.h"
#include "state/settings.h"
#include "state/settings_keys.h"
#include "state/windows_directory.h"
#include "ui/about/about_box.h"
#include "ui/cddb/match_chooser.h"
#include "ui/common/screen_place.h"
#include "ui/common/show_in_front.h"
#include "ui/common/tray_tips.h"
#include "ui/common/twips.h"
#include "ui/icon/app_icon.h"
#include "ui/main/main_texts.h"
#include "ui/options/options_pages.h"
#include "ui/prog/program_dialog.h"
#include "ui/theme/theme_chooser.h"
#include "ui/themefiles/theme_files.h"
#include "ui/themefiles/theme_messages.h"
#include "ui/themefiles/theme_settings.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace {

using namespace setting_keys;

const QString kMissingPictures =
    QStringLiteral("Some of the BMP/GIF files needed for Quillon is missing, please make sure they are present.");
const QString kDefaultDark = QStringLiteral("&H808000");
const QString kDefaultBright = QStringLiteral("&HFFFF00");
const QString kDefaultDisplayColour = QStringLiteral("16744576");
const QString kDefaultSkip = QStringLiteral("3000");
const QString kDefaultDrive = QStringLiteral("1");
// Passed to the message board's setInterval; if the board rejects it, the load stops.
constexpr int kBoardInterval = 40;

// A colour the settings hold; an unreadable one gives the default rather
// than keeping the player from starting.
int32_t settingColour(const QString& key, const QString& fallback)
{
    // The stored value is read with the fallback as its default, so a missing key and an
    // unparsable value both end at the fallback.
    if (const auto colour = parseColour(getSetting(key, fallback)))
        return *colour;
    // The fallback is dereferenced without a check, so every fallback passed here must itself
    // parse.
    return *parseColour(fallback);
}

QString positionText(int pixels)
{
    // The twips value passes through float before printing, so the saved text carries float
    // precision; QString::number then writes it with its default six significant digits.
    return QString::number(static_cast<double>(static_cast<float>(twips::fromPixels(pixels))));
}

} // namespace

// The initialiser list builds the stores, views and windows. The engine is made in the body once
// window_ exists, because its views include that window.
QuillonApp::QuillonApp(DeckServices services, const QString& playerArguments, EndProcess endProcess)
    : database_(windowsDirectory(), boxes_.discNotifier()), media_(services.device, state_, services.drives),
      mixerDevice_(services.mixer), endProcess_(std::move(endProcess)), windows_(services.windows),
      main_(std::make_unique<MainWindow>(state_, windows_)), remote_(std::make_unique<RemoteWindow>(windows_)),
      tray_(state_), timeView_(timeLcd_), remoteView_(remoteLcd_), boardView_(messageBoard_, boxes_)
{
    // The tray takes over the services' host detector.
    tray_.setHostDetector(std::move(services.trayHost));
    timeLcd_.setNotifier(boxes_.displayNotifier());
    remoteLcd_.setNotifier(boxes_.displayNotifier());
    // Board errors that arrive after loading appear as critical message boxes.
    messageBoard_.setErrorReporter(
        [this](const DisplayError& error) { boxes_.show(error.description(), BoxIcon::Critical); });

    // Closing the main player window runs shutdown.
    window_ = std::make_unique<MainPlayerWindow>(*main_, *remote_, menus_, boxes_, [this] { shutdown(); });
    engine_ = std::make_unique<PlayerEngine>(state_, record_, database_, media_,
                                             PlayerViews{*window_, timeView_, remoteView_, boardView_}, settings_);
    // The engine receives the player's part of the command line, such as "/play", before
    // startDetection starts its timers.
    engine_->setCommandLine(playerArguments);
    remote_->setRemoteLcd(&remoteLcd_);
    themeTarget_ = std::make_unique<MainThemeTarget>(*main_, timeLcd_, remoteLcd_, messageBoard_);
    themeTarget_->attach(*engine_);
    // All signals are connected here, before start shows anything.
    connectWindows();
    connectRequests();
}

QuillonApp::~QuillonApp()
{
    // The engine and the board's timers are stopped first, so that no tick reaches members while
    // they are being destroyed.
    engine_->prepareForShutdown();
    messageBoard_.shutdown();
    // theme_, about_ and program_ are tested or read through data(); deleting a null program_ does
    // nothing.
    if (theme_)
        delete theme_;
    if (about_)
        delete about_;
    delete program_.data();
}

void QuillonApp::connectWindows()
{
    MainWindow* main = main_.get();
    RemoteWindow* remote = remote_.get();
    // The strip's exit closes the other windows first, whereas the remote's exit and the menus'
    // exit go straight to shutdown.
    connect(main, &MainWindow::exitRequested, this, &QuillonApp::exitFromStrip);
    connect(main, &MainWindow::editRequested, this, &QuillonApp::showEdit);
    connect(main, &MainWindow::programRequested, this, &QuillonApp::showProgram);
    // The main window uses the main tray record and tip; the remote has its own.
    connect(main, &MainWindow::trayRequested, this,
            [this] { sendToTray(state_.mainTrayIcon, *main_, tray_tips::kMainTip); });
    connect(main, &MainWindow::remoteRequested, this, &QuillonApp::showRemoteFromMain);
    connect(main, &MainWindow::themeRequested, this, &QuillonApp::showTheme);
    connect(main, &MainWindow::aboutRequested, this, &QuillonApp::showAbout);
    connect(main, &MainWindow::trackMenuRequested, &menus_, &PopupMenus::showTrackMenu);
    connect(main, &MainWindow::popMenuRequested, &menus_, &PopupMenus::showPopMenu);
    connect(main, &MainWindow::restoreRequested, this, &QuillonApp::restoreMain);
    // Minimising the deck shows the remote.
    connect(main, &MainWindow::minimised, remote, &RemoteWindow::showRemote);
    // The window's unloading also ends the player; the guard in shutdownWith keeps a second
    // request from running it again.
    connect(main, &MainWindow::unloading, this, &QuillonApp::shutdown);
    connect(&main->strip(), &ControlStrip::arrowClicked, this, [this](int k) {
        // The arrows do nothing until loadVolumeControls has made the mixer.
        if (!volume_)
            return;
        // The signal's int is cast to ArrowButton, and a value matching none of the four cases
        // changes nothing.
        switch (static_cast<ArrowButton>(k)) {
        case ArrowButton::TrebleUp:
            volume_->stepTreble(LevelStep::Up);
            break;
        case ArrowButton::TrebleDown:
            volume_->stepTreble(LevelStep::Down);
            break;
        case ArrowButton::BassUp:
            volume_->stepBass(LevelStep::Up);
            break;
        case ArrowButton::BassDown:
            volume_->stepBass(LevelStep::Down);
            break;
        }
    });

    connect(remote, &RemoteWindow::exitRequested, this, &QuillonApp::shutdown);
    connect(remote, &RemoteWindow::minimiseRequested, this,
            [this] { sendToTray(state_.remoteTrayIcon, *remote_, tray_tips::kRemoteTip); });
    // The volume buttons of both windows share these lambdas, which also wait until the mixer
    // exists.
    const auto cdVolumeUp = [this] {
        if (volume_)
            volume_->cdVolumeUp();
    };
    const auto cdVolumeDown = [this] {
        if (volume_)
            volume_->cdVolumeDown();
    };
    connect(main, &MainWindow::volumeUpRequested, this, cdVolumeUp);
    connect(main, &MainWindow::volumeDownRequested, this, cdVolumeDown);
    connect(remote, &RemoteWindow::volumeUpRequested, this, cdVolumeUp);
    connect(remote, &RemoteWindow::volumeDownRequested, this, cdVolumeDown);
    connect(remote, &RemoteWindow::restoreRequested, this, [this] {
        // Restoring the remote from its tray icon removes that icon, as restoreMain does for the
        // deck.
        remote_->showRemote();
        tray_.removeIcon(state_.remoteTrayIcon);
    });

    // The tray shows the same popup menu as the deck, anchored where the tray reports.
    tray_.setMainMenu(&menus_.popupMenu());
    menus_.setAnchor([this] { return tray_.menuAnchor(); });
    connect(&tray_, &TrayIcons::mainIconMessage, main, &MainWindow::backgroundMouseMove);
    connect(&tray_, &TrayIcons::remoteIconMessage, remote, [remote](int code) { remote->backgroundMouseMove(code); });

    connect(&menus_, &PopupMenus::remoteRequested, remote, &RemoteWindow::showRemote);
    connect(&menus_, &PopupMenus::restoreRequested, this, &QuillonApp::restoreMain);
    connect(&menus_, &PopupMenus::aboutRequested, this, &QuillonApp::showAbout);
    connect(&menus_, &PopupMenus::exitRequested, this, &QuillonApp::shutdown);
}

// What the user asks for in the deck, the remote and the menus goes to the
// engine; the remote's keypad is shown as the engine leaves it.
void QuillonApp::connectRequests()
{
    PlayerEngine* engine = engine_.get();
    MainWindow* main = main_.get();
    RemoteWindow* remote = remote_.get();
    // A slot that runs one of the engine's operations with the signal's arguments.
    const auto run = [engine](auto operation) {
        // run(&PlayerEngine::chooseDrive), for example, yields a lambda that calls
        // engine->chooseDrive with whatever arguments the signal carries. The engine pointer is
        // captured by value, so the engine must outlive these connections.
        return [engine, operation](auto... arguments) { (engine->*operation)(arguments...); };
    };

    connect(main, &MainWindow::playRequested, this, run(&PlayerEngine::play));
    connect(main, &MainWindow::pauseRequested, this, run(&PlayerEngine::pauseResume));
    connect(main, &MainWindow::playPauseRequested, this, run(&PlayerEngine::playPause));
    connect(main, &MainWindow::stopRequested, this, run(&PlayerEngine::stopPlayback));
    connect(main, &MainWindow::ejectRequested, this, run(&PlayerEngine::ejectOrClose));
    connect(main, &MainWindow::nextRequested, this, run(&PlayerEngine::skipNext));
    connect(main, &MainWindow::previousRequested, this, run(&PlayerEngine::skipPrevious));
    // On the deck, fast-forward and rewind are held and released; the remote sends them as single
    // requests.
    connect(main, &MainWindow::fastForwardHeld, this, run(&PlayerEngine::holdFastForward));
    connect(main, &MainWindow::rewindHeld, this, run(&PlayerEngine::holdRewind));
    connect(main, &MainWindow::holdReleased, this, run(&PlayerEngine::releaseHold));
    connect(main, &MainWindow::labelCommandRequested, this, run(&PlayerEngine::applyLabelCommand));
    connect(main, &MainWindow::trackNumberClicked, this, run(&PlayerEngine::trackNumberClicked));
    connect(main, &MainWindow::driveChosen, this, run(&PlayerEngine::chooseDrive));
    connect(main, &MainWindow::artistLineClicked, this, run(&PlayerEngine::artistLineClicked));
    connect(main, &MainWindow::messageBoardRightClicked, this, run(&PlayerEngine::messageBoardRightClick));
    connect(main, &MainWindow::messageBoardDoubleClicked, this, run(&PlayerEngine::messageBoardDoubleClick));
    connect(main, &MainWindow::timeDisplayDoubleClicked, this, run(&PlayerEngine::timeDisplayDoubleClick));

    connect(remote, &RemoteWindow::playRequested, this, run(&PlayerEngine::play));
    connect(remote, &RemoteWindow::pauseRequested, this, run(&PlayerEngine::pauseResume));
    connect(remote, &RemoteWindow::playPauseRequested, this, run(&PlayerEngine::playPause));
    connect(remote, &RemoteWindow::stopRequested, this, run(&PlayerEngine::stopPlayback));
    connect(remote, &RemoteWindow::ejectRequested, this, run(&PlayerEngine::ejectOrClose));
    connect(remote, &RemoteWindow::nextRequested, this, run(&PlayerEngine::skipNext));
    connect(remote, &RemoteWindow::previousRequested, this, run(&PlayerEngine::skipPrevious));
    connect(remote, &RemoteWindow::fastForwardRequested, this, run(&PlayerEngine::fastForward));
    connect(remote, &RemoteWindow::rewindRequested, this, run(&PlayerEngine::rewind));
    connect(remote, &RemoteWindow::modeCycleRequested, this, run(&PlayerEngine::cycleMode));
    connect(remote, &RemoteWindow::trackDisplayRefreshRequested, this, run(&PlayerEngine::refreshRemoteTrack));
    // After each keypad operation the remote shows the engine's keypad, so the display reflects
    // the engine's state rather than the key that was pressed.
    connect(remote, &RemoteWindow::keypadResetRequested, this, [engine, remote] {
        engine->updateRemoteKeys();
        remote->showKeypad(engine->keypad());
    });
    connect(remote, &RemoteWindow::tensKeyPressed, this, [engine, remote](int tens) {
        engine->pressRemoteTens(tens);
        remote->showKeypad(engine->keypad());
    });
    connect(remote, &RemoteWindow::trackKeyPressed, this, [engine, remote](int key) {
        engine->pressRemoteTrack(key);
        remote->showKeypad(engine->keypad());
    });

    connect(&menus_, &PopupMenus::playRequested, this, run(&PlayerEngine::play));
    connect(&menus_, &PopupMenus::stopRequested, this, run(&PlayerEngine::stopPlayback));
    connect(&menus_, &PopupMenus::nextRequested, this, run(&PlayerEngine::skipNext));
    connect(&menus_, &PopupMenus::previousRequested, this, run(&PlayerEngine::skipPrevious));
    connect(&menus_, &PopupMenus::labelCommandRequested, this, run(&PlayerEngine::applyLabelCommand));
    connect(&menus_, &PopupMenus::trackMenuItemChosen, this, run(&PlayerEngine::trackMenuItemClicked));
}

bool QuillonApp::start()
{
    // A failed load has already shown its message. shutdownWith then ends with kExitStartFailed,
    // and false is returned if the end-process callback comes back.
    if (!loadMain()) {
        shutdownWith(kExitStartFailed);
        return false;
    }
    // Starting in the tray skips show, and sendToTray sets the icon itself.
    if (flagOnlyIfTrue(getSetting(kStartTray))) {
        sendToTray(state_.mainTrayIcon, *main_, tray_tips::kMainTip);
    } else {
        main_->show();
        // Handed to the window system at every size it may ask for, the
        // icon would hold up the deck's first showing: it follows at once.
        QTimer::singleShot(0, this, &QuillonApp::giveWindowsTheirIcon);
    }
    // The question comes after the deck is shown or sent to the tray.
    askFirstRunQuestion(boxes_);
    return true;
}

int32_t QuillonApp::themeOrSettingColour(bool useTheme, const QString& themeKey, const QString& settingKey,
                                         const QString& fallback, bool& messageShown)
{
    // A theme colour wins when it parses. The missing-colour box appears only once across calls
    // that share messageShown.
    if (useTheme) {
        if (const auto colour = parseColour(readThemeKey(state_.themePath, themeKey)))
            return *colour;
        if (!messageShown)
            boxes_.show(themeColoursMissingMessage(), BoxIcon::Information);
        messageShown = true;
    }
    // Reached both when themes are off and when the theme's key is missing or unreadable.
    return settingColour(settingKey, fallback);
}

// Every window, dialogs included, shows the player's own icon: the
// program's, so that the toolkit hands its pictures to the window system
// once for all windows.
void QuillonApp::giveWindowsTheirIcon()
{
    // Only the first call sets the icon; later calls from sendToTray find it already set.
    if (QGuiApplication::windowIcon().isNull())
        QGuiApplication::setWindowIcon(appIcon());
}

// A window's icon is also the picture of its tray icon.
void QuillonApp::sendToTray(TrayIconRecord& record, QWidget& window, const QString& tip)
{
    // The icon is set before the tray takes the window, because the tray's picture comes from it.
    giveWindowsTheirIcon();
    tray_.sendToTray(record, window, tip);
}

// The main window's load, in the order the player has always loaded it: a
// step that fails has shown its message, and the program then ends.
bool QuillonApp::loadMain()
{
    main_->setWindowTitle(player_texts::kCaption);
    const ThemeLocation theme = chooseTheme();
    // Themes are on unless the setting says false; a missing setting counts as true.
    const bool useTheme = flagUnlessFalse(getSetting(kUseThemeSettingKey, kTrue));
    loadIndicatorColours(useTheme);
    // One flag is shared by the time-display and board loads, so at most one missing-colour box
    // appears for both.
    bool displayMessageShown = false;
    loadTimeDisplays(useTheme, displayMessageShown);
    // From here on, each failing step shows a critical box and stops the load; the colour and
    // time-display steps cannot fail.
    if (!loadMessageBoard(useTheme, displayMessageShown))
        return false;
    if (!loadPictures(theme))
        return false;
    if (!loadVolumeControls())
        return false;
    // The state is reset only after the sliders exist, and the mixer's levels are read into it
    // straight after.
    resetPlayerState();
    volume_->readMixerLevels();
    placeMain();
    engine_->showMessage(player_texts::kLoading);
    state_.trackAnnounced = false;
    applyStartupSettings();
    // Detection starts last, once the settings, windows and state are in place.
    startDetection();
    return true;
}

// The theme, falling back picture by picture to the built-in one.
ThemeLocation QuillonApp::chooseTheme()
{
    const QString programDirectory = paths::programDirectory();
    // The saved theme directory defaults to the program's own directory, which is also passed as
    // the fallback.
    ThemeLocation theme = resolveStartupTheme(getSetting(kThemeSettingKey, programDirectory), programDirectory);
    // themePath is stored before any colours are read, because readThemeKey reads from it.
    state_.themePath = theme.path;
    return theme;
}

// DarkColor and BrightColor from the theme, or else from the settings.
void QuillonApp::loadIndicatorColours(bool useTheme)
{
    bool themeColours = false;
    if (useTheme) {
        const auto dark = parseColour(readThemeKey(state_.themePath, kThemeKeyDark));
        const auto bright = parseColour(readThemeKey(state_.themePath, kThemeKeyBright));
        // Both colours must parse. If either one is missing, both come from the settings, so the
        // pair always shares one source.
        if (dark && bright) {
            state_.darkColor = *dark;
            state_.brightColor = *bright;
            themeColours = true;
        } else {
            boxes_.show(someThemeColoursMissingMessage(), BoxIcon::Information);
        }
    }
    if (!themeColours) {
        state_.darkColor = settingColour(kDark, kDefaultDark);
        state_.brightColor = settingColour(kBright, kDefaultBright);
    }
    applyLabelColours();
}

// The time display and the remote's track display; this loads the remote,
// unseen.
void QuillonApp::loadTimeDisplays(bool useTheme, bool& messageShown)
{
    // The remote's display takes the same colour as the time display.
    const int32_t timeColour = themeOrSettingColour(useTheme, kThemeKeyTimeColour, player_texts::kTimeColourKey,
                                                    kDefaultDisplayColour, messageShown);
    timeLcd_.setContainer(&main_->timeDisplay());
    timeLcd_.setAutoSize(1);
    timeLcd_.setForeColor(timeColour);
    timeLcd_.setShowUnlitSegments(true);
    timeLcd_.setCaption(player_texts::kTimeZero);

    // The remote window is loaded here but stays hidden until showRemote.
    remote_->load();
    remoteLcd_.setShowUnlitSegments(false);
    remoteLcd_.setAutoSize(1);
    remoteLcd_.setForeColor(timeColour);
    remoteLcd_.setCaption(player_texts::kRemoteZero);
}

bool QuillonApp::loadMessageBoard(bool useTheme, bool& messageShown)
{
    const int32_t boardColour = themeOrSettingColour(useTheme, kThemeKeyBoardColour, player_texts::kBoardColourKey,
                                                     kDefaultDisplayColour, messageShown);
    DisplayError error;
    // The container is set first, and if that fails setInterval is not tried. Either error stops
    // the load with the board's own description.
    if (!messageBoard_.setContainer(&main_->boardBox(), &error) || !messageBoard_.setInterval(kBoardInterval, &error)) {
        boxes_.show(error.description(), BoxIcon::Critical);
        return false;
    }
    messageBoard_.setForeColor(boardColour);
    messageBoard_.setEffect(BoardEffect::Static);
    return true;
}

bool QuillonApp::loadPictures(const ThemeLocation& theme)
{
    QString failedFile;
    const std::optional<ThemePictures> pictures = loadThemePictures(theme, &failedFile);
    if (!pictures) {
        // A failed file that exists could not be read and gets a message naming it. A file that is
        // missing, or no file name at all, gives the general missing-pictures text.
        boxes_.show(QFileInfo::exists(failedFile) ? unreadableThemePictureMessage(failedFile) : kMissingPictures,
                    BoxIcon::Critical);
        return false;
    }
    themeTarget_->showThemePictures(*pictures);
    return true;
}

// The two sliders are controls of the window: without them it cannot load.
bool QuillonApp::loadVolumeControls()
{
    QString sliderError;
    if (!main_->createSliders(&sliderError)) {
        boxes_.show(sliderError, BoxIcon::Critical);
        return false;
    }
    // The hosted controls carry the sliders, the readout and the strip's level displays, plus a
    // callback that darkens the deck's buttons.
    volumeControls_ = std::make_unique<HostedVolumeControls>(HostedVolumeControls::Widgets{
        main_->masterVolumeSlider(), main_->cdVolumeSlider(), &main_->volumeReadout(), &main_->strip().bassLevel(),
        &main_->strip().trebleLevel(), [this] { main_->darkenButtons(); }});
    const LevelFields levels{state_.cdVolume, state_.masterVolume, state_.bassLevel, state_.trebleLevel};
    volume_ = std::make_unique<VolumeMixer>(levels, mixerDevice_, *volumeControls_);
    // The controls are connected only once the mixer they show exists.
    volumeControls_->connectTo(*volume_);
    return true;
}

// Stopped, no disc, track 1, titles on the board and the track's elapsed time.
void QuillonApp::resetPlayerState()
{
    // The mode cycle and the program position start at 1, not 0.
    state_.modeCycleIndex = 1;
    state_.programPos = 1;
    state_.lastTimeText = player_texts::kTimeZero;
    state_.paused = false;
    state_.stopped = true;
    state_.currentTrack = 1;
    state_.nextTrack = 1;
    state_.showTrackNumbers = 0;
    state_.timeMode = TimeMode::TrackElapsed;
    state_.playMode = PlayMode::NoDisc;
}

// The skip length, the artist line, always-on-top, and the remote and the
// minimised window at start.
void QuillonApp::applyStartupSettings()
{
    const auto skip = parseWholeNumber(getSetting(kSkip, kDefaultSkip));
    // A skip value that is unreadable or out of range falls back to 3000 ms. "0", "-5" and "40000"
    // all give 3000, while "500" is kept.
    state_.skipMillis = static_cast<int16_t>(skip && *skip > 0 && *skip <= INT16_MAX ? *skip : kDefaultSkip.toInt());
    state_.showArtist = flagUnlessFalse(getSetting(kLabel, kTrue));

    // The setting stays for a later session whose desktop keeps windows above.
    if (main_->canKeepAbove() && flagOnlyIfTrue(getSetting(kTop, kFalse))) {
        // A desktop that cannot keep windows above always gets the top caption, whatever the
        // setting says.
        main_->setTopCaption(main_texts::kNormalCaption);
        main_->setTopMost(MainWindow::kTopMost);
    } else {
        main_->setTopCaption(main_texts::kTopCaption);
    }

    if (flagOnlyIfTrue(getSetting(kStartRemote, kFalse)))
        remote_->showRemote();
    if (flagOnlyIfTrue(getSetting(kStartMin, kFalse)))
        main_->setWindowState(main_->windowState() | Qt::WindowMinimized);
}

// The drive chosen last time; then the ticks run and detection starts.
void QuillonApp::startDetection()
{
    state_.pollInterval = deck::kPlaybackTickMs;
    // The drive is taken from the setting's leading number, rounded to a whole number and narrowed
    // to 16 bits; with no setting it is drive 1.
    state_.selectedDrive = static_cast<int16_t>(roundToWhole(leadingNumber(getSetting(kDrive, kDefaultDrive))));
    // The timers start only now, so the first tick already sees the chosen drive and interval.
    engine_->startTimers();
}

void QuillonApp::applyLabelColours()
{
    const int32_t dark = state_.darkColor;
    const int32_t bright = state_.brightColor;
    for (int i = 0; i < deck::kLabelCount; ++i)
        window_->setColour(Painted::Indicator, i, i == deck::kTitleLabel || i == deck::kElapsedLabel ? bright : dark);
    for (int k = 0; k < deck::kGridSize; ++k)
        window_->setColour(Painted::TrackNumber, k, dark);
    // Drive indicators are numbered from 1, the other painted groups from 0.
    for (int i = 1; i <= deck::kDriveIndicators; ++i)
        window_->setColour(Painted::DriveIndicator, i, dark);
    for (Painted part : {Painted::BassCaption, Painted::VolumeCaption, Painted::TrebleCaption, Painted::BassLevel,
                         Painted::TrebleLevel, Painted::ArtistLine, Painted::VolumeReadout})
        window_->setColour(part, 0, bright);
    for (int i = 0; i < deck::kStripButtons; ++i)
        window_->setColour(Painted::StripButton, i, dark);
    // Frames run from kFirstFrame to kLastFrame, both included.
    for (int i = deck::kFirstFrame; i <= deck::kLastFrame; ++i)
        window_->setColour(Painted::Frame, i, dark);
    // Arrow strokes use the strip-button count, one stroke per button.
    for (int i = 0; i < deck::kStripButtons; ++i)
        window_->setColour(Painted::ArrowStroke, i, dark);
}

// Where windows cannot be placed, the compositor puts the deck where it likes.
void QuillonApp::placeMain()
{
    if (!windows_.placement)
        return;
    // Saved positions are in twips and are converted to pixels; centring is used only when
    // positions are not saved.
    if (flagOnlyIfTrue(getSetting(kSavePos, kFalse))) {
        main_->move(twips::toPixels(static_cast<int>(leadingNumber(getSetting(kPositionX)))),
                    twips::toPixels(static_cast<int>(leadingNumber(getSetting(kPositionY)))));
        return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the window stays where it is.
    if (!screen)
        return;
    main_->move(screen_place::centred(screen->geometry(), main_->size()));
}

void QuillonApp::restoreMain()
{
    showInFront(*main_, windows_);
    tray_.removeIcon(state_.mainTrayIcon);
}

void QuillonApp::showRemoteFromMain()
{
    remote_->showRemote();
    remote_->refreshTrackDisplay();
}

void QuillonApp::showTheme()
{
    // Whether the chooser is new is checked before showOrRaise fills theme_. Only a newly opened
    // chooser is connected, so its signals are never connected twice.
    const bool opening = theme_.isNull();
    ThemeChooser* chooser = ThemeChooser::showOrRaise(theme_, *themeTarget_, boxes_.displayNotifier());
    if (opening)
        keepThemeChoices(*chooser);
}

void QuillonApp::keepThemeChoices(ThemeChooser& chooser)
{
    // A chosen theme directory and the label colours are copied into the state, where later theme
    // reads and colour loads find them.
    connect(&chooser, &ThemeChooser::themeChosen, this,
            [this](const QString& directory) { state_.themePath = directory; });
    connect(&chooser, &ThemeChooser::labelColoursChosen, this, [this](int32_t dark, int32_t bright) {
        state_.darkColor = dark;
        state_.brightColor = bright;
    });
}

void QuillonApp::showAbout()
{
    AboutBox::showOrRaise(about_, *themeTarget_);
}

ProgramDialog* QuillonApp::programDialog() const
{
    return program_.data();
}

void QuillonApp::showProgram()
{
    // The dialog is built on first request and reused while program_ holds it.
    if (!program_) {
        auto trackSeconds = [this](int track) -> long {
            int minutes = 0;
            int seconds = 0;
            // A track whose length cannot be read counts as 0 seconds; 4 minutes 5 seconds gives
            // 245.
            if (media_.getTrackLength(track, minutes, seconds) != 0)
                return 0;
            return minutes * 60L + seconds;
        };
        program_ = new ProgramDialog(state_, record_, database_, trackSeconds, *themeTarget_);
    }
    program_->showProgram();
}

EditDeck QuillonApp::editDeck()
{
    const MatchPrompt chooseMatch = &MatchChooser::ask;
    return EditDeck{state_, record_,    database_, media_, *engine_, *themeTarget_, main_->artistLine(),
                    boxes_, chooseMatch};
}

void QuillonApp::showEdit()
{
    // The options pages are built before the edit dialog, which receives a raw pointer to them;
    // both are kept for later openings.
    if (!editOptions_) {
        OptionsHost host{state_,
                         boxes_,
                         *themeTarget_,
                         [this](int32_t board, int32_t time) { themeTarget_->applyColours(board, time); },
                         [this](int32_t colour) { themeTarget_->setBoardColour(colour); },
                         [this] { return timeLcd_.foreColor(); },
                         [this] { showTheme(); }};
        host.windows = windows_;
        editOptions_ = std::make_unique<OptionsPages>(std::move(host));
    }
    if (!edit_)
        edit_ = std::make_unique<EditDialog>(editDeck(), editOptions_.get());
    edit_->showOrRaise();
}

void QuillonApp::exitFromStrip()
{
    tray_.removeIcon(state_.mainTrayIcon);
    // Null or hidden windows are passed over; the rest are viewed as QWidget so that one loop
    // closes them all.
    for (QWidget* window : {static_cast<QWidget*>(edit_.get()), static_cast<QWidget*>(about_.data()),
                            static_cast<QWidget*>(program_.data()), static_cast<QWidget*>(theme_.data()),
                            static_cast<QWidget*>(remote_.get())})
        if (window && window->isVisible())
            window->close();
    shutdown();
}

void QuillonApp::shutdown()
{
    shutdownWith(kExitOk);
}

void QuillonApp::shutdownWith(int exitStatus)
{
    // Signals, termination requests and the window's unloading can all call this, and the flag
    // makes every call after the first do nothing.
    if (shuttingDown_)
        return;
    shuttingDown_ = true;
    // The deck is hidden and the drive stopped and closed before the settings are saved. The tray
    // icons and the other windows go only after that.
    engine_->prepareForShutdown();
    main_->hide();
    releaseDrive();
    saveSettings();
    tray_.removeIcon(state_.mainTrayIcon);
    tray_.removeIcon(state_.remoteTrayIcon);
    closeWindows();
    // Without an end-process callback the call simply returns, and the caller carries on.
    if (endProcess_)
        endProcess_(exitStatus);
}

void QuillonApp::setCdVolume(int level)
{
    // A requested volume is ignored until the mixer exists.
    if (volume_)
        volume_->setCdVolume(level);
}

void QuillonApp::releaseDrive()
{
    // The drive is stopped before it is closed.
    media_.sendCommand(device_strings::kStopWait);
    media_.sendCommand(device_strings::kCloseWait);
}

void QuillonApp::saveSettings()
{
    // The mixer's own levels are saved first, then the player's settings.
    mixerDevice_.saveLevels();
    saveSetting(kCdVol, blankedNumberText(state_.cdVolume));
    saveSetting(kMasterVol, blankedNumberText(state_.masterVolume));
    saveSetting(kLabel, flagText(state_.showArtist));
    saveSetting(kDrive, QString::number(state_.selectedDrive));
    // Where windows cannot be placed their places read 0,0: the positions
    // saved before are kept for a session that can place them.
    if (windows_.placement && flagOnlyIfTrue(getSetting(kSavePos, kFalse))) {
        // Positions are saved in twips, the unit placeMain reads back.
        saveSetting(kPositionX, positionText(main_->x()));
        saveSetting(kPositionY, positionText(main_->y()));
    }
    // The remote's position has a switch of its own.
    if (windows_.placement && flagOnlyIfTrue(getSetting(kSaveRemotePos, kFalse))) {
        saveSetting(kPositionRX, positionText(remote_->x()));
        saveSetting(kPositionRY, positionText(remote_->y()));
    }
}

// Every window but the main one, already hidden, and the board's timers.
void QuillonApp::closeWindows()
{
    if (edit_)
        edit_->close();
    if (about_)
        about_->close();
    if (program_)
        program_->close();
    if (theme_)
        theme_->close();
    // The remote is hidden rather than closed.
    remote_->hide();
    messageBoard_.shutdown();
}
