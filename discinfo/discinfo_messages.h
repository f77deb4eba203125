#pragma once
// Every text the disc-information code shows to the user, defined once.
#include <QString>

namespace discinfo_messages {

// cdplayer.ini import: "numtracks" outside 1 .. the disc's track count.
inline const QString kInvalidTrackCount = QStringLiteral("Invalid number of tracks from MS CDPlayer's INI file");
// The Import button found no entry for the disc ("Infomation" is spelled
// so on purpose).
inline const QString kNoCdPlayerEntry =
    QStringLiteral("Infomation for this CD cannot be found in the Microsoft CD database");

// data.cd trouble: %1 is the file, %2 the system's reason.
inline const QString kDataCdOpenFailed = QStringLiteral("Cannot open the disc database %1:\n%2");
inline const QString kDataCdReadFailed = QStringLiteral("Cannot read the disc database %1:\n%2");
inline const QString kDataCdWriteFailed =
    QStringLiteral("Cannot save this disc's information in the disc database %1:\n%2\n"
                   "The changes stay in effect while the disc is in the drive, but they were not saved.");
// data.cd ended part-way through a record (an append that was interrupted):
// %1 is data.cd, %2 the number of bytes past the last whole record, %3 the
// file they were moved to.
inline const QString kDataCdTornTailCut =
    QStringLiteral("The disc database %1 ended in %2 bytes of an unfinished record, left by a save that was "
                   "interrupted. Those bytes were moved to %3; every whole record is kept.");

// names.db, the full names beside data.cd: %1 is the file, %2 the reason.
inline const QString kNamesReadFailed =
    QStringLiteral("Cannot read the disc names file %1:\n%2\n"
                   "Names are shown as the disc database holds them, with \"?\" for the letters it cannot hold.");
inline const QString kNamesWriteFailed =
    QStringLiteral("Cannot save this disc's names in %1:\n%2\n"
                   "The changes stay in effect while the disc is in the drive, but they were not saved.");
// %1 is the damaged file, %2 where it was moved.
inline const QString kNamesMovedAside =
    QStringLiteral("The disc names file %1 was damaged. It has been kept as %2, and a new one was started.");

// cdplayer.ini export: %1 is the file.
inline const QString kCdPlayerIniWriteFailed =
    QStringLiteral("Cannot write %1.\nThis disc's information was not exported completely.");

} // namespace discinfo_messages
