#pragma once
// Quillon's desktop entry: how the desktop starts the player for an inserted
// audio CD. It lives in the user's applications directory, so it needs no
// privileges and overrides an installed entry of the same name.
#include <QString>

namespace desktop {

inline const QString kDesktopEntryName = QStringLiteral("quillon.desktop");
// The content type the desktop gives an inserted audio CD.
inline const QString kAudioCdContentType = QStringLiteral("x-content/audio-cdda");

// $XDG_DATA_HOME/applications/ (~/.local/share when the variable is unset).
QString applicationsDirectory();

// One argument of an Exec line, quoted when it holds a blank or any other
// character the Exec syntax reserves, and escaped for the entry's string
// syntax, so the desktop passes it back as exactly this text.
QString execArgument(const QString& argument);

// The whole entry for the executable at program.
QString desktopEntryText(const QString& program);

// Writes the entry into directory (created when missing). False when the
// file could not be written.
bool installDesktopEntry(const QString& program, const QString& directory = applicationsDirectory());

} // namespace desktop
