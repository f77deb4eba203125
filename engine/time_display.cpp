// What the player shows about the disc: the time ten times a second, the
// track announcements, the remote's track number, and the clicks on the
// display areas.
#include "engine/board_text.h"
#include "engine/device_strings.h"
#include "engine/player_engine.h"
#include "engine/player_texts.h"
#include "engine/tick_guard.h"
#include "state/deck.h"

#include "state/setting_values.h"

using namespace device_strings;
using namespace player_texts;
using namespace deck;

void PlayerEngine::displayTick()
{
    // Inside a nested call the guard leaves inDisplayTick_ as the outer call set it and the tick
    // returns at once; only the outermost call clears the flag on its way out.
    TickGuard guard(inDisplayTick_);
    if (!guard.entered())
        return;
    // Runs before the unchanged-text return below, so a lost or restored sound output is reported
    // even while the time stands still.
    tellSoundOutput();
    const QString mode = deviceMode();
    const int t = media_.getCurrentTrack();
    // kTimeStopped is shown only when the device reports stopped and the deck is stopped as well;
    // if only one of them holds, the formatted time of the current track is shown.
    const QString text = mode == kModeStopped && state_.stopped
                             ? kTimeStopped
                             : media_.formatTime(t, state_.timeMode, record_.programList.span());
    // The same time on another track (00:00 right after a skip) still
    // names the new track in the caption.
    if (text == state_.lastTimeText && t == captionTrack_)
        return;
    views_.timeLcd.setCaption(text);
    if (t <= 0) {
        views_.window.setCaption(kCaption);
    } else {
        // When minimised, the caption is the track name and the time alone; otherwise they follow
        // kCaption in brackets, as in kCaption [name time].
        const QString name = board_text::trimSpaces(trackName(t));
        if (views_.window.isMinimised())
            views_.window.setCaption(name + QLatin1Char(' ') + text);
        else
            views_.window.setCaption(kCaption + QStringLiteral(" [") + name + QLatin1Char(' ') + text
                                     + QLatin1Char(']'));
    }
    // Both are remembered so the next tick skips the repaint when neither has changed.
    state_.lastTimeText = text;
    captionTrack_ = t;
}

void PlayerEngine::tellSoundOutput()
{
    const bool lost = media_.soundLost();
    // Only a change in the drive's sound state is reported, not every tick it stays lost.
    if (lost == soundLost_)
        return;
    soundLost_ = lost;
    showMessage(lost ? kSoundLost : kSoundBack);
}

void PlayerEngine::applyDisplayCommand(int index)
{
    // The title and track-number labels form a pair: the clicked one is set and the other cleared,
    // and showTrackNumbers (1 or 0) then steers announceTrack.
    if (index == kTitleLabel || index == kTrackLabel) {
        const bool numbers = index == kTrackLabel;
        if (numbers)
            views_.board.setEffect(BoardEffect::Static);
        state_.showTrackNumbers = numbers ? 1 : 0;
        setLabel(kTitleLabel, !numbers);
        setLabel(kTrackLabel, numbers);
        const QString mode = deviceMode();
        // With no disc, only the labels and the setting change, and nothing is announced.
        if (state_.playMode == PlayMode::NoDisc)
            return;
        // A stopped deck whose device is not playing shows the disc title; otherwise the current
        // track is announced in the newly chosen form.
        if (mode != kModePlaying && state_.stopped)
            showDiscTitle();
        else if (numbers)
            showMessage(kTrackPrefix + QString::number(state_.currentTrack));
        else
            showTrackName(state_.currentTrack);
        return;
    }
    // Any other index is taken as a time-mode label; if no mode's label matches, timeMode keeps
    // its value.
    for (int mode = 0; mode < kTimeModeCount; ++mode) {
        if (kTimeModeLabel[mode] == index)
            state_.timeMode = static_cast<TimeMode>(mode);
    }
    for (int label = kElapsedLabel; label <= kToEndLabel; ++label)
        setLabel(label, label == index);
}

void PlayerEngine::announceTrack(int track)
{
    if (state_.showTrackNumbers == 0) {
        showTrackName(track);
    } else {
        showMessage(kTrackPrefix + QString::number(track));
        // boardTrack_ is set only when the board shows a number, not a name.
        boardTrack_ = track;
    }
}

void PlayerEngine::showRemoteTrack(int track)
{
    const QString digits = QString::number(track);
    // Pads the number to two digits: track 7 shows 07, track 12 shows 12.
    views_.remoteLcd.setCaption(track < 10 ? QLatin1Char('0') + digits : digits);
}

void PlayerEngine::rebuildTrackMenu()
{
    QStringList items;
    for (int t = 1; t <= state_.trackCount; ++t)
        items << board_text::twoDigits(t) + kTrackMenuSeparator + trackName(t);
    // Without tracks the menu keeps one item; a longer menu is cut to one
    // blank item first.
    if (items.isEmpty()) {
        if (views_.window.trackMenuItemCount() <= 1)
            return;
        items << QString();
    }
    views_.window.setTrackMenuItems(items);
}

void PlayerEngine::trackNumberClicked(int index)
{
    // The index is zero-based, so item 0 is track 1; an index past trackCount is ignored.
    const int track = index + 1;
    if (track > state_.trackCount || track < 1)
        return;
    goToTrack(track);
    showRemoteTrack(track);
    repaintTrackGrid();
}

void PlayerEngine::trackMenuItemClicked(int index)
{
    const int track = index + 1;
    if (track > state_.trackCount || track < 1)
        return;
    goToTrack(track);
    repaintTrackGrid();
}

void PlayerEngine::messageBoardRightClick()
{
    // The setting flips even without a disc; only the redisplay is skipped then.
    state_.scrollLongTitles = !state_.scrollLongTitles;
    const QString mode = deviceMode();
    if (state_.playMode == PlayMode::NoDisc)
        return;
    // When playing or paused, the current track is announced again; when stopped and the device is
    // not playing, the disc title is shown; when stopped while the device still reports playing,
    // nothing new is shown.
    if (!state_.stopped)
        announceTrack(state_.currentTrack);
    else if (mode != kModePlaying)
        showDiscTitle();
}

void PlayerEngine::messageBoardDoubleClick()
{
    const int32_t colour = views_.window.chooseColour();
    // A returned 0 counts as no choice, so the colour and the saved setting stay as they were.
    if (colour == 0)
        return;
    views_.board.setForeColor(colour);
    settings_.save(kBoardColourKey, blankedNumberText(colour));
}

void PlayerEngine::timeDisplayDoubleClick()
{
    const int32_t colour = views_.window.chooseColour();
    if (colour == 0)
        return;
    // One colour goes to both the time and remote displays and is saved under a single key.
    views_.timeLcd.setForeColor(colour);
    views_.remoteLcd.setForeColor(colour);
    views_.timeLcd.setCaption(kTimeZero);
    views_.remoteLcd.setCaption(kRemoteZero);
    settings_.save(kTimeColourKey, blankedNumberText(colour));
}

void PlayerEngine::artistLineClicked()
{
    state_.showArtist = !state_.showArtist;
    showArtistLine();
}
