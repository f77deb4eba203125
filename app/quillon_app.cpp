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
constexpr int kBoardInterval = 40;

// A colour the settings hold; an unreadable one gives the default rather
// than keeping the player from starting.
int32_t settingColour(const QString& key, const QString& fallback)
{
    if (const auto colour = ParseColour(GetSetting(key, fallback)))
        return *colour;
    return *ParseColour(fallback);
}

QString positionText(int pixels)
{
    return QString::number(static_cast<double>(static_cast<float>(twips::FromPixels(pixels))));
}

} // namespace

QuillonApp::QuillonApp(DeckServices services, const QString& playerArguments, EndProcess endProcess)
    : database_(WindowsDirectory(), boxes_.discNotifier()), media_(services.device, state_, services.drives),
      mixerDevice_(services.mixer), endProcess_(std::move(endProcess)), main_(std::make_unique<MainWindow>(state_)),
      remote_(std::make_unique<RemoteWindow>()), tray_(state_), timeView_(timeLcd_), remoteView_(remoteLcd_),
      boardView_(messageBoard_, boxes_)
{
    timeLcd_.setNotifier(boxes_.displayNotifier());
    remoteLcd_.setNotifier(boxes_.displayNotifier());
    messageBoard_.setErrorReporter(
        [this](const DisplayError& error) { boxes_.show(error.description(), BoxIcon::Critical); });

    window_ = std::make_unique<MainPlayerWindow>(*main_, *remote_, menus_, boxes_, [this] { Shutdown(); });
    engine_ = std::make_unique<PlayerEngine>(state_, record_, database_, media_,
                                             PlayerViews{*window_, timeView_, remoteView_, boardView_}, settings_);
    engine_->SetCommandLine(playerArguments);
    remote_->setRemoteLcd(&remoteLcd_);
    themeTarget_ = std::make_unique<MainThemeTarget>(*main_, timeLcd_, remoteLcd_, messageBoard_);
    themeTarget_->attach(*engine_);
    connectWindows();
    connectRequests();
}

