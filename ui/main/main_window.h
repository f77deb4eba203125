#pragma once
// MainWindow: the borderless deck. It owns the controls and their chrome (strip
// highlighting, dragging, always-on-top, keys, minimising); every player
// action the user asks for, and what lies outside the window (tray, remote,
// dialogs, ending the program), it reports through its signals.
#include "display/dot_matrix_board_owner.h"
#include "display/picture_box.h"
#include "platform/windowing/window_abilities.h"
#include "state/deck.h"
#include "ui/common/player_keys.h"
#include "ui/main/control_strip.h"
#include "ui/main/hot_label.h"
#include "ui/main/transport_image.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <memory>

class FocusMark;
class QKeyEvent;
struct PlayerState;
namespace glissor {
class AxSliderHost;
}

// The eight transport images, left to right.
enum class Transport { BEject = 0, BStop, BPlay, BPause, BPrev, BRR, BFF, BNext };

class MainWindow : public QWidget, public DotMatrixBoardOwner {
    Q_OBJECT
public:
    // SetTopMost's insert-after values.
    static constexpr int kTopMost = -1;
    static constexpr int kNotTopMost = -2;

    // Where abilities deny keeping a window above the others, TOP is greyed
    // out with a tip that says why.
    explicit MainWindow(PlayerState& state, WindowAbilities abilities = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The two volume sliders, created by the slider's class identity. False
    // (with the reason) when the slider library cannot be loaded.
    bool createSliders(QString* error);
    glissor::AxSliderHost* masterVolumeSlider() const { return mvolSlider_.get(); }
    glissor::AxSliderHost* cdVolumeSlider() const { return volSlider_.get(); }

    void setBackPicture(const QImage& picture);
    const QImage& backPicture() const { return back_; }
    TransportImage& transport(Transport which) { return *transports_[static_cast<int>(which)]; }

    PictureBox& timeDisplay() { return *pld_; }
    PictureBox& boardBox() { return *boardBox_; }
    HotLabel& indicator(int index) { return *labels_[index]; }
    // Paints indicator index; it reads as lit (checked, to a screen reader)
    // while in the state's bright colour.
    void setIndicatorColour(int index, int32_t colour);
    HotLabel& trackNumber(int index) { return *trackNumbers_[index]; }
    HotLabel& driveIndicator(int index) { return *drives_[index]; }
    HotLabel& artistLine() { return *artist_; }
    HotLabel& volumeCaption() { return *label3_; }
    HotLabel& volumeReadout() { return *lvol_; }
    ControlStrip& strip() { return *strip_; }

    void darkenButtons() { strip_->darkenButtons(); }
    // Always-on-top on (kTopMost) or off (kNotTopMost); the caption of
    // buttons(6) is not touched. Never on where windows cannot be kept above.
    void setTopMost(int insertAfter);
    bool canKeepAbove() const { return abilities_.keepAbove; }
    bool isTopMost() const { return topMost_; }
    // The caption of buttons(6): the record of the always-on-top state.
    QString topCaption() const;
    void setTopCaption(const QString& caption);

    // A mouse move over the window's own background. code is the horizontal
    // position in pixels, which is where tray messages arrive as well.
    void backgroundMouseMove(int code);
    // A key of the player's keyboard pressed while the window or one of its
    // controls has the focus. (Space and Enter press the focused control
    // instead, as they do a button.)
    void keyPressed(PlayerKey action);
    // A click on strip caption index.
    void stripClicked(int index);

    bool boardFinished(DotMatrixBoard& display, DisplayError* error) override;

signals:
    // The transport images and the keys that stand for them.
    void playRequested();
    void pauseRequested();
    // Plays when stopped, else pauses or resumes.
    void playPauseRequested();
    void stopRequested();
    void ejectRequested();
    void nextRequested();
    void previousRequested();
    // Fast-forward and rewind act only while held: the press starts the
    // stepping and the release of either ends it.
    void fastForwardHeld();
    void rewindHeld();
    void holdReleased();
    // The panel's clickable parts.
    void labelCommandRequested(int index);
    void trackNumberClicked(int index);
    void driveChosen(int drive);
    void artistLineClicked();
    void messageBoardRightClicked();
    void messageBoardDoubleClicked();
    void timeDisplayDoubleClicked();

    void volumeUpRequested();
    void volumeDownRequested();

    void exitRequested();
    void editRequested();
    void programRequested();
    void trayRequested();
    void remoteRequested();
    void themeRequested();
    void aboutRequested();
    void trackMenuRequested();
    void popMenuRequested();
    void restoreRequested();
    void minimised();
    // The window is being closed by anything other than the program's end.
    void unloading();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanel();
    void buildTrackGrid();
    void buildTransport();
    void connectControls();
    void chainFocus();
    // Space or Enter on a focused control: the press and the release of a
    // left click at its centre, so a held control stays held while the key is.
    bool pressFocusedControl(QKeyEvent* event);

    PlayerState& state_;
    const WindowAbilities abilities_;
    QImage back_;
    QWidget* pmain_ = nullptr;
    PictureBox* pld_ = nullptr;
    PictureBox* boardBox_ = nullptr;
    QWidget* picture1_ = nullptr;
    std::array<HotLabel*, deck::kLabelCount> labels_{};
    std::array<HotLabel*, deck::kGridSize> trackNumbers_{};
    std::array<HotLabel*, deck::kDriveIndicators + 1> drives_{}; // 1..4
    HotLabel* artist_ = nullptr;
    HotLabel* label3_ = nullptr;
    HotLabel* lvol_ = nullptr;
    std::array<TransportImage*, 8> transports_{};
    ControlStrip* strip_ = nullptr;
    FocusMark* focusMark_ = nullptr;
    std::unique_ptr<glissor::AxSliderHost> mvolSlider_;
    std::unique_ptr<glissor::AxSliderHost> volSlider_;
    bool topMost_ = false;
    // Fast-forward or rewind held by Shift and an arrow, until the arrow is let go.
    bool heldByKey_ = false;
};
