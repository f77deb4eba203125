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

void PlayerEngine::DisplayTick()
{
    TickGuard guard(inDisplayTick_);
    if (!guard.entered())
        return;
    tellSoundOutput();
    const QString mode = deviceMode();
    const int t = media_.GetCurrentTrack();
    const QString text = mode == kModeStopped && state_.Stopped
                             ? kTimeStopped
                             : media_.FormatTime(t, state_.TimeMode, record_.ProgramList.span());
    // The same time on another track (00:00 right after a skip) still
    // names the new track in the caption.
    if (text == state_.LastTimeText && t == captionTrack_)
        return;
    views_.timeLcd.SetCaption(text);
    if (t <= 0) {
        views_.window.SetCaption(kCaption);
    } else {
        const QString name = board_text::TrimSpaces(trackName(t));
        if (views_.window.IsMinimised())
            views_.window.SetCaption(name + QLatin1Char(' ') + text);
        else
            views_.window.SetCaption(kCaption + QStringLiteral(" [") + name + QLatin1Char(' ') + text
                                     + QLatin1Char(']'));
    }
    state_.LastTimeText = text;
    captionTrack_ = t;
}

void PlayerEngine::tellSoundOutput()
{
    const bool lost = media_.SoundLost();
    if (lost == soundLost_)
        return;
    soundLost_ = lost;
    ShowMessage(lost ? kSoundLost : kSoundBack);
}

void PlayerEngine::applyDisplayCommand(int index)
{
    if (index == kTitleLabel || index == kTrackLabel) {
        const bool numbers = index == kTrackLabel;
        if (numbers)
            views_.board.SetEffect(BoardEffect::Static);
        state_.ShowTrackNumbers = numbers ? 1 : 0;
        setLabel(kTitleLabel, !numbers);
        setLabel(kTrackLabel, numbers);
        const QString mode = deviceMode();
        if (state_.PlayMode == PlayMode::NoDisc)
            return;
        if (mode != kModePlaying && state_.Stopped)
            showDiscTitle();
        else if (numbers)
            ShowMessage(kTrackPrefix + QString::number(state_.CurrentTrack));
        else
            showTrackName(state_.CurrentTrack);
        return;
    }
    for (int mode = 0; mode < kTimeModeCount; ++mode) {
        if (kTimeModeLabel[mode] == index)
            state_.TimeMode = static_cast<TimeMode>(mode);
    }
    for (int label = kElapsedLabel; label <= kToEndLabel; ++label)
        setLabel(label, label == index);
}

void PlayerEngine::AnnounceTrack(int track)
{
    if (state_.ShowTrackNumbers == 0) {
        showTrackName(track);
    } else {
        ShowMessage(kTrackPrefix + QString::number(track));
        boardTrack_ = track;
    }
}

void PlayerEngine::ShowRemoteTrack(int track)
{
    const QString digits = QString::number(track);
    views_.remoteLcd.SetCaption(track < 10 ? QLatin1Char('0') + digits : digits);
}

void PlayerEngine::RebuildTrackMenu()
{
    QStringList items;
    for (int t = 1; t <= state_.TrackCount; ++t)
        items << board_text::TwoDigits(t) + kTrackMenuSeparator + trackName(t);
    // Without tracks the menu keeps one item; a longer menu is cut to one
    // blank item first.
    if (items.isEmpty()) {
        if (views_.window.TrackMenuItemCount() <= 1)
            return;
        items << QString();
    }
    views_.window.SetTrackMenuItems(items);
}

void PlayerEngine::TrackNumberClicked(int index)
{
    const int track = index + 1;
    if (track > state_.TrackCount || track < 1)
        return;
    GoToTrack(track);
    ShowRemoteTrack(track);
    RepaintTrackGrid();
}

void PlayerEngine::TrackMenuItemClicked(int index)
{
    const int track = index + 1;
    if (track > state_.TrackCount || track < 1)
        return;
    GoToTrack(track);
    RepaintTrackGrid();
}

void PlayerEngine::MessageBoardRightClick()
{
    state_.ScrollLongTitles = !state_.ScrollLongTitles;
    const QString mode = deviceMode();
    if (state_.PlayMode == PlayMode::NoDisc)
        return;
    if (!state_.Stopped)
        AnnounceTrack(state_.CurrentTrack);
    else if (mode != kModePlaying)
        showDiscTitle();
}

void PlayerEngine::MessageBoardDoubleClick()
{
    const int32_t colour = views_.window.ChooseColour();
    if (colour == 0)
        return;
    views_.board.SetForeColor(colour);
    settings_.Save(kBoardColourKey, BlankedNumberText(colour));
}

void PlayerEngine::TimeDisplayDoubleClick()
{
    const int32_t colour = views_.window.ChooseColour();
    if (colour == 0)
        return;
    views_.timeLcd.SetForeColor(colour);
    views_.remoteLcd.SetForeColor(colour);
    views_.timeLcd.SetCaption(kTimeZero);
    views_.remoteLcd.SetCaption(kRemoteZero);
    settings_.Save(kTimeColourKey, BlankedNumberText(colour));
}

void PlayerEngine::ArtistLineClicked()
{
    state_.ShowArtist = !state_.ShowArtist;
    showArtistLine();
}
