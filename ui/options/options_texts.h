/*
 * Collects every caption, tooltip, message and default value the options pages and the
 * default-player buttons show or read, as inline constants so each text is defined in one place.
 * The two CDDB captions are taken from the CDDB texts rather than repeated.
 */
#pragma once
// Captions, messages and setting values of the options pages and the
// default-player buttons, defined once.
#include "discinfo/cddb/cddb_texts.h"

#include <QString>

namespace options_texts {

inline const QString kStartUpGroup = QStringLiteral("Start Up Settings");
inline const QString kPlayerGroup = QStringLiteral("Player Settings");
inline const QString kColourGroup = QStringLiteral("Color Settings");

inline const QString kTopCaption = QStringLiteral("Always on Top at Start Up");
inline const QString kRemoteCaption = QStringLiteral("Start with Remote Control");
inline const QString kMinCaption = QStringLiteral("Start minimized ");
inline const QString kTrayCaption = QStringLiteral("Start in Tray");

inline const QString kSkipBefore = QStringLiteral("Skip");
inline const QString kSkipAfter = QStringLiteral("sec for RR/FF");
inline const QString kSavePosCaption = QStringLiteral("Save Quillon position");
inline const QString kSaveRemotePosCaption = QStringLiteral("Save Remote Position");
inline const QString kThemeColourCaption = QStringLiteral("Use Theme Default Color");
inline const QString kCddbEmailCaption = cddb::kEmailOptionCaption;
inline const QString kLookupsCaption = cddb::kLookupsOptionCaption;
// Shown as the tooltip of the CDDB address box; saveCddbEmail saves an empty box as empty.
inline const QString kCddbEmailTip = QStringLiteral("The address sent to CDDB servers; empty sends the program's own");

inline const QString kDarkCaption = QStringLiteral("Label OFF Color");
inline const QString kBrightCaption = QStringLiteral("Label ON  Color");
inline const QString kBoardCaption = QStringLiteral("Dot Screen Color");
inline const QString kTimeCaption = QStringLiteral("Time LED");
inline const QString kTestCaption = QStringLiteral("Testing");
// The preview's caption, and what showPreview measures when it sizes the time preview.
inline const QString kPreviewTime = QStringLiteral("3:50");

inline const QString kChangeTheme = QStringLiteral("Change Theme");

// Shown by saveSkip when the typed number is outside the range it accepts; the skip setting then
// keeps its old value.
inline const QString kInvalidSkip = QStringLiteral("Invalid value! Must be 1 - 10.");
inline const QString kInvalidCddbEmail =
    QStringLiteral("The CDDB e-mail address must have the form name@host, without blanks; it was not changed.");

// The default-player button and the AutoRun button.
inline const QString kSetOtherDefault = QStringLiteral("Set MSCD as default player");
// Per the tests, once this program is registered, the button reads kSetOtherDefault, and after the
// other player is registered it reads this text again.
inline const QString kSetThisDefault = QStringLiteral("Set Quillon as default player");
inline const QString kThisPlayerSet = QStringLiteral("Default Player Set to Quillon");
inline const QString kOtherPlayerSet = QStringLiteral("Default Player Set to MS CDPlayer");
// The AutoRun button's caption at each opening, whatever the stored AutoRun state; a click
// replaces it with the enabled or disabled text.
inline const QString kAutoRun = QStringLiteral("AutoRun");
inline const QString kAutoRunEnabled = QStringLiteral("Autorun Enabled");
inline const QString kAutoRunDisabled = QStringLiteral("Autorun Disabled");

// Defaults the options pages read with (the deck's start-up has its own).
inline const QString kDefaultLabelColour = QStringLiteral("&H808000");
// Both defaults are written in different notations, and settingColour dereferences them unchecked,
// so each must stay parseable by parseColour.
inline const QString kDefaultDisplayColour = QStringLiteral("16744576");

} // namespace options_texts
