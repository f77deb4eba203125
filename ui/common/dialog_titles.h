#pragma once
// The window titles of the player's dialogs and of the remote: the product's
// name and what the window is for, so that a window list or a screen reader
// tells them apart. Message boxes keep the bare product name.
#include "display/notifier.h"

#include <QString>

namespace dialog_titles {

inline QString titled(const QString& purpose)
{
    return kProductName + QStringLiteral(" \u2013 ") + purpose;
}

inline const QString kEditDisc = titled(QStringLiteral("Edit Disc"));
inline const QString kProgram = titled(QStringLiteral("Program"));
inline const QString kTheme = titled(QStringLiteral("Choose Theme"));
inline const QString kAbout = titled(QStringLiteral("About"));
inline const QString kCloseMatches = titled(QStringLiteral("Select From Close Matches"));
inline const QString kRemote = titled(QStringLiteral("Remote"));

} // namespace dialog_titles
