#pragma once
// The program-wide record of player state. One instance lives as long as the
// process; whoever needs it is handed a reference.
#include "state/deck.h"

#include <QString>

#include <array>
#include <cstdint>

enum class PlayMode : int16_t { NoDisc = 0, Normal, Repeat, RepeatOne, Shuffle, Program, RepeatProgram };

// What the time display shows.
enum class TimeMode : int16_t { TrackElapsed = 0, DiscElapsed, TrackRemaining, DiscRemaining };

inline bool IsProgramMode(PlayMode mode)
{
    return mode == PlayMode::Program || mode == PlayMode::RepeatProgram;
}

// A notification-area icon as the player knows it; the window layer owns the
// real icon and keeps this in step.
struct TrayIconRecord {
    bool added = false;
    QString tip;
};

// The programmed play order is not copied here: it is the ProgramList of the
// current DiscRecord, which stays its only owner.
struct PlayerState {
    ::PlayMode PlayMode = ::PlayMode::NoDisc;
    int16_t CurrentTrack = 1;
    int16_t NextTrack = 1;
    int TrackCount = 0;
    bool Stopped = true;
    bool Paused = false;
    bool FreshStart = true;
    bool TrackAnnounced = false;
    int16_t StartTrackRequest = 0;
    int16_t ProgramPos = 1;
    int16_t RunLength = 0;
    std::array<int16_t, 71> ShufflePlayed{}; // index = track number; 0 unused
    ::TimeMode TimeMode = ::TimeMode::TrackElapsed;
    QString LastTimeText = QStringLiteral("00:00");
    int ShowTrackNumbers = 0;
    bool ScrollLongTitles = false;
    bool ShowArtist = true;
    int16_t ModeCycleIndex = 1;
    int32_t DarkColor = 0x808000;
    int32_t BrightColor = 0xFFFF00;
    QString ThemePath;
    int16_t SkipMillis = 3000;
    int16_t SelectedDrive = 1;
    int16_t PollInterval = deck::kPlaybackTickMs;
    int16_t DriveCount = 0;
    QString DriveLetter;
    int32_t DiscSerial = 0;
    bool DiscKnown = false;
    int DiscRecordNo = 0;
    bool DoorOpen = false;
    QString DeviceReply;
    int32_t DeviceError = 0;
    int16_t CdVolume = 0;
    int16_t MasterVolume = 0;
    int BassLevel = 0;
    int TrebleLevel = 0;
    TrayIconRecord MainTrayIcon;
    TrayIconRecord RemoteTrayIcon;
};
