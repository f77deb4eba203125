#pragma once
// The CDDB disc identifier and the numbers the query sends with it, all in
// whole frames (75 a second) and integers.
#include <QString>

#include <span>
#include <vector>

struct DiscIdentity {
    QString id;                    // 8 lower-case hexadecimal digits
    std::vector<long> startFrames; // track 1 first
    long discSeconds = 0;          // lead-out seconds minus first start seconds
    long leadOutSeconds = 0;       // whole seconds from the disc's start to its lead-out
    long leadOutFrame = 0;         // the lead-out's frame, on the scale of startFrames

    int trackCount() const { return static_cast<int>(startFrames.size()); }
    bool isValid() const { return !startFrames.empty(); }
};

// startFrames: each track's start; lastTrackLength: the last track's length
// as the device reports it, one frame short of the lead-out. Empty starts
// give an invalid identity.
DiscIdentity discIdFromFrames(std::span<const long> startFrames, long lastTrackLength);

// "cddb query ID COUNT START… SECONDS" and CR LF. SECONDS is the lead-out's
// position in whole seconds, the disc length servers keep for each disc and
// compare a query with (the identifier's own length leaves out the time
// before track 1, two seconds on most discs).
QString queryLine(const DiscIdentity& identity);
