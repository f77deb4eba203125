/*
 * Turns the player's requests into command strings for the CD audio device and parses the device's
 * text replies. Each command passes through sendCommand, which stores the error code and the
 * cleaned reply in PlayerState; the queries then read fixed character positions of that reply.
 * formatTime builds the time display out of position and length queries, and scanDrives fills the
 * drive table through DriveService. The position parsing expects the tmsf time format that
 * openDevice sets.
 */
#include "engine/device_commands.h"

#include "engine/device_strings.h"
#include "platform/cdaudio/disc_toc.h"
#include "state/setting_values.h"

#include <algorithm>
#include <limits>

using namespace device_strings;

namespace {

// The device answers into a 255-character buffer.
constexpr qsizetype kReplyBufferChars = 255;

// Reads the number at the start of text through leadingNumber and rounds it to a whole number.
int leadingWhole(const QString& text)
{
    return static_cast<int>(roundToWhole(leadingNumber(text)));
}

// The time display's sums are 16-bit; a sum beyond that range, or below zero
// (a length query that failed mid-computation), is held at the edge instead
// of wrapping into nonsense.
int16_t clampSeconds(long seconds)
{
    return static_cast<int16_t>(std::clamp<long>(seconds, 0, std::numeric_limits<int16_t>::max()));
}

QString twoDigits(int value)
{
    const QString text = QString::number(value);
    return text.size() == 1 ? QLatin1Char('0') + text : text;
}

} // namespace

DeviceCommands::DeviceCommands(CommandDevice& device, PlayerState& state, DriveService& drives)
    : device_(device), state_(state), drives_(drives)
{}

// On failure the reply is cleared, so no caller reads a stale answer. On success the reply is cut
// at its first NUL and to 254 characters, and its leading blanks are dropped: " 12" becomes "12".
int DeviceCommands::sendCommand(const QString& text)
{
    std::string reply;
    state_.deviceError = device_.sendString(text.toStdString(), reply);
    if (state_.deviceError != 0) {
        state_.deviceReply.clear();
    } else {
        QString r = QString::fromStdString(reply.substr(0, reply.find('\0'))).left(kReplyBufferChars - 1);
        const auto firstNonBlank = std::find_if(r.cbegin(), r.cend(), [](QChar c) { return c != QLatin1Char(' '); });
        state_.deviceReply = r.mid(firstNonBlank - r.cbegin());
    }
    return state_.deviceError;
}

int DeviceCommands::openDevice(const QString& letter)
{
    // If opening fails, its error is returned and the time format is never sent.
    if (const int error = sendCommand(openCommand(letter)))
        return error;
    return sendCommand(kTimeFormatTmsf);
}

int DeviceCommands::getTrackCount()
{
    // -1 marks a failed query, since a real count is never negative.
    return sendCommand(kStatusTrackCount) == 0 ? leadingWhole(state_.deviceReply) : -1;
}

int DeviceCommands::getCurrentTrack()
{
    return sendCommand(kStatusCurrentTrack) == 0 ? leadingWhole(state_.deviceReply) : -1;
}

int DeviceCommands::getPosition(int& minutes, int& seconds)
{
    const int error = sendCommand(kStatusPosition);
    // On failure minutes and seconds keep whatever they held before; formatTime relies on that.
    if (error == 0) {
        // tt:mm:ss:ff
        minutes = leadingWhole(state_.deviceReply.mid(3, 2));
        seconds = leadingWhole(state_.deviceReply.mid(6, 2));
    }
    return error;
}

int DeviceCommands::getTrackLength(int track, int& minutes, int& seconds)
{
    const int error = sendCommand(kStatusLengthTrack + QString::number(track));
    if (error == 0) {
        // mm:ss:ff
        minutes = leadingWhole(state_.deviceReply.mid(0, 2));
        seconds = leadingWhole(state_.deviceReply.mid(3, 2));
    }
    return error;
}

namespace {
// "mm:ss:ff" from `at` on, in frames.
long framesOf(const QString& reply, qsizetype at)
{
    // Example: "03:25:40" gives (3 x 60 + 25) x 75 + 40 = 15415 frames.
    return (leadingWhole(reply.mid(at, 2)) * 60L + leadingWhole(reply.mid(at + 3, 2))) * cdframes::kPerSecond
           + leadingWhole(reply.mid(at + 6, 2));
}
} // namespace

int DeviceCommands::getPositionFrames(long& frames)
{
    // Offset 3 skips the "tt:" track field of the position reply.
    const int error = sendCommand(kStatusPosition);
    if (error == 0)
        frames = framesOf(state_.deviceReply, 3); // tt:mm:ss:ff
    return error;
}

int DeviceCommands::getTrackLengthFrames(int track, long& frames)
{
    const int error = sendCommand(kStatusLengthTrack + QString::number(track));
    if (error == 0)
        frames = framesOf(state_.deviceReply, 0); // mm:ss:ff
    return error;
}

int DeviceCommands::playDisc(bool wait)
{
    return sendCommand(wait ? kPlay + kWait : kPlay);
}

