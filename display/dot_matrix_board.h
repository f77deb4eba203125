#pragma once
// A one-line dot-matrix message display drawn into a picture box (its
// container): 5 x 7 dot characters in 18 x 27 cells, shown still, scrolled,
// flashed or brought in and out by transition effects, driven by the display's
// own timers on the window thread.
#include "display/board_effect.h"
#include "display/colour_chooser.h"
#include "display/display_error.h"
#include "display/display_timer_host.h"
#include "display/dot_glyph_atlas.h"
#include "display/notifier.h"
#include "display/picture_box.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class DotMatrixBoard {
public:
    DotMatrixBoard();
    ~DotMatrixBoard();
    DotMatrixBoard(const DotMatrixBoard&) = delete;
    DotMatrixBoard& operator=(const DotMatrixBoard&) = delete;

    // Stops any animation and releases the timers' hold on the display.
    void shutdown();
    QString caption() const { return caption_; }
    // Fails with kErrContainerNotSet without a container.
    bool setCaption(const QString& caption, DisplayError* error = nullptr);
    PictureBox* container() const { return container_; }
    // Fits the box to whole dot columns and one cell row; fails for anything
    // but a PictureBox, or one placed directly in an MDI area, and keeps the
    // container it had.
    bool setContainer(QWidget* container, DisplayError* error = nullptr);
    void clearScreen();
    void clearScreen(PictureBox& box);
    int32_t foreColor() const { return foreColor_; }
    void setForeColor(int32_t colour);
    void selectForeColor();
    int32_t backColor() const { return backColor_; }
    void setBackColor(int32_t colour);
    void selectBackColor();
    // Calls the owner window's finished routine. Fails with error three when
    // the window has none, and with the routine's own error under the product
    // name when it fails (kErrRoutineFailed for an exception escaping it).
    bool notifyDisplayFinishedEvent(DisplayError* error = nullptr);
    int16_t interval() const;
    // Fails with kErrInvalidPropertyValue for a negative interval.
    bool setInterval(int16_t interval, DisplayError* error = nullptr);
    int16_t scrollAmount() const { return scrollAmount_; }
    void setScrollAmount(int16_t amount) { scrollAmount_ = amount; }
    bool notifyWhenFinished() const { return notifyWhenFinished_; }
    void setNotifyWhenFinished(bool notify) { notifyWhenFinished_ = notify; }
    void pause();
    void pause(int32_t milliseconds);
    void restart();
    bool showGrid() const { return showGrid_; }
    void setShowGrid(bool show);
    BoardEffect effect() const { return effect_; }
    void setEffect(BoardEffect effect);
    void animate(int16_t count);
    int16_t notifyDelay() const { return int16_t(notifyDelayMs_ / 1000); }
    // Fails with kErrOverflow past 32 seconds, kErrInvalidPropertyValue below 0.
    bool setNotifyDelay(int16_t seconds, DisplayError* error = nullptr);
    int16_t flashCount() const { return flashCount_; }
    void setFlashCount(int16_t count) { flashCount_ = count; }

    // Drawing primitives the effects rest on.
    void drawMessage();
    void drawMessage(PictureBox& target);
    QPoint cellOrigin(const QString& character) const;

    // The model as the effects see it.
    int32_t outerWidth() const { return outerWidth_; }
    int16_t dotColumns() const { return dotColumns_; }
    bool bordered3D() const { return bordered3D_; }
    int16_t scrollEntryX() const { return scrollEntryX_; }
    int32_t messageLeft() const { return messageLeft_; }
    int32_t messageRight() const { return messageRight_; }
    int32_t effectOffset() const { return effectOffset_; }
    int16_t scrollIndex() const { return scrollIndex_; }
    int16_t scrollColumn() const { return scrollColumn_; }
    int16_t stepColumns() const { return stepColumns_; }
    bool flashOn() const { return flashOn_; }
    const QImage& sourceSheet() const { return sourceSheet_; }
    PictureBox& offscreenPicture() { return *display_; }
    DisplayTimerHost& timerHost() { return *host_; }

    void setColourPicker(ColourChooser::Picker picker);
    // Errors of a timer tick (a missing finished routine, a failing one) go
    // here, since no caller waits for them; by default they are shown in a
    // message box.
    void setErrorReporter(DisplayTimerHost::ErrorReporter reporter);

private:
    void buildCharacterSheet();
    void colourCharacterSheet();
    void start();
    void stop();
    void go();
    bool reportFinished();
    void finish();
    void scrollStep();
    void flashStep();
    void transitionStep(int n);
    void preparePicture(int offset);
    void eightStep(int n);
    void openFromMiddle(int n);
    void moveDisplayed(int n);
    void slideFromEdge(int n);
    void wipeMessageArea(int n);
    void blankWipe(int n);
    void loadScrollCell();
    ColourChooser& chooser();
    QPoint characterCell(int index) const;

    QString caption_;
    std::vector<char32_t> characters_; // the caption's cells, see boardCharacters
    QPointer<PictureBox> container_;
    int32_t foreColor_ = 0xFFFFFF;
    int32_t backColor_ = 0;
    bool showGrid_ = true;
    BoardEffect effect_ = BoardEffect::Scroll;
    int16_t interval_ = 1;
    int16_t scrollAmount_ = 0;
    bool notifyWhenFinished_ = false;
    int16_t flashCount_ = 0;
    int16_t notifyDelayMs_ = 0;
    int32_t outerWidth_ = 0;
    int16_t dotColumns_ = 0;
    bool bordered3D_ = false;
    int16_t scrollEntryX_ = 0;
    int32_t messageLeft_ = 0;
    int32_t messageRight_ = 0;
    int32_t effectOffset_ = 0;
    int16_t scrollIndex_ = 0;
    int16_t scrollColumn_ = 0;
    int16_t stepColumns_ = 0;
    int16_t scrollCellX_ = 0;
    int16_t scrollCellY_ = 0;
    bool flashOn_ = false;

    DotGlyphAtlas atlas_;
    QImage sourceSheet_;
    std::unique_ptr<PictureBox> display_;
    std::unique_ptr<DisplayTimerHost> host_;
    std::unique_ptr<ColourChooser> chooser_;
    ColourChooser::Picker picker_;
};
