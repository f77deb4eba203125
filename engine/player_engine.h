#pragma once
// The player's behaviour: the deck's transport operations, the play modes and
// the playback tick, disc detection and drive choice, the time display, the
// track grid and menu, and the message line. It works on PlayerState and the
// current disc's record, talks to the drive only through DeviceCommands, and drives
// the window through PlayerWindow and the three display interfaces. Every
// handler runs on the window thread.
#include "discinfo/disc_database.h"
#include "discinfo/disc_record_store.h"
#include "engine/device_commands.h"
#include "engine/player_timers.h"
#include "engine/player_views.h"
#include "engine/remote_keypad.h"
#include "engine/setting_store.h"
#include "state/player_state.h"

#include <QString>

#include <functional>
#include <memory>

struct PlayerViews {
    PlayerWindow& window;
    SegmentDisplay& timeLcd;
    SegmentDisplay& remoteLcd;
    MessageBoardDisplay& board;
};

class PlayerEngine {
public:
    PlayerEngine(PlayerState& state, DiscRecord& record, DiscDatabase& database, DeviceCommands& media,
                 PlayerViews views, SettingStore& settings);
    ~PlayerEngine();
    PlayerEngine(const PlayerEngine&) = delete;
    PlayerEngine& operator=(const PlayerEngine&) = delete;

    // What remains of the command line once the program's own options are
    // taken out; examined at every disc detection ("/play" forms).
    void setCommandLine(const QString& commandLine) { commandLine_ = commandLine; }
    // Uniform in [0, 1). The default generator is seeded once, here.
    void setRandomSource(std::function<double()> random) { random_ = std::move(random); }

    // The last step of the main window's load: the display tick runs, the
    // door watch and disc detection start.
    void startTimers();
    // Stops every timer and any press-and-hold; called by Shutdown.
    void prepareForShutdown();

    PlayerTimers& timers() { return timers_; }

    // Transport.
    void play();
    void pauseResume();
    // One key for both: plays when stopped or without a disc, else pauses or resumes.
    void playPause();
    int stopPlayback();
    void ejectOrClose();
    void skipNext();
    void skipPrevious();
    void goToTrack(int track);
    void fastForward();
    void rewind();
    bool atTrackStart();
    // Moves to offsetFrames (1/75 s) into the current track, kept inside it,
    // and plays on; false unless the drive is playing.
    bool seekInTrack(long offsetFrames);

    // Press-and-hold of the fast-forward and rewind images: the press steps
    // at once and starts the hold timer, which steps every kHoldStepMs until
    // ReleaseHold.
    void holdFastForward();
    void holdRewind();
    void releaseHold();
    static constexpr int kHoldStepMs = 200;
    bool holding() const { return holding_; }

    // Clicks on Label(0..11) and the tray's mode items; the remote's mode button.
    void applyLabelCommand(int index);
    void cycleMode();

    // The four ticks.
    void playbackTick();
    void detectionTick();
    void doorWatchTick();
    void displayTick();
    void holdTick();

    // Sets the player up for the disc just detected. False when that failed
    // and the program is ending.
    bool checkForDisc();
    // Click on drive indicator driveIndicator(index), 1..4.
    void chooseDrive(int index);

    void announceTrack(int track);
    void showRemoteTrack(int track);

    // The remote's keypad. Updating reads the disc's track count first; a
    // track key goes to its track when the disc has it, the tens entry's
    // tens added. Each returns the keys to show.
    const RemoteKeys& updateRemoteKeys();
    const RemoteKeys& pressRemoteTens(int tens);
    const RemoteKeys& pressRemoteTrack(int key);
    const RemoteKeypad& keypad() const { return keypad_; }
    // The remote's track display shows the drive's track, 0 without one.
    void refreshRemoteTrack();
    void repaintTrackGrid();
    void rebuildTrackMenu();

    // Clicks on the display areas.
    void trackNumberClicked(int index);
    void trackMenuItemClicked(int index);
    void messageBoardRightClick();
    void messageBoardDoubleClick();
    void timeDisplayDoubleClick();
    void artistLineClicked();

    // Fits text to the board's 12 cells (the caller's string gets the
    // fitted form) and shows it still, cut or scrolling.
    void showMessage(QString& text);
    void showMessage(const QString& text);
    // Uses the current DarkColor and BrightColor.
    void applyColours(int32_t boardColour, int32_t lcdColour);

private:
    QString deviceMode();
    bool tickRunning() const { return timers_.isRunning(PlayerTimer::Playback); }
    void setLabel(int index, bool lit);
    void showModeLights(PlayMode mode);
    // Sets PlayMode and shows it on the indicators, the tray menu and the remote.
    void enterMode(PlayMode mode);
    void leaveMode(PlayMode from);
    void setTrackNumber(int index, int32_t colour);
    int32_t litColour(bool lit) const;
    int programEntry(int index) const;
    int shuffleTrackCount() const;
    QString trackName(int track) const;
    void showDiscTitle();
    void showTrackName(int track);
    void showArtistLine();
    void resumeAfterSeek();
    void startPlaybackTick();
    void restartWithoutWaiting();
    void resetTransport();
    void endPause();
    void startHold(void (PlayerEngine::*step)());
    // One step of the playback tick per mode, then the part every mode shares.
    struct DriveReading;
    void wholeDiscStep(const DriveReading& drive);
    void repeatOneStep(const DriveReading& drive);
    void shuffleStep(const DriveReading& drive);
    bool programStep(const DriveReading& drive);
    void followDrive(int track);
    void emptyProgramStop();
    void announceIfNew(int track, bool remoteToo);
    void applyDisplayCommand(int index);
    // Says on the board when the sound output goes away and when it is back.
    void tellSoundOutput();
    void detectOnce();

    PlayerState& state_;
    DiscRecord& record_;
    DiscDatabase& database_;
    DeviceCommands& media_;
    PlayerViews views_;
    SettingStore& settings_;
    PlayerTimers timers_;
    RemoteKeypad keypad_;

    QString commandLine_;
    std::function<double()> random_;

    bool holding_ = false;
    // The step the hold timer repeats: FastForward or Rewind.
    void (PlayerEngine::*holdStep_)() = nullptr;
    int detectAttempts_ = 0;
    bool doorWasOpen_ = false;
    int blinkPhase_ = 0;
    int lastTickTrack_ = 0;
    int runTrack_ = 0;
    // The track whose name or number the board shows now, 0 for anything else.
    int boardTrack_ = 0;
    bool soundLost_ = false; // as last told on the board
    // The track the window's caption names now, 0 for none.
    int captionTrack_ = 0;

    bool inPlaybackTick_ = false;
    bool inDetectionTick_ = false;
    bool inDoorTick_ = false;
    bool inDisplayTick_ = false;
};