int DeviceCommands::playRange(int from, int to, bool wait)
{
    // A to of 0 sends no end point.
    QString command = kPlayFrom + QString::number(from);
    if (to != 0)
        command += kTo + QString::number(to);
    if (wait)
        command += kWait;
    sendCommand(command);
    return 0;
}

int DeviceCommands::setDoor(bool open)
{
    // The door state is recorded before the command is sent, whatever the device answers.
    state_.doorOpen = open;
    return sendCommand(kDoor + (open ? kDoorOpen : kDoorClosed));
}

QString DeviceCommands::formatTime(int track, TimeMode mode, std::span<const uint8_t> programList)
{
    // One pair for every query of this computation: a failed query leaves it
    // as the last successful one left it.
    int minutes = 0;
    int seconds = 0;
    // Both lambdas write the shared pair and then read it, so a failed query returns the sum left
    // by the last query that succeeded.
    auto position = [&] {
        getPosition(minutes, seconds);
        return minutes * 60L + seconds;
    };
    auto length = [&](int t) {
        getTrackLength(t, minutes, seconds);
        return minutes * 60L + seconds;
    };
    auto programEntry = [&](int i) {
        // Entries outside 1..size count as 0, the same value that ends the list.
        return i >= 1 && i <= static_cast<int>(programList.size()) ? programList[i - 1] : 0;
    };

    const bool program = isProgramMode(state_.playMode);
    // Everything before the current track (or the current program entry).
    // ProgramPos points past the run now playing and RunLength counts the
    // run's tracks still to play, this one included, so the entry now
    // playing is ProgramPos - RunLength.
    auto playedBefore = [&] {
        long sum = 0;
        if (program) {
            // With ProgramPos 6 and RunLength 2, the entry now playing is 4, so entries 1 to 3 are
            // summed.
            for (int i = 1; i <= state_.programPos - state_.runLength - 1; ++i)
                sum += length(programEntry(i));
        } else {
            for (int t = 1; t <= track - 1; ++t)
                sum += length(t);
        }
        return sum;
    };
    auto total = [&] {
        long sum = 0;
        if (program) {
            // Stops at the first 0 entry or after 100 entries.
            for (int i = 1; i <= 100 && programEntry(i) != 0; ++i)
                sum += length(programEntry(i));
        } else {
            for (int t = 1; t <= state_.trackCount; ++t)
                sum += length(t);
        }
        return sum;
    };

    long s = 0;
    switch (mode) {
    case TimeMode::TrackElapsed:
        s = position();
        break;
    case TimeMode::DiscElapsed: {
        const long before = playedBefore();
        s = before + position();
        break;
    }
    case TimeMode::TrackRemaining: {
        const long l = length(track);
        s = l - position();
        break;
    }
    case TimeMode::DiscRemaining: {
        // Remaining time on the disc is everything programmed or on the disc, less the tracks
        // before this one, less the position in this one.
        const long all = total();
        const long played = playedBefore();
        s = all - played - position();
        break;
    }
    }
    // Example: s = 125 gives 2 and 5, shown as "02:05". Minutes above 99 print with three digits.
    const int16_t clamped = clampSeconds(s);
    return twoDigits(clamped / 60) + QLatin1Char(':') + twoDigits(clamped % 60);
}

bool DeviceCommands::scanDrives(ScannedDriveTable& table)
{
    // Drives come and go (USB), so every scan looks at the machine afresh.
    drives_.rescan();
    state_.driveCount = 0;
    // Drive letters C to Z are tried in order, so the table lists drives alphabetically.
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        const QString root = QString(QLatin1Char(letter)) + QStringLiteral(":\\");
        if (drives_.driveType(root) != DriveType::CdRom)
            continue;
        // Rows 1..23 are all the table holds; further drives cannot be chosen anyway.
        if (state_.driveCount + 1 >= static_cast<int>(table.size()))
            break;
        ++state_.driveCount;
        // Rows are filled from 1 on; row 0 stays untouched.
        ScannedDrive& row = table[state_.driveCount];
        row.letter = QLatin1Char(letter);
        row.label.clear();
        // The same call fills the row's label.
        row.serial = getVolumeSerial(root, row.label);
    }
    return state_.driveCount > 0;
}

int32_t DeviceCommands::getVolumeSerial(const QString& root, QString& label)
{
    uint32_t serial = 0;
    QString name;
    label.clear();
    if (!drives_.volumeInformation(root, serial, name))
        return 0;
    // The label is cut at its first NUL, if it has one.
    label = name.left(name.indexOf(QChar(0)) < 0 ? name.size() : name.indexOf(QChar(0)));
    // The unsigned serial is stored bit for bit as a signed 32-bit value.
    return static_cast<int32_t>(serial);
}

DiscText DeviceCommands::getDiscText()
{
    // With no drive selected there is nothing to ask, so the result is an empty DiscText.
    if (state_.driveLetter.isEmpty())
        return {};
    return drives_.discText(state_.driveLetter + QStringLiteral(":\\"));
}

int DeviceCommands::trackPositionMs(int track, long& milliseconds)
{
    // Goes straight to the device with the alias instead of through sendCommand, so the stored
    // reply and error stay as they were.
    return device_.trackPositionMs(kAlias.toStdString(), track, milliseconds);
}
