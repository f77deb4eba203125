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

// Clears boardTrack_ so the board counts as naming a track only when showTrackName sets it after
// this call. The caller gets the fitted text back, not the cut or scrolling form.
void PlayerEngine::showMessage(QString& text)
{
    boardTrack_ = 0;
    text = board_text::fit(text);
    QString shown = text;
    views_.board.setInterval(kBoardStepMs);
    if (board_text::cellCount(shown) <= board_text::kCells) {
        views_.board.setEffect(BoardEffect::Static);
    } else if (!state_.scrollLongTitles
               && (state_.showTrackNumbers == 0 || (state_.showTrackNumbers == 1 && state_.stopped))) {
        // Reached when scrolling is off and showTrackNumbers is 0, or 1 while stopped. Any other
        // value scrolls even with scrolling off.
        shown = board_text::leftCells(shown, kCutLength) + QStringLiteral("..");
        views_.board.setEffect(BoardEffect::Static);
    } else {
        views_.board.setEffect(BoardEffect::Scroll);
        // The scroll loops, so the separator reads "title - title - ...".
        shown = board_text::trimSpaces(shown) + QStringLiteral(" - ");
    }
    views_.board.refit();
    views_.board.setCaption(shown);
}

// Fits a copy, so the fitted form goes nowhere.
void PlayerEngine::showMessage(const QString& text)
{
    QString copy = text;
    showMessage(copy);
}

void PlayerEngine::applyColours(int32_t boardColour, int32_t lcdColour)
{
    PlayerWindow& window = views_.window;
    const int32_t bright = state_.brightColor;
    const int32_t dark = state_.darkColor;

    views_.board.setForeColor(boardColour);
    views_.timeLcd.setForeColor(lcdColour);
    views_.remoteLcd.setForeColor(lcdColour);
    views_.timeLcd.setCaption(player_texts::kTimeZero);
    views_.remoteLcd.setCaption(player_texts::kRemoteZero);

    setLabel(kTitleLabel, state_.showTrackNumbers == 0);
    setLabel(kTrackLabel, state_.showTrackNumbers != 0);

    // Every drive indicator goes dark first and only those up to driveCount are lit again, so an
    // indicator past the drives found stays dark.
    for (int i = 1; i <= kDriveIndicators; ++i)
        window.setColour(Painted::DriveIndicator, i, dark);
    for (int i = 1; i <= std::min<int>(state_.driveCount, kDriveIndicators); ++i)
        window.setColour(Painted::DriveIndicator, i, bright);

    // Track numbers are darkened first, and repaintTrackGrid then repaints the grid from the
    // current state.
    for (int k = 0; k < kGridSize; ++k)
        setTrackNumber(k, dark);
    repaintTrackGrid();

    for (int i = 0; i < kStripButtons; ++i)
        window.setColour(Painted::StripButton, i, dark);

    // Stop and Pause follow the state here, but NoDisc turns both off below.
    setLabel(kStopLabel, state_.stopped);
    setLabel(kPauseLabel, state_.paused);

    for (int i = kFirstFrame; i <= kLastFrame; ++i)
        window.setColour(Painted::Frame, i, bright);
    for (int i = 0; i < kStripButtons; ++i)
        window.setColour(Painted::ArrowStroke, i, bright);

    for (Painted part : {Painted::BassCaption, Painted::VolumeCaption, Painted::TrebleCaption, Painted::VolumeReadout,
                         Painted::ArtistLine, Painted::BassLevel, Painted::TrebleLevel})
        window.setColour(part, 0, bright);

    const int mode = static_cast<int>(state_.timeMode);
    // The range check guards the index into kTimeModeLabel. Only the label it gives for the mode
    // stays lit; an out-of-range mode leaves those labels as they were.
    if (mode >= 0 && mode < kTimeModeCount) {
        for (int label = kElapsedLabel; label <= kToEndLabel; ++label)
            setLabel(label, label == kTimeModeLabel[mode]);
    }

    const int playMode = static_cast<int>(state_.playMode);
    // An out-of-range play mode leaves the mode lights and the Stop and Pause labels as set above.
    if (playMode >= 0 && playMode < kPlayModeCount) {
        showModeLights(state_.playMode);
        if (state_.playMode == PlayMode::NoDisc) {
            setLabel(kStopLabel, false);
            setLabel(kPauseLabel, false);
        }
    }
}
