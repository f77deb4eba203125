#pragma once
// The little the disc database needs to know about a disc, and what it tells
// back about where that disc's record lies. Whoever keeps the player's state
// hands the first in and keeps the second.
#include <cstdint>

// The disc a record belongs to: the key its record is filed under and how
// many tracks it has.
struct LoadedDisc {
    int32_t serial = 0;
    int trackCount = 0;
    bool operator==(const LoadedDisc&) const = default;
};

// Where a disc's record lies in data.cd. Known once the record has been
// found there or saved for the first time; recordNo counts from 1.
struct RecordPlace {
    bool known = false;
    int recordNo = 0;
    bool operator==(const RecordPlace&) const = default;
};

// Which disc a lookup was started for. A lookup's results may be applied
// only while the drive still holds that disc.
struct DiscStamp {
    bool present = false;
    LoadedDisc disc;
    bool operator==(const DiscStamp&) const = default;
};
