#pragma once
// The user's default applications by content type, kept in
// $XDG_CONFIG_HOME/mimeapps.list under [Default Applications]. A type's value
// is a list of desktop entries, most preferred first. The edits below touch
// only the one type's line; every other line of the file stays as it was.
#include <QByteArray>
#include <QString>

namespace desktop {

inline const QString kDefaultApplicationsSection = QStringLiteral("[Default Applications]");

// $XDG_CONFIG_HOME/mimeapps.list (~/.config when the variable is unset).
QString mimeappsListPath();

// The edits work on the file's bytes: lines split on LF, each keeping its own
// CR, and bytes that are not UTF-8 are written back as they were read.
// Puts entry first in type's list. The value that was there stays behind it,
// as written, so taking entry out again restores it exactly.
QByteArray withDefaultApplication(const QByteArray& fileBytes, const QString& type, const QString& entry);
// Takes entry out of type's list; the line goes when nothing is left.
QByteArray withoutDefaultApplication(const QByteArray& fileBytes, const QString& type, const QString& entry);
// The first entry of type's list, "" when there is none.
QString defaultApplication(const QByteArray& fileBytes, const QString& type);

// The same edits on the file (created when missing, replaced in one step;
// a symbolic link is followed and kept).
// False when it could not be read or written.
bool setDefaultApplication(const QString& type, const QString& entry, const QString& path = mimeappsListPath());
bool removeDefaultApplication(const QString& type, const QString& entry, const QString& path = mimeappsListPath());

} // namespace desktop
