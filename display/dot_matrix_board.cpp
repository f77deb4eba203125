#include "display/dot_matrix_board.h"

#include "display/dot_matrix_board_owner.h"
#include "display/dot_sheet.h"
#include "display/raster_ops.h"

#include <QMdiArea>

#include <array>
#include <exception>

namespace {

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

bool PlacedDirectlyInMdiArea(const QWidget* widget)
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

} // namespace

DotMatrixBoard::DotMatrixBoard()
    : m_sourceSheet(kDotSheetWidth, kDotSheetHeight, QImage::Format_RGB32), m_display(std::make_unique<PictureBox>()),
      m_host(std::make_unique<DisplayTimerHost>())
{
    m_sourceSheet.fill(Qt::black);
    setErrorReporter({});
    setForeColor(0xFFFFFF);
    setBackColor(0);
    setShowGrid(true);
    setInterval(1);
}

DotMatrixBoard::~DotMatrixBoard()
{
    stop();
    if (m_container)
        m_container->clear();
}

void DotMatrixBoard::Shutdown()
{
    stop();
}

bool DotMatrixBoard::setContainer(QWidget* container, DisplayError* error)
{
    if (PlacedDirectlyInMdiArea(container))
        return FailWith(error, kErrMdiParent, kMdiParent);
    auto* box = qobject_cast<PictureBox*>(container);
    if (!box)
        return FailWith(error, kErrNotPictureBox, kNotPictureBox);
    m_container = box;

    m_dotColumns = int16_t(box->outerWidth() / 3);
    m_outerWidth = m_dotColumns * 3;
    // Whatever the border, the inner height is one cell row plus one pixel,
    // and the scroll feeds its slices in just inside the right border.
    int outerHeight = 28;
    if (box->has3DBorder()) {
        outerHeight = 32;
        m_scrollEntryX = int16_t(m_outerWidth - 7);
    } else if (box->hasBorder()) {
        outerHeight = 30;
        m_scrollEntryX = int16_t(m_outerWidth - 5);
    } else {
        m_scrollEntryX = int16_t(m_outerWidth - 2);
    }
    m_bordered3D = box->has3DBorder();
    box->setOuterSize(m_outerWidth, outerHeight);
    BuildCharacterSheet();
    return true;
}

void DotMatrixBoard::BuildCharacterSheet()
{
    if (!m_container)
        return;
    m_sourceSheet = ColourSheet(DotMasterSheet(m_showGrid), m_foreColor, m_backColor);
    m_container->setBackColor(m_backColor);
    m_scrollIndex = 0;
    m_scrollColumn = 0;
    Cls();
    setCaption(m_caption);
}

void DotMatrixBoard::setForeColor(int32_t colour)
{
    m_foreColor = colour;
    BuildCharacterSheet();
}

void DotMatrixBoard::setBackColor(int32_t colour)
{
    m_backColor = colour;
    BuildCharacterSheet();
}

void DotMatrixBoard::setShowGrid(bool show)
{
    m_showGrid = show;
    BuildCharacterSheet();
    Cls();
}

void DotMatrixBoard::SelectForeColor()
{
    ColourChooser& dialog = chooser();
    dialog.setControl(m_container);
    dialog.setCurrentColor(m_foreColor);
    setForeColor(dialog.SelectColor());
}

void DotMatrixBoard::SelectBackColor()
{
    ColourChooser& dialog = chooser();
    dialog.setControl(m_container);
    dialog.setCurrentColor(m_backColor);
    setBackColor(dialog.SelectColor());
}

ColourChooser& DotMatrixBoard::chooser()
{
    if (!m_chooser) {
        m_chooser = std::make_unique<ColourChooser>();
        if (m_picker)
            m_chooser->setPicker(m_picker);
    }
    return *m_chooser;
}

void DotMatrixBoard::setColourPicker(ColourChooser::Picker picker)
{
    m_picker = std::move(picker);
    if (m_chooser && m_picker)
        m_chooser->setPicker(m_picker);
}

void DotMatrixBoard::setErrorReporter(DisplayTimerHost::ErrorReporter reporter)
{
    if (!reporter) {
        reporter = [](const DisplayError& error) { MessageBoxNotifier()(NoticeIcon::Error, error.description()); };
    }
    m_host->setErrorReporter(std::move(reporter));
}

QPoint DotMatrixBoard::CellOrigin(const QString& character) const
{
    return DotCellOrigin(character.isEmpty() ? ' ' : character.front().unicode());
}

int DotMatrixBoard::cellCode(int index) const
{
    return m_caption.at(index).unicode();
}

void DotMatrixBoard::Cls()
{
    if (m_container)
        Cls(*m_container);
}

