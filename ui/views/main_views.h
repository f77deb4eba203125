#pragma once
// The engine's view of the windows: the main window, the remote, the pop-up
// menus and the message boxes behind PlayerWindow, and the three display
// objects behind their interfaces. Also what the theme chooser and the About
// box change on the deck.
#include "display/dot_matrix_board.h"
#include "display/segment_lcd.h"
#include "engine/player_views.h"
#include "ui/theme/theme_target.h"

#include <functional>
#include <memory>

class MainWindow;
class RemoteWindow;
class PopupMenus;
class MessageBoxes;
class PlayerEngine;
class ColourChooser;

class LcdView final : public SegmentDisplay {
public:
    explicit LcdView(SegmentLcd& lcd) : lcd_(lcd) {}
    void setCaption(const QString& caption) override { lcd_.setCaption(caption); }
    void setForeColor(int32_t colour) override { lcd_.setForeColor(colour); }

private:
    SegmentLcd& lcd_;
};

class BoardView final : public MessageBoardDisplay {
public:
    BoardView(DotMatrixBoard& board, MessageBoxes& boxes) : board_(board), boxes_(boxes) {}
    void setCaption(const QString& caption) override;
    void setEffect(deck::BoardEffect effect) override;
    void setInterval(int milliseconds) override;
    void setForeColor(int32_t colour) override;
    void refit() override;

private:
    // Shows the error of a board call that failed (succeeded false).
    void showFailure(bool succeeded, const DisplayError& error);

    DotMatrixBoard& board_;
    MessageBoxes& boxes_;
};

class MainPlayerWindow final : public PlayerWindow {
public:
    MainPlayerWindow(MainWindow& main, RemoteWindow& remote, PopupMenus& menus, MessageBoxes& boxes,
                     std::function<void()> endProgram);
    ~MainPlayerWindow() override;

    void setColour(Painted part, int index, int32_t colour) override;
    void setCaption(const QString& caption) override;
    bool isMinimised() const override;
    void setArtistLine(const QString& text) override;
    int trackMenuItemCount() const override;
    void setTrackMenuItems(const QStringList& captions) override;
    void updateRemoteButtons() override;
    void setRemoteModeLetters(const QString& letters) override;
    void setModeChecked(ModeMenuItem item, bool checked) override;
    void showMessageBox(const QString& text, MessageIcon icon) override;
    int32_t chooseColour() override;
    void endProgram() override;

private:
    MainWindow& main_;
    RemoteWindow& remote_;
    PopupMenus& menus_;
    MessageBoxes& boxes_;
    std::function<void()> endProgram_;
    std::unique_ptr<ColourChooser> chooser_;
};

// The deck as the theme chooser and the About box see it.
class MainThemeTarget final : public ThemeTarget {
public:
    MainThemeTarget(MainWindow& main, SegmentLcd& timeLcd, SegmentLcd& remoteLcd, DotMatrixBoard& board);
    void attach(PlayerEngine& engine) { engine_ = &engine; }

    bool topMostCaptionShown() const override;
    void setTopMost(int insertAfter) override;
    void setTimeDisplayColour(int32_t colour) override;
    void setBoardColour(int32_t colour) override;
    void showThemePictures(const ThemePictures& pictures) override;
    void applyColours(int32_t boardColour, int32_t timeColour) override;

private:
    MainWindow& main_;
    SegmentLcd& timeLcd_;
    SegmentLcd& remoteLcd_;
    DotMatrixBoard& board_;
    PlayerEngine* engine_ = nullptr;
};
