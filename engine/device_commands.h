#pragma once
// The device command layer: every command the player sends to the CD audio
// device goes through SendCommand, which keeps the last reply and error in
// PlayerState. The typed operations below are the only other way in.
#include "platform/cdaudio/command_device.h"
#include "platform/cdaudio/drive_service.h"
#include "state/player_state.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>

// One row of the drive table; row 0 is never used.
struct ScannedDrive {
    QChar letter;
    int32_t serial = 0;
    QString label;
};
using ScannedDriveTable = std::array<ScannedDrive, 24>;

class DeviceCommands {
public:
    DeviceCommands(CommandDevice& device, PlayerState& state, DriveService& drives);

    int SendCommand(const QString& text);
    // What the last command answered (kept in PlayerState's DeviceReply).
    const QString& LastReply() const { return state_.DeviceReply; }

    int OpenDevice(const QString& letter);
    int GetTrackCount();
    int GetCurrentTrack();
    int GetPosition(int& minutes, int& seconds);
    int GetTrackLength(int track, int& minutes, int& seconds);
    // The same two queries to the frame (1/75 s): where the drive is in the
    // current track, and how long a track is.
    int GetPositionFrames(long& frames);
    int GetTrackLengthFrames(int track, long& frames);
    int PlayDisc(bool wait);
    int PlayRange(int from, int to, bool wait);
    int SetDoor(bool open);

    // "mm:ss" for the time display. programList holds the program entries,
    // entry 1 first, 0 ending the list; it matters only in the program modes.
    QString FormatTime(int track, TimeMode mode, std::span<const uint8_t> programList);

    bool ScanDrives(ScannedDriveTable& table);
    int32_t GetVolumeSerial(const QString& root, QString& label);
    // The names the disc in the selected drive carries (CD-Text).
    DiscText GetDiscText();

    // The structured start-of-track query, in milliseconds.
    int TrackPositionMs(int track, long& milliseconds);
    // Whether the device's sound output has gone away (not a command string).
    bool SoundLost() const { return device_.soundLost(); }

private:
    CommandDevice& device_;
    PlayerState& state_;
    DriveService& drives_;
};
