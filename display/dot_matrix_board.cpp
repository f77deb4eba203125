/*
 * Drives a one-line dot-matrix caption inside a picture box. setContainer sizes the box and
 * installs its renderer. The colour and grid setters recolour the character sheet taken from the
 * glyph atlas, and setCaption turns the text into cells and restarts the chosen effect. Drawing
 * copies 18 x 27 cells from sourceSheet_ into the box image at x positions kept on the 3-pixel dot
 * phase. Animation runs through the timer host: go() makes this board the host's owner and starts
 * the scroll timer, stop() clears the owner, and reportFinished() takes ownership again only to
 * run the notify timer. Until a container is set, drawing and starting do nothing, and setCaption
 * fails.
 */
#include "display/dot_matrix_board.h"

#include "display/board_characters.h"
#include "display/colour.h"
#include "display/dot_lattice.h"
#include "display/dot_matrix_board_owner.h"
#include "display/dot_sheet.h"
#include "display/raster_ops.h"

#include <QMdiArea>

#include <array>
#include <exception>

namespace {

// Descriptions passed to failWith together with their error numbers.
const QString kContainerNotSet = QStringLiteral("The Container property has not been set!");
const QString kNotPictureBox = QStringLiteral("Container is not a PictureBox!");
const QString kNoFinishedRoutine = QStringLiteral("In order to use NotifyWhenFinished, you have to code a 'Public Sub "
                                                  "DotmarkElectronicDisplay_Finished' routine in your form.");
const QString kMdiParent = QStringLiteral("Control cannot be placed directly on an MDI form.  However, you can "
                                          "place it inside another PictureBox control which is on the MDI form.");
const QString kOverflow = QStringLiteral("Overflow");
const QString kInvalidPropertyValue = QStringLiteral("Invalid property value");

// Scroll-timer interval of each animated effect, in milliseconds; 0 where the
// effect keeps the interval it finds (the scroll) or has no timer.
constexpr std::array<int, kBoardEffectCount> kEffectInterval = {
    0,   0,   100, 100, 100, 1,   100, 100, 100, 1, // 0-9
    100, 100, 100, 1,   100, 100, 100, 1,           // 10-17
    100, 1,   100, 1,   125, 1,   125, 1,           // 18-25
    100, 1,   100, 1,   125, 1,   125, 1,           // 26-33
    500,                                            // 34
};

// True when the parent is the MDI area itself or the area's viewport; a null widget or one without
// a parent gives false.
bool placedDirectlyInMdiArea(const QWidget* widget)
{
    const QWidget* parent = widget ? widget->parentWidget() : nullptr;
    if (!parent)
        return false;
    if (qobject_cast<const QMdiArea*>(parent))
        return true;
    // A widget added to the area's client space sits in its viewport.
    const auto* area = qobject_cast<const QMdiArea*>(parent->parentWidget());
    return area && area->viewport() == parent;
}

// Where the blank cells laid from the right end: one pixel past the inner
// area without a border, so that the last dot column ends at its edge.
int cellsRightEdge(const PictureBox& box)
{
    // Example: an inner width of 300 without a border gives 301, and with a border gives 300.
    return box.innerWidth() + (box.hasBorder() ? 0 : 1);
}

// Where the first pixel of a dot falls in the box's image, modulo the pitch;
// the whole board keeps to this phase.
QPoint dotPhase(const PictureBox& box)
{
    // With an edge of 301 the x phase is 301 % 3 = 1. y is always 1 because dot rows begin one
    // pixel down (y = 3j+1).
    return {cellsRightEdge(box) % kDotPitch, 1};
}

} // namespace

// Each setter here calls buildCharacterSheet, which returns at once while there is no container,
// so they only store values. setInterval(1) also pushes the interval to the host, and the empty
// reporter installs the message-box default.
DotMatrixBoard::DotMatrixBoard()
    : sourceSheet_(kDotSheetWidth, kDotSheetHeight, QImage::Format_RGB32), display_(std::make_unique<PictureBox>()),
      host_(std::make_unique<DisplayTimerHost>())
{
    sourceSheet_.fill(Qt::black);
    setErrorReporter({});
    setForeColor(0xFFFFFF);
    setBackColor(0);
    setShowGrid(true);
    setInterval(1);
}

