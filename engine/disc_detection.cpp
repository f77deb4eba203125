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

void PlayerEngine::detectionTick()
{
    TickGuard guard(inDetectionTick_);
    if (!guard.entered())
        return;
    detectOnce();
}

void PlayerEngine::detectOnce()
{
    media_.sendCommand(kClose);
    detectAttempts_ += 1;

    ScannedDriveTable table{};
    const bool found = media_.scanDrives(table);

    for (int i = 1; i <= std::min<int>(state_.driveCount, kDriveIndicators); ++i)
        views_.window.setColour(Painted::DriveIndicator, i, state_.brightColor);
    if (state_.selectedDrive >= 1 && state_.selectedDrive <= kDriveIndicators)
        views_.window.setColour(Painted::DriveIndicator, state_.selectedDrive, state_.brightColor);

    // A drive number beyond the drives found reads an empty row.
    ScannedDrive row;
    if (state_.selectedDrive >= 1 && state_.selectedDrive <= state_.driveCount)
        row = table[state_.selectedDrive];
    state_.driveLetter = row.letter.isNull() ? QString() : QString(row.letter);
    state_.discSerial = row.serial;

    media_.openDevice(state_.driveLetter);
    state_.trackCount = media_.getTrackCount();

    if (!found) {
        // Modal: detection ticks that come due while it is open find this
        // one still running and pass, so there is never more than one box.
        views_.window.showMessageBox(kNoDrive, MessageIcon::Exclamation);
    } else if (state_.trackCount > 0 && state_.discSerial != 0) {
        if (!checkForDisc())
            return;
        if (row.label == kAudioCdLabel)
            rebuildTrackMenu();
        timers_.setInterval(PlayerTimer::Detection, 0);
        detectAttempts_ = 0;
    } else if (detectAttempts_ < kDetectAttempts) {
        showMessage(kLoading);
    } else {
        showMessage(kNoDisc);
        timers_.setInterval(PlayerTimer::Detection, 0);
        detectAttempts_ = 0;
        for (int k = 0; k < kGridSize; ++k)
            setTrackNumber(k, state_.darkColor);
    }
}

bool PlayerEngine::checkForDisc()
{
    state_.discKnown = false;
    if (state_.trackCount == -1) {
        timers_.stopAll();
        views_.window.showMessageBox(kTrackCountFailed, MessageIcon::Critical);
        views_.window.endProgram();
        return false;
    }
    repaintTrackGrid();
    // An unreadable data.cd has been reported by the database already; the
    // disc is then taken as a new one and still plays.
    keepRecordPlace(state_, loadDiscRecord(loadedDiscOf(state_), record_, database_, media_.getDiscText()).place);
    showDiscTitle();
    state_.playMode = PlayMode::Normal;
    views_.window.updateRemoteButtons();
    timers_.setInterval(PlayerTimer::DoorWatch, kDoorWatchMs);
    showArtistLine();

    // Examined at every detection, so a "/play" start plays each disc put in.
    if (commandLine_ == kPlaySwitch) {
        play();
    } else if (commandLine_.left(kPlaySwitch.size()) == kPlaySwitch
               && commandLine_.right(kTrackFileSuffix.size()).toUpper() == kTrackFileSuffix) {
        state_.startTrackRequest =
            static_cast<int16_t>(roundToWhole(leadingNumber(commandLine_.mid(kTrackNumberAt, 2))));
        play();
    }
    return true;
}

void PlayerEngine::showArtistLine()
{
    views_.window.setArtistLine(state_.showArtist ? kArtistPrefix + record_.artist.text()
                                                  : kTitlePrefix + record_.title.text());
}

void PlayerEngine::doorWatchTick()
{
    TickGuard guard(inDoorTick_);
    if (!guard.entered())
        return;
    const QString m = deviceMode();
    if (m == kModeOpen) {
        // The disc is gone: nothing of its playback may carry over.
        resetTransport();
        state_.playMode = PlayMode::NoDisc;
        doorWasOpen_ = true;
    }
    if (m == kModeStopped && doorWasOpen_) {
        showMessage(kLoading);
        timers_.setInterval(PlayerTimer::Detection, state_.pollInterval);
        doorWasOpen_ = false;
    }
}

void PlayerEngine::chooseDrive(int index)
{
    if (index > state_.driveCount || index < 1)
        return;
    timers_.setInterval(PlayerTimer::Detection, 0);
    timers_.setInterval(PlayerTimer::DoorWatch, 0);
    resetTransport();
    views_.timeLcd.setCaption(kTimeZero);
    views_.remoteLcd.setCaption(kRemoteZero);
    media_.sendCommand(kStop);
    media_.sendCommand(kClose);
    state_.selectedDrive = static_cast<int16_t>(index);
    detectAttempts_ = 0;
    timers_.setInterval(PlayerTimer::Detection, state_.pollInterval);
    timers_.setInterval(PlayerTimer::DoorWatch, kDoorWatchMs);
    for (int label = kRepeatLabel; label <= kProgramLabel; ++label)
        setLabel(label, false);
}
