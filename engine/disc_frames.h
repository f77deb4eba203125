#pragma once
// Where each track of the disc in the drive starts, in whole frames (75 a
// second), as a disc identifier is computed from it.
//
// Everything is counted in frames and integers: the device reports track
// starts in milliseconds rounded up from their frame, and
// floor(ms * 75 / 1000) gives that frame back exactly, where a floating
// "ms / 1000 * 75" lands one frame early now and then and changes the ID.
#include <optional>
#include <vector>

class DeviceCommands;

struct DiscFrames {
    std::vector<long> starts; // track 1 first
    long lastTrackLength = 0; // as the device reports it, one frame short of the lead-out
};

// The frame a device millisecond position was made from.
constexpr long frameOfMilliseconds(long milliseconds)
{
    return milliseconds * 75 / 1000;
}

// Reads the starts of tracks 1 .. trackCount and the last track's length
// and leaves the device in the "tmsf" time format. Nothing when there is no
// disc or the device refuses a query.
std::optional<DiscFrames> readDiscFrames(DeviceCommands& media, int trackCount);