DotMatrixBoard::~DotMatrixBoard()
{
    // Releases the host's hold before the members go. container_ is a QPointer, so a box deleted
    // earlier is skipped.
    stop();
    if (container_)
        container_->clear();
}

void DotMatrixBoard::shutdown()
{
    stop();
}

bool DotMatrixBoard::setContainer(QWidget* container, DisplayError* error)
{
    // The MDI check comes before the cast, so a PictureBox sitting directly in an MDI area fails
    // with kErrMdiParent. On any failure container_ keeps its old value.
    if (placedDirectlyInMdiArea(container))
        return failWith(error, kErrMdiParent, kMdiParent);
    auto* box = qobject_cast<PictureBox*>(container);
    if (!box)
        return failWith(error, kErrNotPictureBox, kNotPictureBox);
    // The previous box loses its renderer so it no longer draws from this board.
    if (container_ && container_ != box)
        container_->setDeviceRenderer({});
    container_ = box;
    box->setDeviceRenderer([box](qreal ratio) {
        return latticePicture(box->image(), dotPhase(*box), ratio, rgbFromColour(box->backColor()));
    });

    // The width is rounded down to whole 3-pixel dot columns. Example: an outer width of 302 gives
    // 100 columns and outerWidth_ 300.
    dotColumns_ = int16_t(box->outerWidth() / 3);
    outerWidth_ = dotColumns_ * 3;
    // Whatever the border, the inner height is one cell row plus one pixel,
    // and the scroll feeds its slices in just inside the right border.
    int outerHeight = 28;
    if (box->has3DBorder()) {
        outerHeight = 32;
        scrollEntryX_ = int16_t(outerWidth_ - 7);
    } else if (box->hasBorder()) {
        outerHeight = 30;
        scrollEntryX_ = int16_t(outerWidth_ - 5);
    } else {
        scrollEntryX_ = int16_t(outerWidth_ - 2);
    }
    bordered3D_ = box->has3DBorder();
    // Applies the rounded size, then rebuilds the sheet, which also clears the box and replays the
    // caption.
    box->setOuterSize(outerWidth_, outerHeight);
    buildCharacterSheet();
    return true;
}

// Recolours the sheet, gives the box the back colour and resets the scroll position. setCaption
// then restarts the current effect from its beginning.
void DotMatrixBoard::buildCharacterSheet()
{
    if (!container_)
        return;
    colourCharacterSheet();
    container_->setBackColor(backColor_);
    scrollIndex_ = 0;
    scrollColumn_ = 0;
    clearScreen();
    setCaption(caption_);
}

void DotMatrixBoard::colourCharacterSheet()
{
    // Every later blit reads this coloured copy, so it must be rebuilt whenever the colours, the
    // grid choice or the atlas contents change.
    sourceSheet_ = colourSheet(atlas_.sheet(showGrid_), foreColor_, backColor_);
}

void DotMatrixBoard::setForeColor(int32_t colour)
{
    foreColor_ = colour;
    buildCharacterSheet();
}

void DotMatrixBoard::setBackColor(int32_t colour)
{
    backColor_ = colour;
    buildCharacterSheet();
}

void DotMatrixBoard::setShowGrid(bool show)
{
    showGrid_ = show;
    buildCharacterSheet();
    clearScreen();
}

void DotMatrixBoard::selectForeColor()
{
    // The chooser is created once and reused. Whatever selectColor returns is applied as the new
    // fore colour.
    ColourChooser& dialog = chooser();
    dialog.setControl(container_);
    dialog.setCurrentColor(foreColor_);
    setForeColor(dialog.selectColor());
}

void DotMatrixBoard::selectBackColor()
{
    ColourChooser& dialog = chooser();
    dialog.setControl(container_);
    dialog.setCurrentColor(backColor_);
    setBackColor(dialog.selectColor());
}

ColourChooser& DotMatrixBoard::chooser()
{
    // A picker set before the chooser existed is handed over here; setColourPicker hands over one
    // set later. An empty picker is never passed on.
    if (!chooser_) {
        chooser_ = std::make_unique<ColourChooser>();
        if (picker_)
            chooser_->setPicker(picker_);
    }
    return *chooser_;
}

