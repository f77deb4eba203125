#pragma once
// A seven-segment LCD drawn into a picture box (its container). Glyphs are cut
// from a coloured copy of the master sheet, rebuilt when a colour or the
// container changes. There is no timer: blinking colons and flashing digits
// advance at every caption set, so the caller's update rate is the blink rate.
#include "display/colour_chooser.h"
#include "display/notifier.h"
#include "display/picture_box.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

class SegmentLcd {
public:
    SegmentLcd();
    ~SegmentLcd();
    SegmentLcd(const SegmentLcd&) = delete;
    SegmentLcd& operator=(const SegmentLcd&) = delete;

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    void redisplay();
    // Accepts only a PictureBox; anything else is refused with a message box.
    void setContainer(QWidget* container);
    PictureBox* container() const { return container_; }
    void setAutoSize(int16_t autoSize);
    int16_t autoSize() const { return autoSize_; }
    void clearScreen();
    bool showUnlitSegments() const { return showUnlitSegments_; }
    void setShowUnlitSegments(bool show);
    int16_t alignment() const { return alignment_; }
    void setAlignment(int16_t alignment);
    bool blinkColon() const { return blinkColon_; }
    void setBlinkColon(bool blink);
    bool flashDigits() const { return flashDigits_; }
    void setFlashDigits(bool flash);
    int32_t foreColor() const { return foreColor_; }
    void setForeColor(int32_t colour);
    void selectBackColor();
    void selectForeColor();
    int32_t backColor() const { return backColor_; }
    void setBackColor(int32_t colour);
    void about();

    // State the drawing works from, for callers that lay out around it.
    int16_t digitHeight() const { return digitHeight_; }
    int16_t wideCellWidth() const { return wideCellWidth_; }
    int16_t narrowCellWidth() const { return narrowCellWidth_; }
    bool colonLit() const { return colonLit_; }
    bool digitsLit() const { return digitsLit_; }
    const QImage& digitSheet() const { return digitSheet_; }

    void setNotifier(Notifier notifier) { notifier_ = std::move(notifier); }
    void setColourPicker(ColourChooser::Picker picker);

private:
    struct Cell {
        int sheetX = 0;
        bool wide = true;
    };

    void buildDigitSheet();
    void computeSizes();
    void drawText(const QString& text);
    // Lays text into target from its top with every size scaled: at 1 the
    // container's image, at a device pixel ratio what a scaled screen shows.
    void drawCaption(QImage& target, const QString& text, qreal scale) const;
    bool cellFor(QChar character, Cell& cell) const;
    ColourChooser& chooser();

    QString caption_;
    // What the container shows now; the caption stays when it is cleared.
    QString shownText_;
    QPointer<PictureBox> container_;
    int32_t foreColor_ = 0xFF;
    int32_t backColor_ = 0;
    int16_t alignment_ = 1;
    int16_t autoSize_ = 0;
    bool showUnlitSegments_ = false;
    bool blinkColon_ = false;
    bool flashDigits_ = false;
    int16_t sourceBand_ = 25;
    bool colonLit_ = true;
    bool digitsLit_ = true;
    bool sizesValid_ = false;
    int16_t digitHeight_ = 0;
    int16_t wideCellWidth_ = 0;
    int16_t narrowCellWidth_ = 0;
    int16_t lastContainerHeight_ = 0;
    QImage digitSheet_;
    std::unique_ptr<ColourChooser> chooser_;
    ColourChooser::Picker picker_;
    Notifier notifier_;
};
