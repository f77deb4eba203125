#pragma once
// Every text the engine shows, and the settings keys it writes, defined once.
#include <QString>

namespace player_texts {

inline const QString kCaption = QStringLiteral("Quillon");
inline const QString kLoading = QStringLiteral("LOADING...");
inline const QString kNoDisc = QStringLiteral("NO DISC");
inline const QString kNoPlayList = QStringLiteral("NO PLAY LIST");
// The sound output went away (its server restarted, a card unplugged) and
// the disc plays on in silence; and it came back.
inline const QString kSoundLost = QStringLiteral("SOUND LOST");
inline const QString kSoundBack = QStringLiteral("SOUND BACK");
// The board shows these as they are, padded to its 12 cells.
inline const QString kDoorOpening = QStringLiteral("OPEN        ");
inline const QString kDoorClosing = QStringLiteral("CLOSE       ");
inline const QString kTrackPrefix = QStringLiteral("TRACK");
inline const QString kArtistPrefix = QStringLiteral("Artist:  ");
inline const QString kTitlePrefix = QStringLiteral("Title:  ");
inline const QString kTrackMenuSeparator = QStringLiteral(". ");

inline const QString kNoDrive = QStringLiteral("No CD-Rom Drive is detected");
inline const QString kTrackCountFailed = QStringLiteral("Error Getting Number of Track.");

inline const QString kAudioCdLabel = QStringLiteral("Audio CD");
inline const QString kPlaySwitch = QStringLiteral("/play");
inline const QString kTrackFileSuffix = QStringLiteral("CDA");

inline const QString kTimeZero = QStringLiteral("00:00");
inline const QString kTimeStopped = QStringLiteral("0");
inline const QString kRemoteZero = QStringLiteral("00");

// Settings keys for the colours chosen on the displays.
inline const QString kBoardColourKey = QStringLiteral("LCD");
inline const QString kTimeColourKey = QStringLiteral("ELCD");

} // namespace player_texts
