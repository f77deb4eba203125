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

    int sendCommand(const QString& text);
    // What the last command answered (kept in PlayerState's DeviceReply).
    const QString& lastReply() const { return state_.deviceReply; }

    int openDevice(const QString& letter);
    int getTrackCount();
    int getCurrentTrack();
    int getPosition(int& minutes, int& seconds);
    int getTrackLength(int track, int& minutes, int& seconds);
    // The same two queries to the frame (1/75 s): where the drive is in the
    // current track, and how long a track is.
    int getPositionFrames(long& frames);
    int getTrackLengthFrames(int track, long& frames);
    int playDisc(bool wait);
    int playRange(int from, int to, bool wait);
    int setDoor(bool open);

    // "mm:ss" for the time display. programList holds the program entries,
    // entry 1 first, 0 ending the list; it matters only in the program modes.
    QString formatTime(int track, TimeMode mode, std::span<const uint8_t> programList);

    bool scanDrives(ScannedDriveTable& table);
    int32_t getVolumeSerial(const QString& root, QString& label);
    // The names the disc in the selected drive carries (CD-Text).
    DiscText getDiscText();

    // The structured start-of-track query, in milliseconds.
    int trackPositionMs(int track, long& milliseconds);
    // Whether the device's sound output has gone away (not a command string).
    bool soundLost() const { return device_.soundLost(); }

private:
    CommandDevice& device_;
    PlayerState& state_;
    DriveService& drives_;
};
