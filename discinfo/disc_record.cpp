/*
 * Builds a DiscRecord's default contents (title "UNTITLED", no artist, TRACKn in all 70 slots, the
 * disc's tracks in order) and the name of a track past those slots.
 */
#include "discinfo/disc_record.h"

QString defaultTrackName(int track)
{
    return QStringLiteral("TRACK") + QString::number(track);
}

void setDefaultNames(DiscRecord& record)
{
    record.title = QStringLiteral("UNTITLED");
    record.artist = QString();
    for (int k = 1; k <= kTrackNameSlots; ++k)
        record.trackNames[k] = defaultTrackName(k);
}

void setDefaultProgram(DiscRecord& record, int trackCount)
{
    // With trackCount 12, entries 1 to 12 hold 1 to 12 and entries 13 to 100 hold 0.
    for (int i = 1; i <= kProgramSlots; ++i)
        record.programList[i] = i <= trackCount ? uint8_t(i) : uint8_t(0);
}

QString trackNameOf(const DiscRecord& record, int track)
{
    if (track >= 1 && track <= kTrackNameSlots)
        return record.trackNames[track];
    return fitToWidth(defaultTrackName(track), kTrackNameWidth);
}