QuillonApp::~QuillonApp()
{
    engine_->PrepareForShutdown();
    messageBoard_.Shutdown();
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
    connect(main, &MainWindow::exitRequested, this, &QuillonApp::exitFromStrip);
    connect(main, &MainWindow::editRequested, this, &QuillonApp::showEdit);
    connect(main, &MainWindow::programRequested, this, &QuillonApp::showProgram);
    connect(main, &MainWindow::trayRequested, this,
            [this] { sendToTray(state_.MainTrayIcon, *main_, tray_tips::kMainTip); });
    connect(main, &MainWindow::remoteRequested, this, &QuillonApp::showRemoteFromMain);
    connect(main, &MainWindow::themeRequested, this, &QuillonApp::showTheme);
    connect(main, &MainWindow::aboutRequested, this, &QuillonApp::showAbout);
    connect(main, &MainWindow::trackMenuRequested, &menus_, &PopupMenus::showTrackMenu);
    connect(main, &MainWindow::popMenuRequested, &menus_, &PopupMenus::showPopMenu);
    connect(main, &MainWindow::restoreRequested, this, &QuillonApp::restoreMain);
    connect(main, &MainWindow::minimised, remote, &RemoteWindow::ShowRemote);
    connect(main, &MainWindow::unloading, this, &QuillonApp::Shutdown);
    connect(&main->strip(), &ControlStrip::arrowClicked, this, [this](int k) {
        if (!volume_)
            return;
        switch (static_cast<ArrowButton>(k)) {
        case ArrowButton::TrebleUp:
            volume_->StepTreble(LevelStep::Up);
            break;
        case ArrowButton::TrebleDown:
            volume_->StepTreble(LevelStep::Down);
            break;
        case ArrowButton::BassUp:
            volume_->StepBass(LevelStep::Up);
            break;
        case ArrowButton::BassDown:
            volume_->StepBass(LevelStep::Down);
            break;
        }
    });

    connect(remote, &RemoteWindow::exitRequested, this, &QuillonApp::Shutdown);
    connect(remote, &RemoteWindow::minimiseRequested, this,
            [this] { sendToTray(state_.RemoteTrayIcon, *remote_, tray_tips::kRemoteTip); });
    connect(remote, &RemoteWindow::volumeUpRequested, this, [this] {
        if (volume_)
            volume_->CdVolumeUp();
    });
    connect(remote, &RemoteWindow::volumeDownRequested, this, [this] {
        if (volume_)
            volume_->CdVolumeDown();
    });
    connect(remote, &RemoteWindow::restoreRequested, this, [this] {
        remote_->ShowRemote();
        tray_.RemoveIcon(state_.RemoteTrayIcon);
    });

    connect(&tray_, &TrayIcons::mainIconMessage, main, &MainWindow::backgroundMouseMove);
    connect(&tray_, &TrayIcons::remoteIconMessage, remote, [remote](int code) { remote->backgroundMouseMove(code); });

    connect(&menus_, &PopupMenus::remoteRequested, remote, &RemoteWindow::ShowRemote);
    connect(&menus_, &PopupMenus::restoreRequested, this, &QuillonApp::restoreMain);
    connect(&menus_, &PopupMenus::aboutRequested, this, &QuillonApp::showAbout);
    connect(&menus_, &PopupMenus::exitRequested, this, &QuillonApp::Shutdown);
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
        return [engine, operation](auto... arguments) { (engine->*operation)(arguments...); };
    };

    connect(main, &MainWindow::playRequested, this, run(&PlayerEngine::Play));
    connect(main, &MainWindow::pauseRequested, this, run(&PlayerEngine::PauseResume));
    connect(main, &MainWindow::stopRequested, this, run(&PlayerEngine::StopPlayback));
    connect(main, &MainWindow::ejectRequested, this, run(&PlayerEngine::EjectOrClose));
    connect(main, &MainWindow::nextRequested, this, run(&PlayerEngine::SkipNext));
    connect(main, &MainWindow::previousRequested, this, run(&PlayerEngine::SkipPrevious));
    connect(main, &MainWindow::fastForwardHeld, this, run(&PlayerEngine::HoldFastForward));
    connect(main, &MainWindow::rewindHeld, this, run(&PlayerEngine::HoldRewind));
    connect(main, &MainWindow::holdReleased, this, run(&PlayerEngine::ReleaseHold));
    connect(main, &MainWindow::labelCommandRequested, this, run(&PlayerEngine::ApplyLabelCommand));
    connect(main, &MainWindow::trackNumberClicked, this, run(&PlayerEngine::TrackNumberClicked));
    connect(main, &MainWindow::driveChosen, this, run(&PlayerEngine::ChooseDrive));
    connect(main, &MainWindow::artistLineClicked, this, run(&PlayerEngine::ArtistLineClicked));
    connect(main, &MainWindow::messageBoardRightClicked, this, run(&PlayerEngine::MessageBoardRightClick));
    connect(main, &MainWindow::messageBoardDoubleClicked, this, run(&PlayerEngine::MessageBoardDoubleClick));
    connect(main, &MainWindow::timeDisplayDoubleClicked, this, run(&PlayerEngine::TimeDisplayDoubleClick));

    connect(remote, &RemoteWindow::playRequested, this, run(&PlayerEngine::Play));
    connect(remote, &RemoteWindow::pauseRequested, this, run(&PlayerEngine::PauseResume));
    connect(remote, &RemoteWindow::stopRequested, this, run(&PlayerEngine::StopPlayback));
    connect(remote, &RemoteWindow::ejectRequested, this, run(&PlayerEngine::EjectOrClose));
    connect(remote, &RemoteWindow::nextRequested, this, run(&PlayerEngine::SkipNext));
    connect(remote, &RemoteWindow::previousRequested, this, run(&PlayerEngine::SkipPrevious));
    connect(remote, &RemoteWindow::fastForwardRequested, this, run(&PlayerEngine::FastForward));
    connect(remote, &RemoteWindow::rewindRequested, this, run(&PlayerEngine::Rewind));
    connect(remote, &RemoteWindow::modeCycleRequested, this, run(&PlayerEngine::CycleMode));
    connect(remote, &RemoteWindow::trackDisplayRefreshRequested, this, run(&PlayerEngine::RefreshRemoteTrack));
    connect(remote, &RemoteWindow::keypadResetRequested, this, [engine, remote] {
        engine->UpdateRemoteKeys();
        remote->showKeypad(engine->Keypad());
    });
    connect(remote, &RemoteWindow::tensKeyPressed, this, [engine, remote](int tens) {
        engine->PressRemoteTens(tens);
        remote->showKeypad(engine->Keypad());
    });
    connect(remote, &RemoteWindow::trackKeyPressed, this, [engine, remote](int key) {
        engine->PressRemoteTrack(key);
        remote->showKeypad(engine->Keypad());
    });

    connect(&menus_, &PopupMenus::playRequested, this, run(&PlayerEngine::Play));
    connect(&menus_, &PopupMenus::stopRequested, this, run(&PlayerEngine::StopPlayback));
    connect(&menus_, &PopupMenus::nextRequested, this, run(&PlayerEngine::SkipNext));
    connect(&menus_, &PopupMenus::previousRequested, this, run(&PlayerEngine::SkipPrevious));
    connect(&menus_, &PopupMenus::labelCommandRequested, this, run(&PlayerEngine::ApplyLabelCommand));
    connect(&menus_, &PopupMenus::trackMenuItemChosen, this, run(&PlayerEngine::TrackMenuItemClicked));
}

