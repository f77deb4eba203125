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

int leadingWhole(const QString& text)
{
    return static_cast<int>(RoundToWhole(LeadingNumber(text)));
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

int DeviceCommands::SendCommand(const QString& text)
{
    std::string reply;
    state_.DeviceError = device_.sendString(text.toStdString(), reply);
    if (state_.DeviceError != 0) {
        state_.DeviceReply.clear();
    } else {
        QString r = QString::fromStdString(reply.substr(0, reply.find('\0'))).left(kReplyBufferChars - 1);
        const auto firstNonBlank = std::find_if(r.cbegin(), r.cend(), [](QChar c) { return c != QLatin1Char(' '); });
        state_.DeviceReply = r.mid(firstNonBlank - r.cbegin());
    }
    return state_.DeviceError;
}

int DeviceCommands::OpenDevice(const QString& letter)
{
    if (const int error = SendCommand(openCommand(letter)))
        return error;
    return SendCommand(kTimeFormatTmsf);
}

int DeviceCommands::GetTrackCount()
{
    return SendCommand(kStatusTrackCount) == 0 ? leadingWhole(state_.DeviceReply) : -1;
}

int DeviceCommands::GetCurrentTrack()
{
    return SendCommand(kStatusCurrentTrack) == 0 ? leadingWhole(state_.DeviceReply) : -1;
}

int DeviceCommands::GetPosition(int& minutes, int& seconds)
{
    const int error = SendCommand(kStatusPosition);
    if (error == 0) {
        // tt:mm:ss:ff
        minutes = leadingWhole(state_.DeviceReply.mid(3, 2));
        seconds = leadingWhole(state_.DeviceReply.mid(6, 2));
    }
    return error;
}

int DeviceCommands::GetTrackLength(int track, int& minutes, int& seconds)
{
    const int error = SendCommand(kStatusLengthTrack + QString::number(track));
    if (error == 0) {
        // mm:ss:ff
        minutes = leadingWhole(state_.DeviceReply.mid(0, 2));
        seconds = leadingWhole(state_.DeviceReply.mid(3, 2));
    }
    return error;
}

namespace {
// "mm:ss:ff" from `at` on, in frames.
long framesOf(const QString& reply, qsizetype at)
{
    return (leadingWhole(reply.mid(at, 2)) * 60L + leadingWhole(reply.mid(at + 3, 2))) * cdframes::kPerSecond
           + leadingWhole(reply.mid(at + 6, 2));
}
} // namespace

int DeviceCommands::GetPositionFrames(long& frames)
{
    const int error = SendCommand(kStatusPosition);
    if (error == 0)
        frames = framesOf(state_.DeviceReply, 3); // tt:mm:ss:ff
    return error;
}

int DeviceCommands::GetTrackLengthFrames(int track, long& frames)
{
    const int error = SendCommand(kStatusLengthTrack + QString::number(track));
    if (error == 0)
        frames = framesOf(state_.DeviceReply, 0); // mm:ss:ff
    return error;
}

int DeviceCommands::PlayDisc(bool wait)
{
    return SendCommand(wait ? kPlay + kWait : kPlay);
}

int DeviceCommands::PlayRange(int from, int to, bool wait)
{
    QString command = kPlayFrom + QString::number(from);
    if (to != 0)
        command += kTo + QString::number(to);
    if (wait)
        command += kWait;
    SendCommand(command);
    return 0;
}

int DeviceCommands::SetDoor(bool open)
{
    state_.DoorOpen = open;
    return SendCommand(kDoor + (open ? kDoorOpen : kDoorClosed));
}

QString DeviceCommands::FormatTime(int track, TimeMode mode, std::span<const uint8_t> programList)
{
    // One pair for every query of this computation: a failed query leaves it
    // as the last successful one left it.
    int minutes = 0;
    int seconds = 0;
    auto position = [&] {
        GetPosition(minutes, seconds);
        return minutes * 60L + seconds;
    };
    auto length = [&](int t) {
        GetTrackLength(t, minutes, seconds);
        return minutes * 60L + seconds;
    };
    auto programEntry = [&](int i) {
        return i >= 1 && i <= static_cast<int>(programList.size()) ? programList[i - 1] : 0;
    };

    const bool program = IsProgramMode(state_.PlayMode);
    // Everything before the current track (or the current program entry).
    // ProgramPos points past the run now playing and RunLength counts the
    // run's tracks still to play, this one included, so the entry now
    // playing is ProgramPos - RunLength.
    auto playedBefore = [&] {
        long sum = 0;
        if (program) {
            for (int i = 1; i <= state_.ProgramPos - state_.RunLength - 1; ++i)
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
            for (int i = 1; i <= 100 && programEntry(i) != 0; ++i)
                sum += length(programEntry(i));
        } else {
            for (int t = 1; t <= state_.TrackCount; ++t)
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
        const long all = total();
        const long played = playedBefore();
        s = all - played - position();
        break;
    }
    }
    const int16_t clamped = clampSeconds(s);
    return twoDigits(clamped / 60) + QLatin1Char(':') + twoDigits(clamped % 60);
}

bool DeviceCommands::ScanDrives(ScannedDriveTable& table)
{
    // Drives come and go (USB), so every scan looks at the machine afresh.
    drives_.rescan();
    state_.DriveCount = 0;
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        const QString root = QString(QLatin1Char(letter)) + QStringLiteral(":\\");
        if (drives_.driveType(root) != DriveType::CdRom)
            continue;
        // Rows 1..23 are all the table holds; further drives cannot be chosen anyway.
        if (state_.DriveCount + 1 >= static_cast<int>(table.size()))
            break;
        ++state_.DriveCount;
        ScannedDrive& row = table[state_.DriveCount];
        row.letter = QLatin1Char(letter);
        row.label.clear();
        row.serial = GetVolumeSerial(root, row.label);
    }
    return state_.DriveCount > 0;
}

int32_t DeviceCommands::GetVolumeSerial(const QString& root, QString& label)
{
    uint32_t serial = 0;
    QString name;
    label.clear();
    if (!drives_.volumeInformation(root, serial, name))
        return 0;
    label = name.left(name.indexOf(QChar(0)) < 0 ? name.size() : name.indexOf(QChar(0)));
    return static_cast<int32_t>(serial);
}

DiscText DeviceCommands::GetDiscText()
{
    if (state_.DriveLetter.isEmpty())
        return {};
    return drives_.discText(state_.DriveLetter + QStringLiteral(":\\"));
}

int DeviceCommands::TrackPositionMs(int track, long& milliseconds)
{
    return device_.trackPositionMs(kAlias.toStdString(), track, milliseconds);
}
