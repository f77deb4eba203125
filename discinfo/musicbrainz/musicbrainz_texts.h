#pragma once
// Every text of the MusicBrainz lookup defined once: setting keys and their
// defaults, the web service's paths, the User-Agent, log lines and the
// messages the user sees.
#include "discinfo/cddb/cddb_texts.h"
#include "state/maker.h"

#include <QString>

namespace musicbrainz {

// --- the source ---------------------------------------------------------------
// How results and matches name where they came from.
inline const QString kSourceName = QStringLiteral("MusicBrainz");

// --- settings ---------------------------------------------------------------
// The web service's base address, and the cover picture service's.
inline const QString kServiceUrlSetting = QStringLiteral("musicbrainzurl");
inline const QString kDefaultServiceUrl = QStringLiteral("https://musicbrainz.org");
inline const QString kCoverUrlSetting = QStringLiteral("coverarturl");
inline const QString kDefaultCoverUrl = QStringLiteral("https://coverartarchive.org");

// --- requests ---------------------------------------------------------------
// The service asks every client to name itself, its version and a contact.
inline const QByteArray kUserAgent = (cddb::kClientName + QLatin1Char('/') + cddb::kClientVersion
                                      + QStringLiteral(" ( ") + kMakerEmail + QStringLiteral(" )"))
                                         .toUtf8();
// Appended to the base address: the disc identifier, then the query.
inline const QString kDiscIdPath = QStringLiteral("/ws/2/discid/");
// Releases with their artists, labels and track titles, in JSON; stubs left
// by anonymous users are not releases and are not asked for.
inline const QString kLookupQuery = QStringLiteral("?inc=artists+labels+recordings&cdstubs=no&fmt=json");
// Matches by the table of contents alone: "-" instead of an identifier.
inline const QString kTocLookupQuery = QStringLiteral("-?toc=%1&inc=artists+labels+recordings&cdstubs=no&fmt=json");
// %1 the release id; the picture of the front, 250 pixels wide.
inline const QString kFrontCoverPath = QStringLiteral("/release/%1/front-250");
// Where fetched covers are kept, under the cache directory; %1 the release id.
inline const QString kCoverDirectory = QStringLiteral("covers/");
inline const QString kCoverFile = QStringLiteral("%1.jpg");
// The cover of the disc in the drive, by its key in eight hexadecimal digits.
inline const QString kDiscCoverFile = QStringLiteral("disc-%1.jpg");

// --- log --------------------------------------------------------------------
// %1 the address asked for.
inline const QString kRequestLog = QStringLiteral("GET %1\r\n");
// %1 the status code, %2 its text.
inline const QString kStatusLog = QStringLiteral("HTTP %1 %2\r\n");
// %1 milliseconds.
inline const QString kWaitLog = QStringLiteral("Waiting %1 ms before asking again\r\n");

// --- messages ---------------------------------------------------------------
inline const QString kNoRelease = QStringLiteral("MusicBrainz knows no release of this disc.");
inline const QString kBusy = QStringLiteral("MusicBrainz is busy; try again in a minute.");
// %1 the status code, %2 its text.
inline const QString kRefused = QStringLiteral("MusicBrainz refused the request: %1 %2");
inline const QString kTimedOut = QStringLiteral("Timed out waiting for MusicBrainz");
// %1 the address, %2 the system's reason.
inline const QString kCannotConnect = QStringLiteral("Cannot reach %1:\n%2");
inline const QString kReplyTooLarge = QStringLiteral("MusicBrainz's reply is larger than 4 MiB; the lookup was ended.");
// %1 what is wrong with it.
inline const QString kBadReply = QStringLiteral("MusicBrainz's reply cannot be read: %1");
// %1 the status code, %2 its text.
inline const QString kUnexpectedStatus = QStringLiteral("MusicBrainz answered %1 %2.");
// %1 libdiscid's reason.
inline const QString kNoDiscId = QStringLiteral("No MusicBrainz disc ID for this disc: %1");
inline const QString kNoCover = QStringLiteral("There is no cover picture for this release.");
inline const QString kCoverTooLarge = QStringLiteral("The cover picture is larger than 2 MiB.");
inline const QString kNotAPicture = QStringLiteral("The cover picture is neither JPEG nor PNG.");
// %1 the file, %2 why.
inline const QString kCannotSaveCover = QStringLiteral("Cannot save the cover picture as %1: %2");
// %1 what was given.
inline const QString kNotAReleaseId = QStringLiteral("Not a MusicBrainz release id: %1");

} // namespace musicbrainz