bool QuillonApp::Start()
{
    if (!LoadMain()) {
        shutdownWith(kExitStartFailed);
        return false;
    }
    if (FlagOnlyIfTrue(GetSetting(kStartTray))) {
        sendToTray(state_.MainTrayIcon, *main_, tray_tips::kMainTip);
    } else {
        main_->show();
        // Handed to the window system at every size it may ask for, the
        // icon would hold up the deck's first showing: it follows at once.
        QTimer::singleShot(0, this, &QuillonApp::giveWindowsTheirIcon);
    }
    AskFirstRunQuestion(boxes_);
    return true;
}

int32_t QuillonApp::themeOrSettingColour(bool useTheme, const QString& themeKey, const QString& settingKey,
                                         const QString& fallback, bool& messageShown)
{
    if (useTheme) {
        if (const auto colour = ParseColour(ReadThemeKey(state_.ThemePath, themeKey)))
            return *colour;
        if (!messageShown)
            boxes_.show(ThemeColoursMissingMessage(), BoxIcon::Information);
        messageShown = true;
    }
    return settingColour(settingKey, fallback);
}

// Every window, dialogs included, shows the player's own icon: the
// program's, so that the toolkit hands its pictures to the window system
// once for all windows.
void QuillonApp::giveWindowsTheirIcon()
{
    if (QGuiApplication::windowIcon().isNull())
        QGuiApplication::setWindowIcon(AppIcon());
}

// A window's icon is also the picture of its tray icon.
void QuillonApp::sendToTray(TrayIconRecord& record, QWidget& window, const QString& tip)
{
    giveWindowsTheirIcon();
    tray_.SendToTray(record, window, tip);
}

