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

inline bool isProgramMode(PlayMode mode)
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
    ::PlayMode playMode = ::PlayMode::NoDisc;
    int16_t currentTrack = 1;
    int16_t nextTrack = 1;
    int trackCount = 0;
    bool stopped = true;
    bool paused = false;
    bool freshStart = true;
    bool trackAnnounced = false;
    int16_t startTrackRequest = 0;
    int16_t programPos = 1;
    int16_t runLength = 0;
    std::array<int16_t, 71> shufflePlayed{}; // index = track number; 0 unused
    ::TimeMode timeMode = ::TimeMode::TrackElapsed;
    QString lastTimeText = QStringLiteral("00:00");
    int showTrackNumbers = 0;
    bool scrollLongTitles = false;
    bool showArtist = true;
    int16_t modeCycleIndex = 1;
    int32_t darkColor = 0x808000;
    int32_t brightColor = 0xFFFF00;
    QString themePath;
    int16_t skipMillis = 3000;
    int16_t selectedDrive = 1;
    int16_t pollInterval = deck::kPlaybackTickMs;
    int16_t driveCount = 0;
    QString driveLetter;
    int32_t discSerial = 0;
    bool discKnown = false;
    int discRecordNo = 0;
    bool doorOpen = false;
    QString deviceReply;
    int32_t deviceError = 0;
    int16_t cdVolume = 0;
    int16_t masterVolume = 0;
    int bassLevel = 0;
    int trebleLevel = 0;
    TrayIconRecord mainTrayIcon;
    TrayIconRecord remoteTrayIcon;
};
