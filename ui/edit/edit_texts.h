#pragma once
// Captions and tips of the disc edit dialog, defined once.
#include <QString>

#include <array>

namespace edit_texts {

inline const QString kTitle = QStringLiteral("Title");
inline const QString kArtist = QStringLiteral("Artist");
inline const QString kTrackDesign = QStringLiteral("Track");
inline const QString kOk = QStringLiteral("OK");
inline const QString kCancel = QStringLiteral("Cancel");
inline const QString kImport = QStringLiteral("Import");
inline const QString kExport = QStringLiteral("Export");
inline const QString kImportTip = QStringLiteral("Import from MSCD (cdplayer.ini)");
inline const QString kExportTip = QStringLiteral("Export to MSCD (cdplayer.ini)");
// The artist stored when the box is left empty.
inline const QString kUnknownArtist = QStringLiteral("Unknown");

// songList's columns, left to right.
inline const std::array<QString, 4> kSongColumns{
    QStringLiteral("Track"),
    QStringLiteral("Name"),
    QStringLiteral("Extended Info"),
    QStringLiteral("Time"),
};

// Tips of the four track buttons (their pictures carry no words).
inline const QString kHomeTip = QStringLiteral("First track");
inline const QString kBackTip = QStringLiteral("Previous track");
inline const QString kNextTip = QStringLiteral("Next track");
inline const QString kEndTip = QStringLiteral("Last track");

// The internet lookup's controls.
inline const QString kLookupCaption = QStringLiteral("Get Track Info From Internet");
inline const QString kGetSites = QStringLiteral("...");
inline const QString kGetSitesTip = QStringLiteral("Fetch the list of servers from the selected server");
inline const QString kSiteTip = QStringLiteral("Where names are looked up first: MusicBrainz or a CDDB server");
// The lookup button's tip while lookups are turned off.
inline const QString kLookupsOffTip = QStringLiteral("Lookups are turned off: see \"Look up names on the Internet\" below");
// Under the log once a lookup filled the names; %1 the source.
inline const QString kNamesFrom = QStringLiteral("Names from %1");
// In the log when a source has nothing and the next is asked; %1 the next.
inline const QString kTryingNext = QStringLiteral("Nothing there; asking %1\r\n");
// The lookup's log has no caption beside it; a screen reader reads this.
inline const QString kLogName = QStringLiteral("CDDB log");

} // namespace edit_texts
