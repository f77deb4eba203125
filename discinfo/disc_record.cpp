#include "discinfo/disc_record.h"

QString DefaultTrackName(int track)
{
    return QStringLiteral("TRACK") + QString::number(track);
}

void SetDefaultNames(DiscRecord& record)
{
    record.Title = QStringLiteral("UNTITLED");
    record.Artist = QString();
    for (int k = 1; k <= kTrackNameSlots; ++k)
        record.TrackNames[k] = DefaultTrackName(k);
}

void SetDefaultProgram(DiscRecord& record, int trackCount)
{
    for (int i = 1; i <= kProgramSlots; ++i)
        record.ProgramList[i] = i <= trackCount ? uint8_t(i) : uint8_t(0);
}

QString TrackNameOf(const DiscRecord& record, int track)
{
    if (track >= 1 && track <= kTrackNameSlots)
        return record.TrackNames[track];
    return FitToWidth(DefaultTrackName(track), kTrackNameWidth);
}
