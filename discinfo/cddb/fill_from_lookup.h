#pragma once
// Applying a lookup's results to the disc: the rows of the dialog's track
// list and the names written into the disc record.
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

// "mm:ss", each part at least two digits.
QString lookupTime(int minutes, int seconds);

// The rows for tracks 1 .. trackCount. When the results hold a record, the
// disc's title and artist are set from it and, when it names track 1, every
// track's name too (tracks past the record's titles get empty names);
// without a record nothing is written and no rows come back.
// trackTime gives a track's "mm:ss".
std::vector<LookupRow> fillFromLookup(const CddbResults& results, int trackCount, DiscRecord& record,
                                      const std::function<QString(int track)>& trackTime);
