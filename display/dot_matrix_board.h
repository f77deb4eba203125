#pragma once
// A one-line dot-matrix message display drawn into a picture box (its
// container): 5 x 7 dot characters in 18 x 27 cells, shown still, scrolled,
// flashed or brought in and out by transition effects, driven by the display's
// own timers on the window thread.
#include "display/board_effect.h"
#include "display/colour_chooser.h"
#include "display/display_error.h"
#include "display/display_timer_host.h"
#include "display/notifier.h"
#include "display/picture_box.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

class DotMatrixBoard {
public:
    DotMatrixBoard();
    ~DotMatrixBoard();
    DotMatrixBoard(const DotMatrixBoard&) = delete;
    DotMatrixBoard& operator=(const DotMatrixBoard&) = delete;

    // Stops any animation and releases the timers' hold on the display.
    void Shutdown();
    QString Caption() const { return m_caption; }
    // Fails with kErrContainerNotSet without a container.
    bool setCaption(const QString& caption, DisplayError* error = nullptr);
    PictureBox* Container() const { return m_container; }
    // Fits the box to whole dot columns and one cell row; fails for anything
    // but a PictureBox, or one placed directly in an MDI area, and keeps the
    // container it had.
    bool setContainer(QWidget* container, DisplayError* error = nullptr);
    void Cls();
    void Cls(PictureBox& box);
    int32_t ForeColor() const { return m_foreColor; }
    void setForeColor(int32_t colour);
    void SelectForeColor();
    int32_t BackColor() const { return m_backColor; }
    void setBackColor(int32_t colour);
    void SelectBackColor();
    // Calls the owner window's finished routine. Fails with error three when
    // the window has none, and with the routine's own error under the product
    // name when it fails (kErrRoutineFailed for an exception escaping it).
    bool NotifyDisplayFinishedEvent(DisplayError* error = nullptr);
    int16_t Interval() const;
    // Fails with kErrInvalidPropertyValue for a negative interval.
    bool setInterval(int16_t interval, DisplayError* error = nullptr);
    int16_t ScrollAmount() const { return m_scrollAmount; }
    void setScrollAmount(int16_t amount) { m_scrollAmount = amount; }
    bool NotifyWhenFinished() const { return m_notifyWhenFinished; }
    void setNotifyWhenFinished(bool notify) { m_notifyWhenFinished = notify; }
    void Pause();
    void Pause(int32_t milliseconds);
    void Restart();
    bool ShowGrid() const { return m_showGrid; }
    void setShowGrid(bool show);
    BoardEffect Effect() const { return m_effect; }
    void setEffect(BoardEffect effect);
    void Animate(int16_t count);
    int16_t NotifyDelay() const { return int16_t(m_notifyDelayMs / 1000); }
    // Fails with kErrOverflow past 32 seconds, kErrInvalidPropertyValue below 0.
    bool setNotifyDelay(int16_t seconds, DisplayError* error = nullptr);
    int16_t FlashCount() const { return m_flashCount; }
    void setFlashCount(int16_t count) { m_flashCount = count; }

    // Drawing primitives the effects rest on.
    void DrawMessage();
    void DrawMessage(PictureBox& target);
    QPoint CellOrigin(const QString& character) const;

    // The model as the effects see it.
    int32_t OuterWidth() const { return m_outerWidth; }
    int16_t DotColumns() const { return m_dotColumns; }
    bool Bordered3D() const { return m_bordered3D; }
    int16_t ScrollEntryX() const { return m_scrollEntryX; }
    int32_t MessageLeft() const { return m_messageLeft; }
    int32_t MessageRight() const { return m_messageRight; }
    int32_t EffectOffset() const { return m_effectOffset; }
    int16_t ScrollIndex() const { return m_scrollIndex; }
    int16_t ScrollColumn() const { return m_scrollColumn; }
    int16_t StepColumns() const { return m_stepColumns; }
    bool FlashOn() const { return m_flashOn; }
    const QImage& SourceSheet() const { return m_sourceSheet; }
    PictureBox& OffscreenPicture() { return *m_display; }
    DisplayTimerHost& timerHost() { return *m_host; }

    void setColourPicker(ColourChooser::Picker picker);
    // Errors of a timer tick (a missing finished routine, a failing one) go
    // here, since no caller waits for them; by default they are shown in a
    // message box.
    void setErrorReporter(DisplayTimerHost::ErrorReporter reporter);

private:
    void BuildCharacterSheet();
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
    int cellCode(int index) const;

    QString m_caption;
    QPointer<PictureBox> m_container;
    int32_t m_foreColor = 0xFFFFFF;
    int32_t m_backColor = 0;
    bool m_showGrid = true;
    BoardEffect m_effect = BoardEffect::Scroll;
    int16_t m_interval = 1;
    int16_t m_scrollAmount = 0;
    bool m_notifyWhenFinished = false;
    int16_t m_flashCount = 0;
    int16_t m_notifyDelayMs = 0;
    int32_t m_outerWidth = 0;
    int16_t m_dotColumns = 0;
    bool m_bordered3D = false;
    int16_t m_scrollEntryX = 0;
    int32_t m_messageLeft = 0;
    int32_t m_messageRight = 0;
    int32_t m_effectOffset = 0;
    int16_t m_scrollIndex = 0;
    int16_t m_scrollColumn = 0;
    int16_t m_stepColumns = 0;
    int16_t m_scrollCellX = 0;
    int16_t m_scrollCellY = 0;
    bool m_flashOn = false;

    QImage m_sourceSheet;
    std::unique_ptr<PictureBox> m_display;
    std::unique_ptr<DisplayTimerHost> m_host;
    std::unique_ptr<ColourChooser> m_chooser;
    ColourChooser::Picker m_picker;
};
