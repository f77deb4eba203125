#pragma once
// The records and settings the save-and-kill test writes, made the same
// way in the child that writes them and the test that checks them: record
// n of save number seq is recognisable from its bytes alone, so any mix of
// two saves, or a neighbour's bytes, shows. Every other save names the disc
// in scripts data.cd cannot hold, so its full names live in names.db.
#include "discinfo/disc_record.h"

#include <QString>

namespace save_kill {

inline const QString kSettingKey = QStringLiteral("skip");
inline constexpr int kKeptSettings = 12; // "keep0" … "keep11", never changed
inline constexpr int kMaxRecords = 24;

inline QString keptSettingKey(int i)
{
    return QStringLiteral("keep%1").arg(i);
}

inline QString keptSettingValue(int i)
{
    return QStringLiteral("value %1 ").arg(i).repeated(i + 1).trimmed();
}

inline DiscRecord makeRecord(int recordNo, long long seq)
{
    DiscRecord record;
    const bool anyScript = seq % 2 != 0;
    record.key = recordNo;
    record.artist = (anyScript ? QStringLiteral("артист %1") : QStringLiteral("artist %1")).arg(seq);
    record.title = (anyScript ? QStringLiteral("δίσκος %1 σειρά %2") : QStringLiteral("record %1 seq %2"))
                       .arg(recordNo)
                       .arg(seq);
    for (int k = 1; k <= kTrackNameSlots; ++k)
        record.trackNames[k] =
            (anyScript ? QStringLiteral("%1.%2.%3 曲 ") : QStringLiteral("%1.%2.%3 ")).arg(recordNo).arg(seq).arg(k).repeated(20);
    for (int i = 1; i <= kProgramSlots; ++i)
        record.programList[i] = uint8_t((seq + i) % 256);
    return record;
}

} // namespace save_kill
