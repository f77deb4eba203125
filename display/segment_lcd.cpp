/*
 * Drives the LCD. setCaption sizes the cells when needed, advances the blink states and redraws
 * through drawText. drawText clears the box, records what it shows and lays out glyphs with
 * drawCaption, which picks sheet cells through cellFor and stretches them to the digit height.
 * Colour and container changes rebuild the coloured sheet. The box's device renderer calls
 * drawCaption again at the device ratio.
 */
#include "display/segment_lcd.h"

#include "display/colour.h"
#include "display/lcd_about_box.h"
#include "display/lcd_sheet.h"
#include "display/raster_ops.h"

#include <cmath>

namespace {

const QString kContainerNotSet = QStringLiteral("The Container property has not been set!");
const QString kNotPictureBox = QStringLiteral("LCD container is not a PictureBox!");

// Drawn cell width for a digit height, to the nearest pixel, halves to even.
int16_t scaledWidth(int digitHeight, int sheetWidth)
{
    return int16_t(std::lrint(double(digitHeight) / kLcdBandHeight * sheetWidth));
}

} // namespace

SegmentLcd::SegmentLcd()
    : digitSheet_(kLcdSheetWidth, kLcdSheetHeight, QImage::Format_RGB32), notifier_(messageBoxNotifier())
{
    digitSheet_.fill(Qt::black);
}

SegmentLcd::~SegmentLcd()
{
    // The renderer lambda captures this, so it is removed before the object goes; the box is left
    // cleared.
    if (container_) {
        container_->setDeviceRenderer({});
        container_->clear();
    }
}

void SegmentLcd::setContainer(QWidget* container)
{
    auto* box = qobject_cast<PictureBox*>(container);
    if (!box) {
        notifier_(NoticeIcon::Error, kNotPictureBox);
        return;
    }
    if (container_ && container_ != box)
        container_->setDeviceRenderer({});
    container_ = box;
    // On a scaled screen the digits are drawn again at device pixels, rather
    // than the small image enlarged.
    box->setDeviceRenderer([this, box](qreal ratio) {
        // Inner size in whole device pixels, drawn from shownText_, so a cleared box shows only
        // the background here too.
        const auto deviceLength = [ratio](int length) { return int(std::ceil(length * ratio)); };
        QImage picture(deviceLength(box->innerWidth()), deviceLength(box->innerHeight()), QImage::Format_RGB32);
        picture.fill(rgbFromColour(backColor_));
        drawCaption(picture, shownText_, ratio);
        return picture;
    });
    buildDigitSheet();
}

// Values outside 0-2 are ignored: the previous mode stays.
void SegmentLcd::setAutoSize(int16_t autoSize)
{
    if (autoSize < 0 || autoSize > 2)
        return;
    autoSize_ = autoSize;
    sizesValid_ = false;
}

void SegmentLcd::setCaption(const QString& caption)
{
    if (!container_) {
        notifier_(NoticeIcon::Warning, kContainerNotSet);
        return;
    }
    const int16_t height = int16_t(container_->outerHeight());
    // In mode 1 the digits follow the box height, so a resize since the last caption forces new
    // sizes.
    if (autoSize_ == 1 && height != lastContainerHeight_)
        sizesValid_ = false;
    lastContainerHeight_ = height;
    if (!sizesValid_)
        computeSizes();
    // The toggle comes before drawing, so the first caption after blinking is turned on shows the
    // colon dark.
    if (blinkColon_)
        colonLit_ = !colonLit_;
    if (flashDigits_)
        digitsLit_ = !digitsLit_;
    drawText(caption);
}

void SegmentLcd::redisplay()
{
    setCaption(caption_);
}

void SegmentLcd::clearScreen()
{
    // drawText stops on empty text before storing it, so caption_ keeps the old text and redisplay
    // brings it back.
    setCaption(QString());
}

void SegmentLcd::setShowUnlitSegments(bool show)
{
    showUnlitSegments_ = show;
    // Selects the sheet band that glyphs are cut from: the top one when unlit segments are shown,
    // the band below it otherwise.
    sourceBand_ = show ? 0 : kLcdBandHeight;
    drawText(caption_);
}

// Values outside 0-2 are ignored: the previous alignment stays.
void SegmentLcd::setAlignment(int16_t alignment)
{
    if (alignment < 0 || alignment > 2)
        return;
    alignment_ = alignment;
    drawText(caption_);
}

void SegmentLcd::setBlinkColon(bool blink)
{
    blinkColon_ = blink;
    if (!blink)
        colonLit_ = true;
}

void SegmentLcd::setFlashDigits(bool flash)
{
    flashDigits_ = flash;
    if (!flash)
        digitsLit_ = true;
}

void SegmentLcd::setForeColor(int32_t colour)
{
    foreColor_ = colour;
    buildDigitSheet();
}

void SegmentLcd::setBackColor(int32_t colour)
{
    backColor_ = colour;
    buildDigitSheet();
}

void SegmentLcd::selectForeColor()
{
    ColourChooser& dialog = chooser();
    dialog.setControl(container_);
    dialog.setCurrentColor(foreColor_);
    setForeColor(dialog.selectColor());
    drawText(caption_);
}

