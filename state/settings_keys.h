/*
 * Gives every key one spelling for callers of getSetting and saveSetting. The store matches keys
 * without regard to case, so the spelling matters only when a key is first written.
 */
#pragma once
// The settings keys read and written at start-up and shutdown and by the
// windows around them, defined once.
#include <QString>

namespace setting_keys {

// Dark, Bright, cdvol and mastervol hold numbers written by blankedNumberText.
inline const QString kDark = QStringLiteral("Dark");
inline const QString kBright = QStringLiteral("Bright");
inline const QString kSavePos = QStringLiteral("Savepos");
inline const QString kPositionX = QStringLiteral("positionx");
inline const QString kPositionY = QStringLiteral("positiony");
inline const QString kSaveRemotePos = QStringLiteral("Saveremotepos");
inline const QString kPositionRX = QStringLiteral("positionrx");
inline const QString kPositionRY = QStringLiteral("positionry");
inline const QString kSkip = QStringLiteral("skip");
// Read with flagUnlessFalse, so anything but "False" sets it.
inline const QString kLabel = QStringLiteral("Label");
inline const QString kTop = QStringLiteral("Top");
inline const QString kStartRemote = QStringLiteral("StartRemote");
inline const QString kStartMin = QStringLiteral("StartMin");
inline const QString kStartTray = QStringLiteral("StartTray");
inline const QString kDrive = QStringLiteral("drive");
inline const QString kCdVol = QStringLiteral("cdvol");
inline const QString kMasterVol = QStringLiteral("mastervol");
inline const QString kDefaultPlayer = QStringLiteral("Defaultplayer");

// The exact texts flagText writes and flagOnlyIfTrue accepts; case matters.
inline const QString kTrue = QStringLiteral("True");
inline const QString kFalse = QStringLiteral("False");

} // namespace setting_keys