// The main window's load, in the order the player has always loaded it: a
// step that fails has shown its message, and the program then ends.
bool QuillonApp::LoadMain()
{
    main_->setWindowTitle(player_texts::kCaption);
    const ThemeLocation theme = chooseTheme();
    const bool useTheme = FlagUnlessFalse(GetSetting(kUseThemeSettingKey, kTrue));
    loadIndicatorColours(useTheme);
    bool displayMessageShown = false;
    loadTimeDisplays(useTheme, displayMessageShown);
    if (!loadMessageBoard(useTheme, displayMessageShown))
        return false;
    if (!loadPictures(theme))
        return false;
    if (!loadVolumeControls())
        return false;
    resetPlayerState();
    volume_->ReadMixerLevels();
    placeMain();
    engine_->ShowMessage(player_texts::kLoading);
    state_.TrackAnnounced = false;
    applyStartupSettings();
    startDetection();
    return true;
}

// The theme, falling back picture by picture to the built-in one.
ThemeLocation QuillonApp::chooseTheme()
{
    const QString programDirectory = paths::programDirectory();
    ThemeLocation theme = ResolveStartupTheme(GetSetting(kThemeSettingKey, programDirectory), programDirectory);
    state_.ThemePath = theme.path;
    return theme;
}

// DarkColor and BrightColor from the theme, or else from the settings.
void QuillonApp::loadIndicatorColours(bool useTheme)
{
    bool themeColours = false;
    if (useTheme) {
        const auto dark = ParseColour(ReadThemeKey(state_.ThemePath, kThemeKeyDark));
        const auto bright = ParseColour(ReadThemeKey(state_.ThemePath, kThemeKeyBright));
        if (dark && bright) {
            state_.DarkColor = *dark;
            state_.BrightColor = *bright;
            themeColours = true;
        } else {
            boxes_.show(SomeThemeColoursMissingMessage(), BoxIcon::Information);
        }
    }
    if (!themeColours) {
        state_.DarkColor = settingColour(kDark, kDefaultDark);
        state_.BrightColor = settingColour(kBright, kDefaultBright);
    }
    applyLabelColours();
}

// The time display and the remote's track display; this loads the remote,
// unseen.
void QuillonApp::loadTimeDisplays(bool useTheme, bool& messageShown)
{
    const int32_t timeColour = themeOrSettingColour(useTheme, kThemeKeyTimeColour, player_texts::kTimeColourKey,
                                                    kDefaultDisplayColour, messageShown);
    timeLcd_.setContainer(&main_->PLD());
    timeLcd_.setAutoSize(1);
    timeLcd_.setForeColor(timeColour);
    timeLcd_.setShowUnlitSegments(true);
    timeLcd_.setCaption(player_texts::kTimeZero);

    remote_->Load();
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
    const std::optional<ThemePictures> pictures = LoadThemePictures(theme, &failedFile);
    if (!pictures) {
        boxes_.show(QFileInfo::exists(failedFile) ? UnreadableThemePictureMessage(failedFile) : kMissingPictures,
                    BoxIcon::Critical);
        return false;
    }
    themeTarget_->ShowThemePictures(*pictures);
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
    volumeControls_ = std::make_unique<HostedVolumeControls>(HostedVolumeControls::Widgets{
        main_->MvolSlider(), main_->volslider(), &main_->Lvol(), &main_->strip().lblbass(), &main_->strip().lbltreble(),
        [this] { main_->darkenbuttons(); }});
    const LevelFields levels{state_.CdVolume, state_.MasterVolume, state_.BassLevel, state_.TrebleLevel};
    volume_ = std::make_unique<VolumeMixer>(levels, mixerDevice_, *volumeControls_);
    volumeControls_->connectTo(*volume_);
    return true;
}

// Stopped, no disc, track 1, titles on the board and the track's elapsed time.
void QuillonApp::resetPlayerState()
{
    state_.ModeCycleIndex = 1;
    state_.ProgramPos = 1;
    state_.LastTimeText = player_texts::kTimeZero;
    state_.Paused = false;
    state_.Stopped = true;
    state_.CurrentTrack = 1;
    state_.NextTrack = 1;
    state_.ShowTrackNumbers = 0;
    state_.TimeMode = TimeMode::TrackElapsed;
    state_.PlayMode = PlayMode::NoDisc;
}

