#pragma once
// Composing the programmed play order of a disc in place: ProgramList of the
// record is the one copy of the program. Entries are appended after the last
// filled one until all 100 are taken, and removing an entry moves the later
// ones forward, so the filled entries always stand together at the front.
#include "discinfo/disc_record.h"

#include <QString>

#include <functional>
#include <span>
#include <vector>

class ProgramComposer {
public:
    // Seconds a track plays (minutes × 60 + seconds); 0 for a track the
    // disc does not have.
    using TrackSeconds = std::function<long(int track)>;

    ProgramComposer(DiscRecord& record, TrackSeconds trackSeconds);

    // Filled entries, counted from the front up to the first empty one.
    int count() const;
    bool full() const { return count() >= kProgramSlots; }
    // The track of entry 1..Count().
    int entry(int entry) const { return record_.programList[entry]; }

    // Appends the tracks in the order given until every one is in or the
    // program is full; returns how many were appended (the first ones).
    int append(std::span<const int> tracks);
    // Removes the entries at the given positions (from 0, as the selected
    // list shows them), each counted before any removal.
    void remove(std::vector<int> positions);
    void clear();

    // Playing time of the whole program and of tracks 1..trackCount.
    long programSeconds() const;
    long discSeconds(int trackCount) const;

private:
    void removeAt(int position);

    DiscRecord& record_;
    TrackSeconds trackSeconds_;
};

// Whole minutes, ":" and the remaining seconds, neither padded: 305 → "5:5".
QString totalTimeText(long seconds);
