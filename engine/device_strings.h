/*
 * The command strings the player sends; each names the device by the alias cd_1 that openCommand
 * gives it. Strings ending in a blank take a number appended directly, and the pieces starting
 * with a blank are appended to other commands by DeviceCommands to build longer ones.
 */
#pragma once
// The command strings the player sends to the CD audio device.
#include <QString>

namespace device_strings {

inline const QString kAlias = QStringLiteral("cd_1");

inline const QString kStatusMode = QStringLiteral("status cd_1 mode");
inline const QString kStatusPosition = QStringLiteral("status cd_1 position");
inline const QString kStatusCurrentTrack = QStringLiteral("status cd_1 current track");
inline const QString kStatusTrackCount = QStringLiteral("status cd_1 number of tracks");
// The trailing blank lets a track number be appended directly: "status cd_1 length track 5".
inline const QString kStatusLengthTrack = QStringLiteral("status cd_1 length track ");
// The track:minute:second:frame format that getPosition's fixed-position parsing of "tt:mm:ss:ff"
// expects.
inline const QString kTimeFormatTmsf = QStringLiteral("set cd_1 time format tmsf");
inline const QString kTimeFormatMs = QStringLiteral("set cd_1 time format ms");
inline const QString kClose = QStringLiteral("close cd_1");
inline const QString kCloseWait = QStringLiteral("close cd_1 wait");
inline const QString kStop = QStringLiteral("stop cd_1");
inline const QString kStopWait = QStringLiteral("stop cd_1 wait");
inline const QString kPause = QStringLiteral("pause cd_1");
inline const QString kResume = QStringLiteral("Play cd_1");
inline const QString kPlay = QStringLiteral("play cd_1");
inline const QString kPlayFrom = QStringLiteral("play cd_1 from ");
inline const QString kPlayTo = QStringLiteral("play cd_1 to ");
// Leading blanks, because these pieces are appended after a number or another command.
inline const QString kTo = QStringLiteral(" to ");
inline const QString kWait = QStringLiteral(" wait");
inline const QString kSeekTo = QStringLiteral("seek cd_1 to ");
inline const QString kSeekStart = QStringLiteral("start");
inline const QString kDoor = QStringLiteral("set  cd_1 door  ");
inline const QString kDoorOpen = QStringLiteral("open");
inline const QString kDoorClosed = QStringLiteral("closed");

// Example: letter "D" gives "open D: type cdaudio alias cd_1".
inline QString openCommand(const QString& letter)
{
    return QStringLiteral("open ") + letter + QStringLiteral(":") + QStringLiteral(" type cdaudio alias cd_1");
}

// Device modes the player tells apart.
inline const QString kModePlaying = QStringLiteral("playing");
inline const QString kModeStopped = QStringLiteral("stopped");
inline const QString kModeOpen = QStringLiteral("open");

} // namespace device_strings
