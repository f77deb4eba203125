#pragma once
// The running player: every window, the engine, the displays and the disc
// store, wired together. It loads the main window in its fixed order, shows
// it (or puts it in the tray), asks the first-run question, and ends the
// program through Shutdown, the one way out.
#include "app/user_settings.h"
#include "discinfo/disc_database.h"
#include "discinfo/disc_record.h"
#include "display/dot_matrix_board.h"
#include "display/segment_lcd.h"
#include "engine/device_commands.h"
#include "engine/player_engine.h"
#include "platform/mixer/mixer_device.h"
#include "platform/windowing/window_abilities.h"
#include "state/player_state.h"
#include "ui/common/message_boxes.h"
#include "ui/edit/edit_dialog.h"
#include "ui/main/main_window.h"
#include "ui/remote/remote_window.h"
#include "ui/tray/popup_menus.h"
#include "ui/tray/tray_icons.h"
#include "ui/views/main_views.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class VolumeMixer;
class HostedVolumeControls;
class ThemeChooser;
class AboutBox;
class ProgramDialog;
class OptionsPart;
struct ThemeLocation;

// What the player runs on: the CD audio device, the drives, the mixer, and
// what the window system lets it do with its windows.
struct DeckServices {
    CommandDevice& device;
    DriveService& drives;
    mixer::MixerDevice& mixer;
    WindowAbilities windows;
    // Which tray host shows the icons, asked when the first icon is made;
    // without a desktop to ask, the older embedded icons.
    std::function<TrayHost()> trayHost = [] { return TrayHost::Embedded; };
};

class QuillonApp : public QObject {
    Q_OBJECT
public:
    // The process's exit status: an orderly end, or a start that failed.
    static constexpr int kExitOk = 0;
    static constexpr int kExitStartFailed = 1;
    using EndProcess = std::function<void(int exitStatus)>;

    // endProcess ends the process for good with the status given; Shutdown
    // calls it last.
    QuillonApp(DeckServices services, const QString& playerArguments, EndProcess endProcess);
    ~QuillonApp() override;

    // Message boxes are shown through here; replace the presenter before Start.
    MessageBoxes& boxes() { return boxes_; }
    TrayIcons& tray() { return tray_; }
    PopupMenus& menus() { return menus_; }

    // Loads the main window, shows it or puts it in the tray, then asks the
    // first-run question. False when the load failed (the program has then
    // been shut down).
    bool start();
    // Stops and closes the device, saves the settings, removes the tray
    // icons, unloads every window and ends the process.
    void shutdown();
    // What Shutdown saves (levels, settings, positions), without ending.
    void saveSettings();
    // The CD-audio level (0..655) as the desktop's media controls set it;
    // nothing before the sliders exist.
    void setCdVolume(int level);

    PlayerState& state() { return state_; }
    DiscDatabase& database() { return database_; }
    DeviceCommands& media() { return media_; }
    MainWindow& main() { return *main_; }
    RemoteWindow& remote() { return *remote_; }
    PlayerEngine& engine() { return *engine_; }
    SegmentLcd& timeLcd() { return timeLcd_; }
    SegmentLcd& remoteLcd() { return remoteLcd_; }
    DotMatrixBoard& messageBoard() { return messageBoard_; }
    DiscRecord& record() { return record_; }
    // Shows the deck from the tray, the taskbar or hiding, and brings it to
    // the front.
    void restoreMain();
    // The program dialog, once PROG has shown it and until it is unloaded.
    ProgramDialog* programDialog() const;
    // The disc edit dialog, null until EDIT first shows it.
    EditDialog* editDialog() { return edit_.get(); }
    // What the edit dialog is handed: the deck's records, its top-most
    // switch and artist line, and the chooser among CDDB matches.
    EditDeck editDeck();

private:
    void shutdownWith(int exitStatus);
    // Start-up.
    bool loadMain();
    ThemeLocation chooseTheme();
    void loadIndicatorColours(bool useTheme);
    void loadTimeDisplays(bool useTheme, bool& messageShown);
    bool loadMessageBoard(bool useTheme, bool& messageShown);
    bool loadPictures(const ThemeLocation& theme);
    bool loadVolumeControls();
    void resetPlayerState();
    void applyStartupSettings();
    void startDetection();
    void applyLabelColours();
    int32_t themeOrSettingColour(bool useTheme, const QString& themeKey, const QString& settingKey,
                                 const QString& fallback, bool& messageShown);
    void placeMain();
    void giveWindowsTheirIcon();
    void sendToTray(TrayIconRecord& record, QWidget& window, const QString& tip);
    // Shutdown.
    void releaseDrive();
    void closeWindows();
    void connectWindows();
    void connectRequests();
    void exitFromStrip();
    void showRemoteFromMain();
    void showTheme();
    void keepThemeChoices(ThemeChooser& chooser);
    void showAbout();
    void showProgram();
    void showEdit();

    PlayerState state_;
    DiscRecord record_;
    MessageBoxes boxes_;
    DiscDatabase database_;
    DeviceCommands media_;
    UserSettings settings_;
    mixer::MixerDevice& mixerDevice_;
    EndProcess endProcess_;
    const WindowAbilities windows_;

    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<RemoteWindow> remote_;
    PopupMenus menus_;
    TrayIcons tray_;
    SegmentLcd timeLcd_;
    SegmentLcd remoteLcd_;
    DotMatrixBoard messageBoard_;
    LcdView timeView_;
    LcdView remoteView_;
    BoardView boardView_;
    std::unique_ptr<MainPlayerWindow> window_;
    std::unique_ptr<PlayerEngine> engine_;
    std::unique_ptr<HostedVolumeControls> volumeControls_;
    std::unique_ptr<VolumeMixer> volume_;
    std::unique_ptr<MainThemeTarget> themeTarget_;
    QPointer<ThemeChooser> theme_;
    QPointer<AboutBox> about_;
    QPointer<ProgramDialog> program_;
    bool shuttingDown_ = false;
    // The edit dialog's lower half; the dialog lays it in when it loads.
    std::unique_ptr<OptionsPart> editOptions_;
    // Loaded on first show, unloaded at shutdown; goes before the windows it uses.
    std::unique_ptr<EditDialog> edit_;
};
