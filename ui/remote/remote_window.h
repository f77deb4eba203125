#pragma once
// The remote control window: a small top-most tool window with the transport
// buttons, a track keypad with tens keys, the mode button, CD-volume buttons,
// the two-digit track display (PLED, where RemoteLcd draws) and the mode
// letters. Closing it only unloads it; the next show loads it afresh. What
// the user asks for it reports through its signals; the keypad it shows is
// the one it is handed.
#include "display/picture_box.h"
#include "engine/remote_keypad.h"
#include "platform/windowing/window_abilities.h"
#include "state/deck.h"
#include "ui/picbutton/picture_button.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>

class SegmentLcd;

class RemoteWindow : public QWidget {
    Q_OBJECT
public:
    // Where abilities deny placing windows, the compositor places the remote.
    explicit RemoteWindow(WindowAbilities abilities = {}, QWidget* parent = nullptr);
    void setVisible(bool visible) override;

    // The track display drawn on PLED; the load hands it its container.
    void setRemoteLcd(SegmentLcd* lcd) { remoteLcd_ = lcd; }

    // The load: size, caption, keypad state, display, position, top-most,
    // mode letters and button states. Runs at start-up and again on the
    // first show after the close box.
    void load();
    bool isLoaded() const { return loaded_; }
    // Loads the window if needed, shows it and brings it up.
    void showRemote();

    // Asks for the keypad afresh, which also ends a tens entry in progress.
    void updateRemoteButtons();
    // Asks for the track display as loading and every activation set it.
    void refreshTrackDisplay();

    void trackKeyClicked(int k);
    void tensKeyClicked(int n);
    // The tens the keypad last handed in adds to the next track key.
    int tensOffset() const { return tensOffset_; }
    // Lights the keys the keypad allows and keeps its tens entry.
    void showKeypad(const RemoteKeypad& keypad);

    // A mouse move over the background; tray messages arrive the same way.
    void backgroundMouseMove(double code);

    PictureBox& trackDisplay() { return *pled_; }
    QLabel& modeLetters() { return *lmode_; }
    QPushButton& trackKey(int n) { return *track_[n]; }
    QPushButton& tensKey(int n) { return *tens_[n / 10 - 2]; }
    QPushButton& modeKey() { return *mode_; }

    enum class PictureKey {
        Exit,
        Minimise,
        VolumeUp,
        VolumeDown,
        Previous,
        Rewind,
        FastForward,
        Next,
        Eject,
        Stop,
        Pause,
        Play
    };
    PictureButton& button(PictureKey which) { return *pics_[static_cast<int>(which)]; }

signals:
    void playRequested();
    void pauseRequested();
    // Space: plays when stopped, else pauses or resumes.
    void playPauseRequested();
    void stopRequested();
    void ejectRequested();
    void nextRequested();
    void previousRequested();
    // One step each, on the click.
    void fastForwardRequested();
    void rewindRequested();
    void modeCycleRequested();
    // A key of the keypad: a track key 0..20, a tens key 20..50.
    void trackKeyPressed(int key);
    void tensKeyPressed(int tens);
    // The keypad as the disc allows it, anew; the answer is showKeypad.
    void keypadResetRequested();
    void trackDisplayRefreshRequested();

    void exitRequested();
    void minimiseRequested();
    void volumeUpRequested();
    void volumeDownRequested();
    void restoreRequested();

protected:
    // Digits press the track keys; the player's other keys press the
    // buttons that stand for them.
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build();
    void connectKeys();
    void makeTopMost();
    void placeOnScreen();

    const WindowAbilities abilities_;
    SegmentLcd* remoteLcd_ = nullptr;
    bool loaded_ = false;
    int tensOffset_ = 0;

    PictureBox* pled_ = nullptr;
    QLabel* lmode_ = nullptr;
    std::array<QPushButton*, deck::kRemoteTrackKeys> track_{};
    std::array<QPushButton*, deck::kRemoteTensKeys> tens_{};
    QPushButton* mode_ = nullptr;
    std::array<PictureButton*, 12> pics_{};
};