void DotMatrixBoard::setColourPicker(ColourChooser::Picker picker)
{
    picker_ = std::move(picker);
    if (chooser_ && picker_)
        chooser_->setPicker(picker_);
}

void DotMatrixBoard::setErrorReporter(DisplayTimerHost::ErrorReporter reporter)
{
    // An empty reporter is replaced by one that shows the error's description in an error message
    // box.
    if (!reporter) {
        reporter = [](const DisplayError& error) { messageBoxNotifier()(NoticeIcon::Error, error.description()); };
    }
    host_->setErrorReporter(std::move(reporter));
}

QPoint DotMatrixBoard::cellOrigin(const QString& character) const
{
    const std::vector<char32_t> characters = boardCharacters(character);
    // Only the first cell of the conversion is used; an empty result falls back to the space cell.
    return atlas_.cellOrigin(characters.empty() ? U' ' : characters.front());
}

QPoint DotMatrixBoard::characterCell(int index) const
{
    // at() throws std::out_of_range for an index outside the caption's cells.
    return atlas_.cellOrigin(characters_.at(std::size_t(index)));
}

void DotMatrixBoard::clearScreen()
{
    if (container_)
        clearScreen(*container_);
}

void DotMatrixBoard::clearScreen(PictureBox& box)
{
    // One more cell than whole cells fit. Example: an outer width of 300 gives 17 cells (306
    // pixels) laid leftwards from the right edge, so no strip is left uncovered.
    const int count = box.outerWidth() / kDotCellWidth + 1;
    int cursorX = cellsRightEdge(box);
    QImage& target = box.image();
    for (int i = 0; i < count; ++i) {
        blit(target, cursorX - kDotCellWidth, 0, kDotCellWidth, kDotCellHeight, sourceSheet_, 0, 0);
        cursorX -= kDotCellWidth;
    }
    box.refresh();
}

void DotMatrixBoard::drawMessage()
{
    if (container_)
        drawMessage(*container_);
}

void DotMatrixBoard::drawMessage(PictureBox& target)
{
    const int length = int(characters_.size());
    // Centres the message, then snaps it to whole dot columns. Example: width 300 and 5 cells give
    // (300 - 90) / 2 = 105, then 105 / 3 = 35. That puts x at 106, or at 104 with a 3D border. A
    // message wider than the box gives a negative start.
    int a = (target.outerWidth() - kDotCellWidth * length) / 2;
    a /= 3;
    // Keeps the message's dots on the 3-pixel phase of the grid Cls lays.
    int x = target.has3DBorder() ? 3 * a - 1 : 3 * a + 1;
    // messageLeft_ and messageRight_ record the drawn span for the effects.
    messageLeft_ = x;
    QImage& image = target.image();
    for (int i = 0; i < length; ++i) {
        const QPoint origin = characterCell(i);
        blit(image, x, 0, kDotCellWidth, kDotCellHeight, sourceSheet_, origin.x(), origin.y());
        x += kDotCellWidth;
    }
    messageRight_ = x;
    target.refresh();
    // For Flash, drawing the message does not count as finishing, so no notice is started here.
    if (effect_ != BoardEffect::Flash)
        reportFinished();
}

bool DotMatrixBoard::setCaption(const QString& caption, DisplayError* error)
{
    if (!container_)
        return failWith(error, kErrContainerNotSet, kContainerNotSet);
    // The scroll restarts from the first cell. The sheet is recoloured only when the atlas reports
    // new characters, so their glyphs exist before anything is drawn.
    scrollIndex_ = 0;
    scrollColumn_ = 0;
    caption_ = caption;
    characters_ = boardCharacters(caption);
    if (atlas_.addCharacters(characters_))
        colourCharacterSheet();
    container_->setShownText(caption);
    start();
    return true;
}

void DotMatrixBoard::setEffect(BoardEffect effect)
{
    effect_ = effect;
    // Only effects for which actsOnDisplayed holds restart at once; others are used at the next
    // start.
    if (actsOnDisplayed(effect))
        start();
}

int16_t DotMatrixBoard::interval() const
{
    // Reads the host's timer. While a transition or flash runs, it holds that effect's interval
    // from kEffectInterval rather than interval_.
    return int16_t(host_->scrollTimer().interval());
}

