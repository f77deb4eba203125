#pragma once
// The maker's addresses, in one place: the theme messages, the theme chooser,
// the About box and the CDDB greeting name them. The project has no web site
// of its own yet, so its web links open the documentation that ships with
// the player (a file URL), and its mail address lies in a domain reserved
// for examples: no click ever reaches a stranger's site or mailbox.
#include <QString>
#include <QUrl>

inline const QString kMakerName = QStringLiteral("Velmora");
inline const QString kMakerEmail = QStringLiteral("quillon@example.org");

// The installed README, else the installed man page, else the README of the
// source tree a build was made from.
QUrl MakerSiteUrl();
// How the About box names the site: the file's name.
QString MakerSiteName();

// The theme download page and the page the chooser's colour message names.
QString ThemesPageAddress();
QString ThemePageAddress();
