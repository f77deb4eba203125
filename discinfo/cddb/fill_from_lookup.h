#pragma once
// Applying a lookup's results to the disc: the rows of the dialog's track
// list and the names written into the disc record.
#include "app/player_state.h"
#include "discinfo/cddb/cddb_results.h"
#include "discinfo/disc_record.h"

#include <QString>

#include <functional>
#include <vector>

struct LookupRow {
    int track = 0;
    QString name;
    QString extendedInfo;
    QString time; // "mm:ss"
};

// Which disc a lookup was started for. A lookup's results may be applied
// only while the drive still holds that disc.
struct DiscStamp {
    bool present = false;
    int32_t serial = 0;
    int trackCount = 0;

    static DiscStamp Of(const PlayerState& state)
    {
        return {state.PlayMode != PlayMode::NoDisc, state.DiscSerial, state.TrackCount};
    }
    bool operator==(const DiscStamp&) const = default;
};

// "mm:ss", each part at least two digits.
QString LookupTime(int minutes, int seconds);

// The rows for tracks 1 .. trackCount. When the results hold a record, the
// disc's title and artist are set from it and, when it names track 1, every
// track's name too (tracks past the record's titles get empty names);
// without a record nothing is written and no rows come back.
// trackTime gives a track's "mm:ss".
std::vector<LookupRow> FillFromLookup(const CddbResults& results, int trackCount, DiscRecord& record,
                                      const std::function<QString(int track)>& trackTime);
