/*
 * Adapts the engine's display and window interfaces onto the concrete widgets. BoardView forwards
 * calls to a DotMatrixBoard, and any call the board reports as failed becomes a critical message
 * box describing its DisplayError. MainPlayerWindow spreads PlayerWindow's calls over the main
 * window, the remote window, PopupMenus, MessageBoxes and its own ColourChooser. It owns only the
 * chooser and holds the rest by reference, so they must outlive it. MainThemeTarget writes theme
 * colours and pictures onto the deck and both LCDs, and passes combined colour changes to the
 * engine once attach has given it one.
 */
#include "ui/views/main_views.h"

#include "display/colour_chooser.h"
#include "engine/player_engine.h"
#include "engine/player_texts.h"
#include "ui/common/literal_text.h"
#include "ui/common/message_boxes.h"
#include "ui/main/main_texts.h"
#include "ui/main/main_window.h"
#include "ui/remote/remote_window.h"
#include "ui/tray/popup_menus.h"

void BoardView::showFailure(bool succeeded, const DisplayError& error)
{
    // A box appears only when the board call returned false; a success shows nothing.
    if (!succeeded)
        boxes_.show(error.description(), BoxIcon::Critical);
}

void BoardView::setCaption(const QString& caption)
{
    // The board fills error during the call; it is read only if the call fails.
    DisplayError error;
    showFailure(board_.setCaption(caption, &error), error);
}

// The engine's effects carry the board's own numbers.
static_assert(int(deck::BoardEffect::Scroll) == int(BoardEffect::Scroll));
// These checks make the cast in setEffect keep each effect's meaning; if either enum renumbers,
// the build stops.
static_assert(int(deck::BoardEffect::Static) == int(BoardEffect::Static));

void BoardView::setEffect(deck::BoardEffect effect)
{
    // The conversion goes through int16_t, the type the board's effect values are built from here.
    board_.setEffect(BoardEffect(static_cast<int16_t>(effect)));
}

void BoardView::setInterval(int milliseconds)
{
    DisplayError error;
    // The board takes its interval as a 16-bit value.
    showFailure(board_.setInterval(static_cast<int16_t>(milliseconds), &error), error);
}

void BoardView::setForeColor(int32_t colour)
{
    board_.setForeColor(colour);
}

void BoardView::refit()
{
    DisplayError error;
    // A refit is requested by handing the board the container it already has; any failure is shown
    // like the other calls.
    showFailure(board_.setContainer(board_.container(), &error), error);
}

MainPlayerWindow::MainPlayerWindow(MainWindow& main, RemoteWindow& remote, PopupMenus& menus, MessageBoxes& boxes,
                                   std::function<void()> endProgram)
    : main_(main), remote_(remote), menus_(menus), boxes_(boxes), endProgram_(std::move(endProgram)),
      chooser_(std::make_unique<ColourChooser>())
{
    // The chooser is given the main window as its control.
    chooser_->setControl(&main_);
}

MainPlayerWindow::~MainPlayerWindow() = default;

void MainPlayerWindow::setColour(Painted part, int index, int32_t colour)
{
    ControlStrip& strip = main_.strip();
    // Each part maps onto one or two widget calls. index selects the indicator, track number,
    // drive indicator or strip button, and the single captions and levels ignore it.
    switch (part) {
    case Painted::Indicator:
        main_.setIndicatorColour(index, colour);
        break;
    case Painted::TrackNumber:
        main_.trackNumber(index).setTextColour(colour);
        break;
    // Drive indicators and strip buttons take the colour on two surfaces each, while Frame changes
    // only the strip button's frame.
    case Painted::DriveIndicator:
        main_.driveIndicator(index).setTextColour(colour);
        main_.driveIndicator(index).setFrameColour(colour);
        break;
    case Painted::StripButton:
        strip.setCaptionColour(index, colour);
        strip.setFrameColour(index, colour);
        break;
    case Painted::Frame:
        strip.setFrameColour(index, colour);
        break;
    case Painted::ArrowStroke:
        strip.setLineColour(index, colour);
        break;
    case Painted::BassCaption:
        strip.bassCaption().setTextColour(colour);
        break;
    case Painted::VolumeCaption:
        main_.volumeCaption().setTextColour(colour);
        break;
    case Painted::TrebleCaption:
        strip.trebleCaption().setTextColour(colour);
        break;
    case Painted::VolumeReadout:
        main_.volumeReadout().setTextColour(colour);
        break;
    case Painted::ArtistLine:
        main_.artistLine().setTextColour(colour);
        break;
    case Painted::BassLevel:
        strip.bassLevel().setTextColour(colour);
        break;
    case Painted::TrebleLevel:
        strip.trebleLevel().setTextColour(colour);
        break;
    }
}