void DotMatrixBoard::Cls(PictureBox& box)
{
    const int count = box.outerWidth() / kDotCellWidth + 1;
    int cursorX = box.innerWidth() + (box.hasBorder() ? 0 : 1);
    QImage& target = box.image();
    for (int i = 0; i < count; ++i) {
        Blit(target, cursorX - kDotCellWidth, 0, kDotCellWidth, kDotCellHeight, m_sourceSheet, 0, 0);
        cursorX -= kDotCellWidth;
    }
    box.refresh();
}

void DotMatrixBoard::DrawMessage()
{
    if (m_container)
        DrawMessage(*m_container);
}

void DotMatrixBoard::DrawMessage(PictureBox& target)
{
    const int length = int(m_caption.size());
    int a = (target.outerWidth() - kDotCellWidth * length) / 2;
    a /= 3;
    // Keeps the message's dots on the 3-pixel phase of the grid Cls lays.
    int x = target.has3DBorder() ? 3 * a - 1 : 3 * a + 1;
    m_messageLeft = x;
    QImage& image = target.image();
    for (int i = 0; i < length; ++i) {
        const QPoint origin = DotCellOrigin(cellCode(i));
        Blit(image, x, 0, kDotCellWidth, kDotCellHeight, m_sourceSheet, origin.x(), origin.y());
        x += kDotCellWidth;
    }
    m_messageRight = x;
    target.refresh();
    if (m_effect != BoardEffect::Flash)
        reportFinished();
}

bool DotMatrixBoard::setCaption(const QString& caption, DisplayError* error)
{
    if (!m_container)
        return FailWith(error, kErrContainerNotSet, kContainerNotSet);
    m_scrollIndex = 0;
    m_scrollColumn = 0;
    m_caption = caption;
    start();
    return true;
}

void DotMatrixBoard::setEffect(BoardEffect effect)
{
    m_effect = effect;
    if (ActsOnDisplayed(effect))
        start();
}

int16_t DotMatrixBoard::Interval() const
{
    return int16_t(m_host->timScroll().interval());
}

bool DotMatrixBoard::setInterval(int16_t interval, DisplayError* error)
{
    if (interval < 0)
        return FailWith(error, kErrInvalidPropertyValue, kInvalidPropertyValue);
    m_interval = interval;
    m_host->setScrollInterval(interval);
    return true;
}

bool DotMatrixBoard::setNotifyDelay(int16_t seconds, DisplayError* error)
{
    const int milliseconds = int(seconds) * 1000;
    if (milliseconds > INT16_MAX || milliseconds < INT16_MIN)
        return FailWith(error, kErrOverflow, kOverflow);
    if (milliseconds < 0)
        return FailWith(error, kErrInvalidPropertyValue, kInvalidPropertyValue);
    m_notifyDelayMs = int16_t(milliseconds == 0 ? 1 : milliseconds);
    m_host->timNotify().setInterval(m_notifyDelayMs);
    return true;
}

void DotMatrixBoard::Pause()
{
    stop();
}

void DotMatrixBoard::Pause(int32_t milliseconds)
{
    m_host->setPauseInterval(milliseconds);
}

void DotMatrixBoard::Restart()
{
    go();
}

void DotMatrixBoard::start()
{
    if (!m_container)
        return;
    m_scrollIndex = 0;
    stop();
    if (m_caption.isEmpty()) {
        Cls();
        return;
    }
    if (m_effect == BoardEffect::Scroll) {
        Cls();
        go();
    } else if (m_effect == BoardEffect::Static) {
        Cls();
        DrawMessage();
    } else if (IsTransition(m_effect) || m_effect == BoardEffect::Flash) {
        m_host->setScrollInterval(kEffectInterval[std::size_t(m_effect)]);
        go();
    }
}

void DotMatrixBoard::stop()
{
    m_host->setOwner(nullptr);
}

void DotMatrixBoard::go()
{
    m_host->setOwner(this);
    m_host->startScroll();
}

bool DotMatrixBoard::reportFinished()
{
    if (!m_notifyWhenFinished)
        return false;
    stop();
    m_host->setOwner(this);
    m_host->timNotify().start();
    return true;
}

void DotMatrixBoard::finish()
{
    stop();
    m_host->setScrollInterval(m_interval);
    reportFinished();
}

bool DotMatrixBoard::NotifyDisplayFinishedEvent(DisplayError* error)
{
    stop();
    auto* owner = m_container ? dynamic_cast<DotMatrixBoardOwner*>(m_container->window()) : nullptr;
    if (!owner)
        return FailWith(error, kErrNoFinishedRoutine, kNoFinishedRoutine);
    DisplayError failure;
    // The routine is outside code run on a timer tick: what it throws must not reach the event loop.
    try {
        if (owner->boardFinished(*this, &failure))
            return true;
    } catch (const std::exception& exception) {
        return FailWith(error, kErrRoutineFailed, QString::fromLocal8Bit(exception.what()));
    } catch (...) {
        return FailWith(error, kErrRoutineFailed, kUnknownFailure);
    }
    return FailWith(error, failure.number(), failure.description());
}
