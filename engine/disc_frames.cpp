/*
 * Reads each track's start through the millisecond time format and the last track's length in the
 * device's "mm:ss:ff" form, then restores "tmsf" before checking for failures.
 */
#include "engine/disc_frames.h"

#include "engine/device_commands.h"
#include "engine/device_strings.h"

namespace {

// "mm:ss:ff" as frames; the fields are read by position as the device writes
// them, and anything unreadable counts as 0.
long lengthFrames(const QString& text)
{
    const auto field = [&](int from, int count) { return text.mid(from, count).trimmed().toLong(); };
    // A minute is 4500 frames and a second 75, and the frame field is read from the end; for
    // example, "02:03:10" gives 9000 + 225 + 10 = 9235.
    return field(0, 2) * 4500 + field(3, 2) * 75 + field(text.size() - 2, 2);
}

} // namespace

std::optional<DiscFrames> readDiscFrames(DeviceCommands& media, int trackCount)
{
    using namespace device_strings;
    if (trackCount <= 0)
        return std::nullopt;
    DiscFrames frames;
    frames.starts.reserve(trackCount);
    bool ok = media.sendCommand(kTimeFormatMs) == 0;
    for (int track = 1; ok && track <= trackCount; ++track) {
        long milliseconds = 0;
        ok = media.trackPositionMs(track, milliseconds) == 0 && milliseconds >= 0;
        frames.starts.push_back(frameOfMilliseconds(milliseconds));
    }
    media.sendCommand(kTimeFormatTmsf);
    if (!ok || media.sendCommand(kStatusLengthTrack + QString::number(trackCount)) != 0)
        return std::nullopt;
    frames.lastTrackLength = lengthFrames(media.lastReply());
    return frames;
}