bool DotMatrixBoard::setInterval(int16_t interval, DisplayError* error)
{
    // Zero is accepted; only negative values fail.
    if (interval < 0)
        return failWith(error, kErrInvalidPropertyValue, kInvalidPropertyValue);
    interval_ = interval;
    host_->setScrollInterval(interval);
    return true;
}

bool DotMatrixBoard::setNotifyDelay(int16_t seconds, DisplayError* error)
{
    // Multiplied in int so it cannot wrap. Example: 33 seconds gives 33000, which is above
    // INT16_MAX and fails with kErrOverflow. -1 gives -1000 and fails as an invalid value. 0 is
    // stored as 1 ms, and notifyDelay() still reads it back as 0.
    const int milliseconds = int(seconds) * 1000;
    if (milliseconds > INT16_MAX || milliseconds < INT16_MIN)
        return failWith(error, kErrOverflow, kOverflow);
    if (milliseconds < 0)
        return failWith(error, kErrInvalidPropertyValue, kInvalidPropertyValue);
    notifyDelayMs_ = int16_t(milliseconds == 0 ? 1 : milliseconds);
    host_->notifyTimer().setInterval(notifyDelayMs_);
    return true;
}

void DotMatrixBoard::pause()
{
    stop();
}

void DotMatrixBoard::pause(int32_t milliseconds)
{
    // Only sets the host's pause interval; the running animation is not stopped.
    host_->setPauseInterval(milliseconds);
}

void DotMatrixBoard::restart()
{
    go();
}

void DotMatrixBoard::start()
{
    if (!container_)
        return;
    // Detaches first, so the old effect gets no more ticks. An empty caption just leaves a blank
    // screen. Scroll keeps the interval it finds. Static draws once and uses no timer. Transitions
    // and Flash take their interval from the table, indexed by the effect's value. Any other
    // effect stays stopped.
    scrollIndex_ = 0;
    stop();
    if (characters_.empty()) {
        clearScreen();
        return;
    }
    if (effect_ == BoardEffect::Scroll) {
        clearScreen();
        go();
    } else if (effect_ == BoardEffect::Static) {
        clearScreen();
        drawMessage();
    } else if (isTransition(effect_) || effect_ == BoardEffect::Flash) {
        host_->setScrollInterval(kEffectInterval[std::size_t(effect_)]);
        go();
    }
}

void DotMatrixBoard::stop()
{
    // Clearing the owner is how every running timer is detached from this board.
    host_->setOwner(nullptr);
}

void DotMatrixBoard::go()
{
    // The owner is set before the timer starts, so the first tick reaches this board.
    host_->setOwner(this);
    host_->startScroll();
}

// Returns false when notification is off. Otherwise the board is detached from the scroll and owns
// the host again only to start the notify timer, whose interval is notifyDelayMs_.
bool DotMatrixBoard::reportFinished()
{
    if (!notifyWhenFinished_)
        return false;
    stop();
    host_->setOwner(this);
    host_->notifyTimer().start();
    return true;
}

void DotMatrixBoard::finish()
{
    stop();
    // Puts back the user's interval, replacing the effect's own, before the notice is scheduled.
    host_->setScrollInterval(interval_);
    reportFinished();
}

bool DotMatrixBoard::notifyDisplayFinishedEvent(DisplayError* error)
{
    // Stops first, so no tick fires while the routine runs. The owner must be the container's
    // top-level window.
    stop();
    auto* owner = container_ ? dynamic_cast<DotMatrixBoardOwner*>(container_->window()) : nullptr;
    if (!owner)
        return failWith(error, kErrNoFinishedRoutine, kNoFinishedRoutine);
    DisplayError failure;
    // The routine is outside code run on a timer tick: what it throws must not reach the event loop.
    try {
        // failure is always passed non-null, as the owner contract requires. A false return passes
        // the routine's own number and description on to the caller.
        if (owner->boardFinished(*this, &failure))
            return true;
    } catch (const std::exception& exception) {
        return failWith(error, kErrRoutineFailed, QString::fromLocal8Bit(exception.what()));
    } catch (...) {
        return failWith(error, kErrRoutineFailed, kUnknownFailure);
    }
    return failWith(error, failure.number(), failure.description());
}
