// Finding the disc: the detection tick opens the selected drive until a disc
// is there (or gives up after ten tries), the door watch notices the door
// opening and the disc coming back, and the drive indicators choose the drive.
#include "engine/device_strings.h"
#include "engine/player_engine.h"
#include "engine/player_texts.h"
#include "engine/tick_guard.h"
#include "state/deck.h"
#include "state/player_disc.h"

#include "state/setting_values.h"

#include <algorithm>

using namespace device_strings;
using namespace player_texts;
using namespace deck;

namespace {
constexpr int kDetectAttempts = 10;
// Characters 15-16 of "/play D:\Track05.cda" hold the track number.
constexpr int kTrackNumberAt = 14;
} // namespace

void PlayerEngine::DetectionTick()
{
    TickGuard guard(inDetectionTick_);
    if (!guard.entered())
        return;
    detectOnce();
}

void PlayerEngine::detectOnce()
{
    media_.SendCommand(kClose);
    detectAttempts_ += 1;

    ScannedDriveTable table{};
    const bool found = media_.ScanDrives(table);

    for (int i = 1; i <= std::min<int>(state_.DriveCount, kDriveIndicators); ++i)
        views_.window.SetColour(Painted::DriveIndicator, i, state_.BrightColor);
    if (state_.SelectedDrive >= 1 && state_.SelectedDrive <= kDriveIndicators)
        views_.window.SetColour(Painted::DriveIndicator, state_.SelectedDrive, state_.BrightColor);

    // A drive number beyond the drives found reads an empty row.
    ScannedDrive row;
    if (state_.SelectedDrive >= 1 && state_.SelectedDrive <= state_.DriveCount)
        row = table[state_.SelectedDrive];
    state_.DriveLetter = row.letter.isNull() ? QString() : QString(row.letter);
    state_.DiscSerial = row.serial;

    media_.OpenDevice(state_.DriveLetter);
    state_.TrackCount = media_.GetTrackCount();

    if (!found) {
        // Modal: detection ticks that come due while it is open find this
        // one still running and pass, so there is never more than one box.
        views_.window.ShowMessageBox(kNoDrive, MessageIcon::Exclamation);
    } else if (state_.TrackCount > 0 && state_.DiscSerial != 0) {
        if (!checkcd())
            return;
        if (row.label == kAudioCdLabel)
            RebuildTrackMenu();
        timers_.SetInterval(PlayerTimer::Detection, 0);
        detectAttempts_ = 0;
    } else if (detectAttempts_ < kDetectAttempts) {
        ShowMessage(kLoading);
    } else {
        ShowMessage(kNoDisc);
        timers_.SetInterval(PlayerTimer::Detection, 0);
        detectAttempts_ = 0;
        for (int k = 0; k < kGridSize; ++k)
            setTrackNumber(k, state_.DarkColor);
    }
}

bool PlayerEngine::checkcd()
{
    state_.DiscKnown = false;
    if (state_.TrackCount == -1) {
        timers_.StopAll();
        views_.window.ShowMessageBox(kTrackCountFailed, MessageIcon::Critical);
        views_.window.EndProgram();
        return false;
    }
    RepaintTrackGrid();
    // An unreadable data.cd has been reported by the database already; the
    // disc is then taken as a new one and still plays.
    KeepRecordPlace(state_, LoadDiscRecord(LoadedDiscOf(state_), record_, database_, media_.GetDiscText()).place);
    showDiscTitle();
    state_.PlayMode = PlayMode::Normal;
    views_.window.UpdateRemoteButtons();
    timers_.SetInterval(PlayerTimer::DoorWatch, kDoorWatchMs);
    showArtistLine();

    // Examined at every detection, so a "/play" start plays each disc put in.
    if (commandLine_ == kPlaySwitch) {
        Play();
    } else if (commandLine_.left(kPlaySwitch.size()) == kPlaySwitch
               && commandLine_.right(kTrackFileSuffix.size()).toUpper() == kTrackFileSuffix) {
        state_.StartTrackRequest =
            static_cast<int16_t>(RoundToWhole(LeadingNumber(commandLine_.mid(kTrackNumberAt, 2))));
        Play();
    }
    return true;
}

void PlayerEngine::showArtistLine()
{
    views_.window.SetArtistLine(state_.ShowArtist ? kArtistPrefix + record_.Artist.text()
                                                  : kTitlePrefix + record_.Title.text());
}

void PlayerEngine::DoorWatchTick()
{
    TickGuard guard(inDoorTick_);
    if (!guard.entered())
        return;
    const QString m = deviceMode();
    if (m == kModeOpen) {
        // The disc is gone: nothing of its playback may carry over.
        resetTransport();
        state_.PlayMode = PlayMode::NoDisc;
        doorWasOpen_ = true;
    }
    if (m == kModeStopped && doorWasOpen_) {
        ShowMessage(kLoading);
        timers_.SetInterval(PlayerTimer::Detection, state_.PollInterval);
        doorWasOpen_ = false;
    }
}

void PlayerEngine::ChooseDrive(int index)
{
    if (index > state_.DriveCount || index < 1)
        return;
    timers_.SetInterval(PlayerTimer::Detection, 0);
    timers_.SetInterval(PlayerTimer::DoorWatch, 0);
    resetTransport();
    views_.timeLcd.SetCaption(kTimeZero);
    views_.remoteLcd.SetCaption(kRemoteZero);
    media_.SendCommand(kStop);
    media_.SendCommand(kClose);
    state_.SelectedDrive = static_cast<int16_t>(index);
    detectAttempts_ = 0;
    timers_.SetInterval(PlayerTimer::Detection, state_.PollInterval);
    timers_.SetInterval(PlayerTimer::DoorWatch, kDoorWatchMs);
    for (int label = kRepeatLabel; label <= kProgramLabel; ++label)
        setLabel(label, false);
}
