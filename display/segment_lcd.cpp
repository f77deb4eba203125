#include "display/segment_lcd.h"

#include "display/lcd_about_box.h"
#include "display/lcd_sheet.h"
#include "display/raster_ops.h"

#include <cmath>

namespace {

const QString kContainerNotSet = QStringLiteral("The Container property has not been set!");
const QString kNotPictureBox = QStringLiteral("LCD container is not a PictureBox!");

// Drawn cell width for a digit height, to the nearest pixel, halves to even.
int16_t ScaledWidth(int digitHeight, int sheetWidth)
{
    return int16_t(std::lrint(double(digitHeight) / kLcdBandHeight * sheetWidth));
}

} // namespace

SegmentLcd::SegmentLcd()
    : m_digitSheet(kLcdSheetWidth, kLcdSheetHeight, QImage::Format_RGB32), m_notifier(MessageBoxNotifier())
{
    m_digitSheet.fill(Qt::black);
}

SegmentLcd::~SegmentLcd()
{
    if (m_container)
        m_container->clear();
}

void SegmentLcd::setContainer(QWidget* container)
{
    auto* box = qobject_cast<PictureBox*>(container);
    if (!box) {
        m_notifier(NoticeIcon::Error, kNotPictureBox);
        return;
    }
    m_container = box;
    buildDigitSheet();
}

// Values outside 0-2 are ignored: the previous mode stays.
void SegmentLcd::setAutoSize(int16_t autoSize)
{
    if (autoSize < 0 || autoSize > 2)
        return;
    m_autoSize = autoSize;
    m_sizesValid = false;
}

void SegmentLcd::setCaption(const QString& caption)
{
    if (!m_container) {
        m_notifier(NoticeIcon::Warning, kContainerNotSet);
        return;
    }
    const int16_t height = int16_t(m_container->outerHeight());
    if (m_autoSize == 1 && height != m_lastContainerHeight)
        m_sizesValid = false;
    m_lastContainerHeight = height;
    if (!m_sizesValid)
        computeSizes();
    if (m_blinkColon)
        m_colonLit = !m_colonLit;
    if (m_flashDigits)
        m_digitsLit = !m_digitsLit;
    drawText(caption);
}

void SegmentLcd::Redisplay()
{
    setCaption(m_caption);
}

void SegmentLcd::Cls()
{
    setCaption(QString());
}

void SegmentLcd::setShowUnlitSegments(bool show)
{
    m_showUnlitSegments = show;
    m_sourceBand = show ? 0 : kLcdBandHeight;
    drawText(m_caption);
}

// Values outside 0-2 are ignored: the previous alignment stays.
void SegmentLcd::setAlignment(int16_t alignment)
{
    if (alignment < 0 || alignment > 2)
        return;
    m_alignment = alignment;
    drawText(m_caption);
}

void SegmentLcd::setBlinkColon(bool blink)
{
    m_blinkColon = blink;
    if (!blink)
        m_colonLit = true;
}

void SegmentLcd::setFlashDigits(bool flash)
{
    m_flashDigits = flash;
    if (!flash)
        m_digitsLit = true;
}

void SegmentLcd::setForeColor(int32_t colour)
{
    m_foreColor = colour;
    buildDigitSheet();
}

void SegmentLcd::setBackColor(int32_t colour)
{
    m_backColor = colour;
    buildDigitSheet();
}

void SegmentLcd::SelectForeColor()
{
    ColourChooser& dialog = chooser();
    dialog.setControl(m_container);
    dialog.setCurrentColor(m_foreColor);
    setForeColor(dialog.SelectColor());
    drawText(m_caption);
}

void SegmentLcd::SelectBackColor()
{
    ColourChooser& dialog = chooser();
    dialog.setControl(m_container);
    dialog.setCurrentColor(m_backColor);
    setBackColor(dialog.SelectColor());
    drawText(m_caption);
}

void SegmentLcd::About()
{
    LcdAboutBox box;
    box.exec();
}