void MainPlayerWindow::setCaption(const QString& caption)
{
    // The caption carries the playing track's name.
    main_.setWindowTitle(windowTitleText(caption));
}

bool MainPlayerWindow::isMinimised() const
{
    return main_.isMinimized();
}

void MainPlayerWindow::setArtistLine(const QString& text)
{
    main_.artistLine().setText(text);
}

int MainPlayerWindow::trackMenuItemCount() const
{
    return menus_.trackMenuItemCount();
}

void MainPlayerWindow::setTrackMenuItems(const QStringList& captions)
{
    menus_.setTrackMenuItems(captions);
}

void MainPlayerWindow::updateRemoteButtons()
{
    remote_.updateRemoteButtons();
}

void MainPlayerWindow::setRemoteModeLetters(const QString& letters)
{
    remote_.modeLetters().setText(letters);
}

void MainPlayerWindow::setModeChecked(ModeMenuItem item, bool checked)
{
    menus_.setModeChecked(item, checked);
}

void MainPlayerWindow::showMessageBox(const QString& text, MessageIcon icon)
{
    // The three MessageIcon values are mapped by comparison, and any other value falls back to
    // Information.
    boxes_.show(text, icon == MessageIcon::Critical      ? BoxIcon::Critical
                      : icon == MessageIcon::Exclamation ? BoxIcon::Exclamation
                                                         : BoxIcon::Information);
}

int32_t MainPlayerWindow::chooseColour()
{
    // Cancel leaves the current colour, which starts at black: 0 either way.
    chooser_->setCurrentColor(0);
    // Whatever selectColor returns is passed on unchanged.
    return chooser_->selectColor();
}

void MainPlayerWindow::endProgram()
{
    // An empty callback makes ending the program do nothing.
    if (endProgram_)
        endProgram_();
}

MainThemeTarget::MainThemeTarget(MainWindow& main, SegmentLcd& timeLcd, SegmentLcd& remoteLcd, DotMatrixBoard& board)
    : main_(main), timeLcd_(timeLcd), remoteLcd_(remoteLcd), board_(board)
{}

bool MainThemeTarget::topMostCaptionShown() const
{
    // The result is true only while the main window's top caption equals
    // main_texts::kNormalCaption.
    return main_.topCaption() == main_texts::kNormalCaption;
}

void MainThemeTarget::setTopMost(int insertAfter)
{
    main_.setTopMost(insertAfter);
}

void MainThemeTarget::setTimeDisplayColour(int32_t colour)
{
    // Both LCDs share the time colour, and each has its caption set back to its zero text
    // afterwards.
    timeLcd_.setForeColor(colour);
    remoteLcd_.setForeColor(colour);
    timeLcd_.setCaption(player_texts::kTimeZero);
    remoteLcd_.setCaption(player_texts::kRemoteZero);
}

void MainThemeTarget::setBoardColour(int32_t colour)
{
    board_.setForeColor(colour);
}

void MainThemeTarget::showThemePictures(const ThemePictures& pictures)
{
    // Each entry of pictures goes to one place: the back picture or one transport button.
    main_.setBackPicture(pictures[ThemeBack]);
    main_.transport(Transport::BEject).setPicture(pictures[ThemeEject]);
    main_.transport(Transport::BPause).setPicture(pictures[ThemePause]);
    main_.transport(Transport::BStop).setPicture(pictures[ThemeStop]);
    main_.transport(Transport::BPlay).setPicture(pictures[ThemePlay]);
    main_.transport(Transport::BNext).setPicture(pictures[ThemeNext]);
    main_.transport(Transport::BPrev).setPicture(pictures[ThemePrev]);
    main_.transport(Transport::BFF).setPicture(pictures[ThemeFF]);
    main_.transport(Transport::BRR).setPicture(pictures[ThemeRR]);
}

void MainThemeTarget::applyColours(int32_t boardColour, int32_t timeColour)
{
    // Until attach is called, engine_ is null and the combined change is dropped.
    if (engine_)
        engine_->applyColours(boardColour, timeColour);
}