// The skip length, the artist line, always-on-top, and the remote and the
// minimised window at start.
void QuillonApp::applyStartupSettings()
{
    const auto skip = ParseWholeNumber(GetSetting(kSkip, kDefaultSkip));
    state_.SkipMillis = static_cast<int16_t>(skip && *skip > 0 && *skip <= INT16_MAX ? *skip : kDefaultSkip.toInt());
    state_.ShowArtist = FlagUnlessFalse(GetSetting(kLabel, kTrue));

    if (FlagOnlyIfTrue(GetSetting(kTop, kFalse))) {
        main_->setTopCaption(main_texts::kNormalCaption);
        main_->SetTopMost(MainWindow::kTopMost);
    } else {
        main_->setTopCaption(main_texts::kTopCaption);
    }

    if (FlagOnlyIfTrue(GetSetting(kStartRemote, kFalse)))
        remote_->ShowRemote();
    if (FlagOnlyIfTrue(GetSetting(kStartMin, kFalse)))
        main_->setWindowState(main_->windowState() | Qt::WindowMinimized);
}

// The drive chosen last time; then the ticks run and detection starts.
void QuillonApp::startDetection()
{
    state_.PollInterval = deck::kPlaybackTickMs;
    state_.SelectedDrive = static_cast<int16_t>(RoundToWhole(LeadingNumber(GetSetting(kDrive, kDefaultDrive))));
    engine_->StartTimers();
}

void QuillonApp::applyLabelColours()
{
    const int32_t dark = state_.DarkColor;
    const int32_t bright = state_.BrightColor;
    for (int i = 0; i < deck::kLabelCount; ++i)
        window_->SetColour(Painted::Label, i, i == deck::kTitleLabel || i == deck::kElapsedLabel ? bright : dark);
    for (int k = 0; k < deck::kGridSize; ++k)
        window_->SetColour(Painted::TrackNumber, k, dark);
    for (int i = 1; i <= deck::kDriveIndicators; ++i)
        window_->SetColour(Painted::DriveIndicator, i, dark);
    for (Painted part : {Painted::Label2, Painted::Label3, Painted::Label4, Painted::lblbass, Painted::lbltreble,
                         Painted::LArtist, Painted::Lvol})
        window_->SetColour(part, 0, bright);
    for (int i = 0; i < deck::kStripButtons; ++i)
        window_->SetColour(Painted::StripButton, i, dark);
    for (int i = deck::kFirstFrame; i <= deck::kLastFrame; ++i)
        window_->SetColour(Painted::Frame, i, dark);
    for (int i = 0; i < deck::kStripButtons; ++i)
        window_->SetColour(Painted::Line, i, dark);
}

