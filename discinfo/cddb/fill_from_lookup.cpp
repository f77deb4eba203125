/*
 * Turns a lookup's results into the dialog's rows and into names in the disc record, one row for
 * each track from 1 to trackCount, whatever the number of titles.
 */
#include "discinfo/cddb/fill_from_lookup.h"

QString lookupTime(int minutes, int seconds)
{
    // Field width 2 with zero fill: (3, 7) gives "03:07" and (125, 0) gives "125:00".
    return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
}

std::vector<LookupRow> fillFromLookup(const CddbResults& results, int trackCount, DiscRecord& record,
                                      const std::function<QString(int track)>& trackTime)
{
    std::vector<LookupRow> rows;
    if (!results.hasRecord)
        return rows;
    // Whether track 1 has a title decides for every track. Otherwise the rows read "Track: N" and
    // the record's track names stay as they were.
    const bool named = !results.trackTitle(1).isEmpty();
    for (int track = 1; track <= trackCount; ++track) {
        LookupRow row;
        row.track = track;
        if (named) {
            row.name = results.trackTitle(track);
            // Rows may go past kTrackNameSlots, but the record keeps names only up to it.
            if (track <= kTrackNameSlots)
                record.trackNames[track] = row.name;
        } else {
            row.name = QStringLiteral("Track: ") + QString::number(track);
        }
        row.extendedInfo = results.trackExtra(track);
        row.time = trackTime ? trackTime(track) : QString();
        rows.push_back(row);
    }
    record.title = results.lookupTitle;
    record.artist = results.lookupArtist;
    return rows;
}
