// The player's message line on the board, and a new colour scheme applied
// to every display, indicator, frame and stroke of the main window.
#include "engine/board_text.h"
#include "engine/player_engine.h"
#include "engine/player_texts.h"
#include "state/deck.h"

#include <algorithm>

namespace {
// Cut long texts keep this many characters and end in "..".
constexpr int kCutLength = 10;
} // namespace

using namespace deck;

void PlayerEngine::ShowMessage(QString& text)
{
    boardTrack_ = 0;
    text = board_text::Fit(text);
    QString shown = text;
    views_.board.SetInterval(kBoardStepMs);
    if (shown.size() <= board_text::kCells) {
        views_.board.SetEffect(BoardEffect::Static);
    } else if (!state_.ScrollLongTitles
               && (state_.ShowTrackNumbers == 0 || (state_.ShowTrackNumbers == 1 && state_.Stopped))) {
        shown = shown.left(kCutLength) + QStringLiteral("..");
        views_.board.SetEffect(BoardEffect::Static);
    } else {
        views_.board.SetEffect(BoardEffect::Scroll);
        // The scroll loops, so the separator reads "title - title - ...".
        shown = board_text::TrimSpaces(shown) + QStringLiteral(" - ");
    }
    views_.board.Refit();
    views_.board.SetCaption(shown);
}

void PlayerEngine::ShowMessage(const QString& text)
{
    QString copy = text;
    ShowMessage(copy);
}

void PlayerEngine::ApplyColours(int32_t boardColour, int32_t lcdColour)
{
    PlayerWindow& window = views_.window;
    const int32_t bright = state_.BrightColor;
    const int32_t dark = state_.DarkColor;

    views_.board.SetForeColor(boardColour);
    views_.timeLcd.SetForeColor(lcdColour);
    views_.remoteLcd.SetForeColor(lcdColour);
    views_.timeLcd.SetCaption(player_texts::kTimeZero);
    views_.remoteLcd.SetCaption(player_texts::kRemoteZero);

    setLabel(kTitleLabel, state_.ShowTrackNumbers == 0);
    setLabel(kTrackLabel, state_.ShowTrackNumbers != 0);

    for (int i = 1; i <= kDriveIndicators; ++i)
        window.SetColour(Painted::DriveIndicator, i, dark);
    for (int i = 1; i <= std::min<int>(state_.DriveCount, kDriveIndicators); ++i)
        window.SetColour(Painted::DriveIndicator, i, bright);

    for (int k = 0; k < kGridSize; ++k)
        setTrackNumber(k, dark);
    RepaintTrackGrid();

    for (int i = 0; i < kStripButtons; ++i)
        window.SetColour(Painted::StripButton, i, dark);

    setLabel(kStopLabel, state_.Stopped);
    setLabel(kPauseLabel, state_.Paused);

    for (int i = kFirstFrame; i <= kLastFrame; ++i)
        window.SetColour(Painted::Frame, i, bright);
    for (int i = 0; i < kStripButtons; ++i)
        window.SetColour(Painted::Line, i, bright);

    for (Painted part : {Painted::Label2, Painted::Label3, Painted::Label4, Painted::Lvol, Painted::LArtist,
                         Painted::lblbass, Painted::lbltreble})
        window.SetColour(part, 0, bright);

    const int mode = static_cast<int>(state_.TimeMode);
    if (mode >= 0 && mode < kTimeModeCount) {
        for (int label = kElapsedLabel; label <= kToEndLabel; ++label)
            setLabel(label, label == kTimeModeLabel[mode]);
    }

    const int playMode = static_cast<int>(state_.PlayMode);
    if (playMode >= 0 && playMode < kPlayModeCount) {
        showModeLights(state_.PlayMode);
        if (state_.PlayMode == PlayMode::NoDisc) {
            setLabel(kStopLabel, false);
            setLabel(kPauseLabel, false);
        }
    }
}
