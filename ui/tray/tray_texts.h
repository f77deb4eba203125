/*
 * Holds the captions of the tray's pop-up menus as shared QString constants. PopupMenus uses
 * kPopMenu as the pop menu's title and the next thirteen as its items, in menu order. kNoDiscItem
 * is the track menu's first item until track names replace it.
 */
#pragma once
// Captions of the pop-up menus, defined once; the tips of the tray icons are
// in ui/common/tray_tips.h.
#include <QString>

namespace tray_texts {

inline const QString kPopMenu = QStringLiteral("PopMenu");
// In Qt menus, "&" marks the following letter as the item's keyboard accelerator.
inline const QString kPlay = QStringLiteral("&Play");
inline const QString kStop = QStringLiteral("&Stop");
inline const QString kPrevious = QStringLiteral("Previous");
inline const QString kNext = QStringLiteral("Next");
inline const QString kRepeat = QStringLiteral("Repeat");
inline const QString kRepeatOne = QStringLiteral("Repeat 1");
inline const QString kShuffle = QStringLiteral("Shuffle");
inline const QString kProgram = QStringLiteral("Program");
inline const QString kRemote = QStringLiteral("Remote");
inline const QString kRestore = QStringLiteral("Restore");
inline const QString kCancel = QStringLiteral("Cancel");
inline const QString kAbout = QStringLiteral("About");
inline const QString kExit = QStringLiteral("Exit");

inline const QString kNoDiscItem = QStringLiteral("No Disc");

} // namespace tray_texts