void QuillonApp::placeMain()
{
    if (FlagOnlyIfTrue(GetSetting(kSavePos, kFalse))) {
        main_->move(twips::ToPixels(static_cast<int>(LeadingNumber(GetSetting(kPositionX)))),
                    twips::ToPixels(static_cast<int>(LeadingNumber(GetSetting(kPositionY)))));
        return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    main_->move(screen_place::Centred(screen->geometry(), main_->size()));
}

void QuillonApp::restoreMain()
{
    main_->showNormal();
    main_->raise();
    main_->activateWindow();
    tray_.RemoveIcon(state_.MainTrayIcon);
}

void QuillonApp::showRemoteFromMain()
{
    remote_->ShowRemote();
    remote_->RefreshTrackDisplay();
}

void QuillonApp::showTheme()
{
    const bool opening = theme_.isNull();
    ThemeChooser* chooser = ThemeChooser::Show(theme_, *themeTarget_, boxes_.displayNotifier());
    if (opening)
        keepThemeChoices(*chooser);
}

void QuillonApp::keepThemeChoices(ThemeChooser& chooser)
{
    connect(&chooser, &ThemeChooser::themeChosen, this,
            [this](const QString& directory) { state_.ThemePath = directory; });
    connect(&chooser, &ThemeChooser::labelColoursChosen, this, [this](int32_t dark, int32_t bright) {
        state_.DarkColor = dark;
        state_.BrightColor = bright;
    });
}

void QuillonApp::showAbout()
{
    AboutBox::Show(about_, *themeTarget_);
}

ProgramDialog* QuillonApp::programDialog() const
{
    return program_.data();
}

void QuillonApp::showProgram()
{
    if (!program_) {
        auto trackSeconds = [this](int track) -> long {
            int minutes = 0;
            int seconds = 0;
            if (media_.GetTrackLength(track, minutes, seconds) != 0)
                return 0;
            return minutes * 60L + seconds;
        };
        program_ = new ProgramDialog(state_, record_, database_, trackSeconds, *themeTarget_);
    }
    program_->ShowProgram();
}

EditDeck QuillonApp::editDeck()
{
    const MatchPrompt chooseMatch = &MatchChooser::Choose;
    return EditDeck{state_, record_, database_, media_, *engine_, *themeTarget_, main_->LArtist(), boxes_, chooseMatch};
}

void QuillonApp::showEdit()
{
    if (!editOptions_)
        editOptions_ = std::make_unique<OptionsPages>(
            OptionsHost{state_, boxes_, *themeTarget_,
                        [this](int32_t board, int32_t time) { themeTarget_->ApplyColours(board, time); },
                        [this](int32_t colour) { themeTarget_->SetBoardColour(colour); },
                        [this] { return timeLcd_.ForeColor(); }, [this] { showTheme(); }});
    if (!edit_)
        edit_ = std::make_unique<EditDialog>(editDeck(), editOptions_.get());
    edit_->Open();
}

void QuillonApp::exitFromStrip()
{
    tray_.RemoveIcon(state_.MainTrayIcon);
    for (QWidget* window : {static_cast<QWidget*>(edit_.get()), static_cast<QWidget*>(about_.data()),
                            static_cast<QWidget*>(program_.data()), static_cast<QWidget*>(theme_.data()),
                            static_cast<QWidget*>(remote_.get())})
        if (window && window->isVisible())
            window->close();
    Shutdown();
}

void QuillonApp::Shutdown()
{
    shutdownWith(kExitOk);
}

void QuillonApp::shutdownWith(int exitStatus)
{
    if (shuttingDown_)
        return;
    shuttingDown_ = true;
    engine_->PrepareForShutdown();
    main_->hide();
    releaseDrive();
    saveSettings();
    tray_.RemoveIcon(state_.MainTrayIcon);
    tray_.RemoveIcon(state_.RemoteTrayIcon);
    closeWindows();
    if (endProcess_)
        endProcess_(exitStatus);
}

void QuillonApp::SaveSettings()
{
    saveSettings();
}

void QuillonApp::releaseDrive()
{
    media_.SendCommand(device_strings::kStopWait);
    media_.SendCommand(device_strings::kCloseWait);
}

void QuillonApp::saveSettings()
{
    mixerDevice_.saveLevels();
    SaveSetting(kCdVol, BlankedNumberText(state_.CdVolume));
    SaveSetting(kMasterVol, BlankedNumberText(state_.MasterVolume));
    SaveSetting(kLabel, FlagText(state_.ShowArtist));
    SaveSetting(kDrive, QString::number(state_.SelectedDrive));
    if (FlagOnlyIfTrue(GetSetting(kSavePos, kFalse))) {
        SaveSetting(kPositionX, positionText(main_->x()));
        SaveSetting(kPositionY, positionText(main_->y()));
    }
    if (FlagOnlyIfTrue(GetSetting(kSaveRemotePos, kFalse))) {
        SaveSetting(kPositionRX, positionText(remote_->x()));
        SaveSetting(kPositionRY, positionText(remote_->y()));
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
    remote_->hide();
    messageBoard_.Shutdown();
}