void SegmentLcd::selectBackColor()
{
    ColourChooser& dialog = chooser();
    dialog.setControl(container_);
    dialog.setCurrentColor(backColor_);
    setBackColor(dialog.selectColor());
    drawText(caption_);
}

void SegmentLcd::about()
{
    LcdAboutBox box;
    box.exec();
}

void SegmentLcd::setColourPicker(ColourChooser::Picker picker)
{
    picker_ = std::move(picker);
    // A chooser that already exists takes the new picker now; one made later gets it in chooser().
    if (chooser_ && picker_)
        chooser_->setPicker(picker_);
}

ColourChooser& SegmentLcd::chooser()
{
    if (!chooser_) {
        chooser_ = std::make_unique<ColourChooser>();
        if (picker_)
            chooser_->setPicker(picker_);
    }
    return *chooser_;
}

void SegmentLcd::buildDigitSheet()
{
    if (!container_)
        return;
    // Setting the box's colour clears it, so shownText_ is emptied to match.
    container_->setBackColor(backColor_);
    shownText_.clear();
    digitSheet_ = colourSheet(lcdMasterSheet(), foreColor_, backColor_);
}

void SegmentLcd::computeSizes()
{
    // Mode 0 keeps the band height and resizes the box to fit it plus borders. Mode 1 takes the
    // inner height, so a 40-pixel box with a flat border gives 38. Mode 2 keeps the band height
    // and leaves the box alone.
    switch (autoSize_) {
    case 0:
        digitHeight_ = kLcdBandHeight;
        container_->setOuterHeight(kLcdBandHeight + 2 * container_->borderWidth());
        break;
    case 1:
        digitHeight_ = int16_t(container_->outerHeight() - 2 * container_->borderWidth());
        break;
    default:
        digitHeight_ = kLcdBandHeight;
        break;
    }
    wideCellWidth_ = scaledWidth(digitHeight_, kLcdWideWidth);
    narrowCellWidth_ = scaledWidth(digitHeight_, kLcdNarrowWidth);
    sizesValid_ = true;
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
    // Dark digits take blank wide cells rather than vanishing, so the layout does not shift.
    // Points, colons and commas use their unlit narrow cells.
    if (c >= u'0' && c <= u'9')
        return wide(digitsLit_ ? c - u'0' : LcdBlank);
    switch (c) {
    case u'-':
        return wide(digitsLit_ ? LcdMinus : LcdBlank);
    case u' ':
        return wide(LcdBlank);
    case u'a':
    case u'A':
        return wide(digitsLit_ ? LcdLetterA : LcdBlank);
    case u'p':
    case u'P':
        return wide(digitsLit_ ? LcdLetterP : LcdBlank);
    case u'.':
        return narrow(digitsLit_ ? LcdPointLit : LcdPointUnlit);
    case u':':
        return narrow(digitsLit_ && colonLit_ ? LcdColonLit : LcdColonUnlit);
    case u',':
        return narrow(digitsLit_ ? LcdCommaLit : LcdCommaUnlit);
    }
    // Any other character is skipped and takes no width.
    return false;
}

void SegmentLcd::drawText(const QString& text)
{
    if (!container_)
        return;
    container_->clear();
    shownText_ = text;
    container_->setShownText(text);
    if (text.isEmpty())
        return;
    caption_ = text;
    drawCaption(container_->image(), text, 1.0);
    container_->refresh();
}

void SegmentLcd::drawCaption(QImage& target, const QString& text, qreal scale) const
{
    // At a device ratio the height is rounded first and the widths are derived from it. Example:
    // 25 at 1.5 gives lround(37.5) = 38.
    const int digitHeight = int(std::lround(digitHeight_ * scale));
    const int wideWidth = scaledWidth(digitHeight, kLcdWideWidth);
    const int narrowWidth = scaledWidth(digitHeight, kLcdNarrowWidth);
    const auto drawnWidth = [&](const Cell& cell) { return cell.wide ? wideWidth : narrowWidth; };

    const bool rightToLeft = alignment_ == 1;
    int cursorX = 0;
    if (rightToLeft) {
        cursorX = target.width() - 1;
    } else if (alignment_ == 2) {
        int measured = 0;
        Cell cell;
        for (QChar character : text)
            if (cellFor(character, cell))
                measured += drawnWidth(cell);
        // Example: a 100-pixel box with 60 pixels of cells starts at 20. Wider text starts
        // negative and clipping cuts both ends.
        cursorX = (target.width() - measured) / 2;
    }

    const int count = int(text.size());
    for (int i = 0; i < count; ++i) {
        Cell cell;
        if (!cellFor(text[rightToLeft ? count - 1 - i : i], cell))
            continue;
        const int width = drawnWidth(cell);
        const int left = rightToLeft ? cursorX - width : cursorX;
        // The source is the unscaled sheet cell, so stretchBlit copies exactly when the digit
        // height equals the band.
        stretchBlit(target, left, 0, width, digitHeight, digitSheet_, cell.sheetX, sourceBand_,
                    cell.wide ? kLcdWideWidth : kLcdNarrowWidth, kLcdBandHeight);
        cursorX += rightToLeft ? -width : width;
    }
}
