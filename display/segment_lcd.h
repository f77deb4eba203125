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

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    void Redisplay();
    // Accepts only a PictureBox; anything else is refused with a message box.
    void setContainer(QWidget* container);
    PictureBox* Container() const { return m_container; }
    void setAutoSize(int16_t autoSize);
    int16_t AutoSize() const { return m_autoSize; }
    void Cls();
    bool ShowUnlitSegments() const { return m_showUnlitSegments; }
    void setShowUnlitSegments(bool show);
    int16_t Alignment() const { return m_alignment; }
    void setAlignment(int16_t alignment);
    bool BlinkColon() const { return m_blinkColon; }
    void setBlinkColon(bool blink);
    bool FlashDigits() const { return m_flashDigits; }
    void setFlashDigits(bool flash);
    int32_t ForeColor() const { return m_foreColor; }
    void setForeColor(int32_t colour);
    void SelectBackColor();
    void SelectForeColor();
    int32_t BackColor() const { return m_backColor; }
    void setBackColor(int32_t colour);
    void About();

    // State the drawing works from, for callers that lay out around it.
    int16_t DigitHeight() const { return m_digitHeight; }
    int16_t WideCellWidth() const { return m_wideCellWidth; }
    int16_t NarrowCellWidth() const { return m_narrowCellWidth; }
    bool ColonLit() const { return m_colonLit; }
    bool DigitsLit() const { return m_digitsLit; }
    const QImage& DigitSheet() const { return m_digitSheet; }

    void setNotifier(Notifier notifier) { m_notifier = std::move(notifier); }
    void setColourPicker(ColourChooser::Picker picker);

private:
    struct Cell {
        int sheetX = 0;
        bool wide = true;
    };

    void buildDigitSheet();
    void computeSizes();
    void drawText(const QString& text);
    bool cellFor(QChar character, Cell& cell) const;
    int drawnWidth(const Cell& cell) const;
    ColourChooser& chooser();

    QString m_caption;
    QPointer<PictureBox> m_container;
    int32_t m_foreColor = 0xFF;
    int32_t m_backColor = 0;
    int16_t m_alignment = 1;
    int16_t m_autoSize = 0;
    bool m_showUnlitSegments = false;
    bool m_blinkColon = false;
    bool m_flashDigits = false;
    int16_t m_sourceBand = 25;
    bool m_colonLit = true;
    bool m_digitsLit = true;
    bool m_sizesValid = false;
    int16_t m_digitHeight = 0;
    int16_t m_wideCellWidth = 0;
    int16_t m_narrowCellWidth = 0;
    int16_t m_lastContainerHeight = 0;
    QImage m_digitSheet;
    std::unique_ptr<ColourChooser> m_chooser;
    ColourChooser::Picker m_picker;
    Notifier m_notifier;
};