void SegmentLcd::setColourPicker(ColourChooser::Picker picker)
{
    m_picker = std::move(picker);
    if (m_chooser && m_picker)
        m_chooser->setPicker(m_picker);
}

ColourChooser& SegmentLcd::chooser()
{
    if (!m_chooser) {
        m_chooser = std::make_unique<ColourChooser>();
        if (m_picker)
            m_chooser->setPicker(m_picker);
    }
    return *m_chooser;
}

void SegmentLcd::buildDigitSheet()
{
    if (!m_container)
        return;
    m_container->setBackColor(m_backColor);
    m_digitSheet = ColourSheet(LcdMasterSheet(), m_foreColor, m_backColor);
}

void SegmentLcd::computeSizes()
{
    switch (m_autoSize) {
    case 0:
        m_digitHeight = kLcdBandHeight;
        m_container->setOuterHeight(kLcdBandHeight + 2 * m_container->borderWidth());
        break;
    case 1:
        m_digitHeight = int16_t(m_container->outerHeight() - 2 * m_container->borderWidth());
        break;
    default:
        m_digitHeight = kLcdBandHeight;
        break;
    }
    m_wideCellWidth = ScaledWidth(m_digitHeight, kLcdWideWidth);
    m_narrowCellWidth = ScaledWidth(m_digitHeight, kLcdNarrowWidth);
    m_sizesValid = true;
}

bool SegmentLcd::cellFor(QChar character, Cell& cell) const
{
    const char16_t c = character.unicode();
    auto wide = [&](int index) {
        cell = {index * kLcdWideWidth, true};
        return true;
    };
    auto narrow = [&](int index) {
        cell = {kLcdNarrowLeft + index * kLcdNarrowWidth, false};
        return true;
    };
    if (c >= u'0' && c <= u'9')
        return wide(m_digitsLit ? c - u'0' : LcdBlank);
    switch (c) {
    case u'-':
        return wide(m_digitsLit ? LcdMinus : LcdBlank);
    case u' ':
        return wide(LcdBlank);
    case u'a':
    case u'A':
        return wide(m_digitsLit ? LcdLetterA : LcdBlank);
    case u'p':
    case u'P':
        return wide(m_digitsLit ? LcdLetterP : LcdBlank);
    case u'.':
        return narrow(m_digitsLit ? LcdPointLit : LcdPointUnlit);
    case u':':
        return narrow(m_digitsLit && m_colonLit ? LcdColonLit : LcdColonUnlit);
    case u',':
        return narrow(m_digitsLit ? LcdCommaLit : LcdCommaUnlit);
    }
    return false;
}

int SegmentLcd::drawnWidth(const Cell& cell) const
{
    return cell.wide ? m_wideCellWidth : m_narrowCellWidth;
}

void SegmentLcd::drawText(const QString& text)
{
    if (!m_container)
        return;
    m_container->clear();
    if (text.isEmpty())
        return;
    m_caption = text;

    const bool rightToLeft = m_alignment == 1;
    int cursorX = 0;
    if (rightToLeft) {
        cursorX = m_container->innerWidth() - 1;
    } else if (m_alignment == 2) {
        int measured = 0;
        Cell cell;
        for (QChar character : text)
            if (cellFor(character, cell))
                measured += drawnWidth(cell);
        cursorX = (m_container->innerWidth() - measured) / 2;
    }

    QImage& target = m_container->image();
    const int count = int(text.size());
    for (int i = 0; i < count; ++i) {
        Cell cell;
        if (!cellFor(text[rightToLeft ? count - 1 - i : i], cell))
            continue;
        const int width = drawnWidth(cell);
        const int left = rightToLeft ? cursorX - width : cursorX;
        StretchBlit(target, left, 0, width, m_digitHeight, m_digitSheet, cell.sheetX, m_sourceBand,
                    cell.wide ? kLcdWideWidth : kLcdNarrowWidth, kLcdBandHeight);
        cursorX += rightToLeft ? -width : width;
    }
    m_container->refresh();
}
