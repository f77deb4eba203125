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
    if (!succeeded)
        boxes_.show(error.description(), BoxIcon::Critical);
}

void BoardView::SetCaption(const QString& caption)
{
    DisplayError error;
    showFailure(board_.setCaption(caption, &error), error);
}

// The engine's effects carry the board's own numbers.
static_assert(int(deck::BoardEffect::Scroll) == int(BoardEffect::Scroll));
static_assert(int(deck::BoardEffect::Static) == int(BoardEffect::Static));

void BoardView::SetEffect(deck::BoardEffect effect)
{
    board_.setEffect(BoardEffect(static_cast<int16_t>(effect)));
}

void BoardView::SetInterval(int milliseconds)
{
    DisplayError error;
    showFailure(board_.setInterval(static_cast<int16_t>(milliseconds), &error), error);
}

void BoardView::SetForeColor(int32_t colour)
{
    board_.setForeColor(colour);
}

void BoardView::Refit()
{
    DisplayError error;
    showFailure(board_.setContainer(board_.Container(), &error), error);
}

MainPlayerWindow::MainPlayerWindow(MainWindow& main, RemoteWindow& remote, PopupMenus& menus, MessageBoxes& boxes,
                                   std::function<void()> endProgram)
    : main_(main), remote_(remote), menus_(menus), boxes_(boxes), endProgram_(std::move(endProgram)),
      chooser_(std::make_unique<ColourChooser>())
{
    chooser_->setControl(&main_);
}

MainPlayerWindow::~MainPlayerWindow() = default;

void MainPlayerWindow::SetColour(Painted part, int index, int32_t colour)
{
    ControlStrip& strip = main_.strip();
    switch (part) {
    case Painted::Label:
        main_.Label(index).setTextColour(colour);
        break;
    case Painted::TrackNumber:
        main_.LTrackNumber(index).setTextColour(colour);
        break;
    case Painted::DriveIndicator:
        main_.lbldisc(index).setTextColour(colour);
        main_.lbldisc(index).setFrameColour(colour);
        break;
    case Painted::StripButton:
        strip.setCaptionColour(index, colour);
        strip.setFrameColour(index, colour);
        break;
    case Painted::Frame:
        strip.setFrameColour(index, colour);
        break;
    case Painted::Line:
        strip.setLineColour(index, colour);
        break;
    case Painted::Label2:
        strip.Label2().setTextColour(colour);
        break;
    case Painted::Label3:
        main_.Label3().setTextColour(colour);
        break;
    case Painted::Label4:
        strip.Label4().setTextColour(colour);
        break;
    case Painted::Lvol:
        main_.Lvol().setTextColour(colour);
        break;
    case Painted::LArtist:
        main_.LArtist().setTextColour(colour);
        break;
    case Painted::lblbass:
        strip.lblbass().setTextColour(colour);
        break;
    case Painted::lbltreble:
        strip.lbltreble().setTextColour(colour);
        break;
    }
}

void MainPlayerWindow::SetCaption(const QString& caption)
{
    // The caption carries the playing track's name.
    main_.setWindowTitle(WindowTitleText(caption));
}

bool MainPlayerWindow::IsMinimised() const
{
    return main_.isMinimized();
}

void MainPlayerWindow::SetArtistLine(const QString& text)
{
    main_.LArtist().setText(text);
}

int MainPlayerWindow::TrackMenuItemCount() const
{
    return menus_.TrackMenuItemCount();
}

void MainPlayerWindow::SetTrackMenuItems(const QStringList& captions)
{
    menus_.SetTrackMenuItems(captions);
}

void MainPlayerWindow::UpdateRemoteButtons()
{
    remote_.UpdateRemoteButtons();
}

void MainPlayerWindow::SetRemoteModeLetters(const QString& letters)
{
    remote_.LMode().setText(letters);
}

void MainPlayerWindow::SetModeChecked(ModeMenuItem item, bool checked)
{
    menus_.SetModeChecked(item, checked);
}

void MainPlayerWindow::ShowMessageBox(const QString& text, MessageIcon icon)
{
    boxes_.show(text, icon == MessageIcon::Critical      ? BoxIcon::Critical
                      : icon == MessageIcon::Exclamation ? BoxIcon::Exclamation
                                                         : BoxIcon::Information);
}

int32_t MainPlayerWindow::ChooseColour()
{
    // Cancel leaves the current colour, which starts at black: 0 either way.
    chooser_->setCurrentColor(0);
    return chooser_->SelectColor();
}

void MainPlayerWindow::EndProgram()
{
    if (endProgram_)
        endProgram_();
}

MainThemeTarget::MainThemeTarget(MainWindow& main, SegmentLcd& timeLcd, SegmentLcd& remoteLcd, DotMatrixBoard& board)
    : main_(main), timeLcd_(timeLcd), remoteLcd_(remoteLcd), board_(board)
{}

bool MainThemeTarget::TopMostCaptionShown() const
{
    return main_.topCaption() == main_texts::kNormalCaption;
}

void MainThemeTarget::SetTopMost(int insertAfter)
{
    main_.SetTopMost(insertAfter);
}

void MainThemeTarget::SetTimeDisplayColour(int32_t colour)
{
    timeLcd_.setForeColor(colour);
    remoteLcd_.setForeColor(colour);
    timeLcd_.setCaption(player_texts::kTimeZero);
    remoteLcd_.setCaption(player_texts::kRemoteZero);
}

void MainThemeTarget::SetBoardColour(int32_t colour)
{
    board_.setForeColor(colour);
}

void MainThemeTarget::ShowThemePictures(const ThemePictures& pictures)
{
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

void MainThemeTarget::ApplyColours(int32_t boardColour, int32_t timeColour)
{
    if (engine_)
        engine_->ApplyColours(boardColour, timeColour);
}
