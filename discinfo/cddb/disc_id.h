#pragma once
// The CDDB disc identifier and the numbers the query sends with it.
//
// Everything is counted in whole frames (75 a second) and integers: the
// device reports track starts in milliseconds rounded up from their frame,
// and floor(ms * 75 / 1000) gives that frame back exactly, where a floating
// "ms / 1000 * 75" lands one frame early now and then and changes the ID.
#include <QString>

#include <span>
#include <vector>

class MMedia;

struct DiscIdentity {
    QString id;                    // 8 lower-case hexadecimal digits
    std::vector<long> startFrames; // track 1 first
    long discSeconds = 0;          // lead-out seconds minus first start seconds
    long leadOutSeconds = 0;       // whole seconds from the disc's start to its lead-out

    int trackCount() const { return static_cast<int>(startFrames.size()); }
    bool isValid() const { return !startFrames.empty(); }
};

// The frame a device millisecond position was made from.
constexpr long FrameOfMilliseconds(long milliseconds)
{
    return milliseconds * 75 / 1000;
}

// startFrames: each track's start; lastTrackLength: the last track's length
// as the device reports it, one frame short of the lead-out. Empty starts
// give an invalid identity.
DiscIdentity DiscIdFromFrames(std::span<const long> startFrames, long lastTrackLength);

// Reads the starts of tracks 1 .. trackCount and the last track's length
// from the device and leaves it in the "tmsf" time format. An invalid
// identity when there is no disc or the device refuses a query.
DiscIdentity ComputeDiscId(MMedia& media, int trackCount);

// "cddb query ID COUNT START… SECONDS" and CR LF. SECONDS is the lead-out's
// position in whole seconds, the disc length servers keep for each disc and
// compare a query with (the identifier's own length leaves out the time
// before track 1, two seconds on most discs).
QString QueryLine(const DiscIdentity& identity);
