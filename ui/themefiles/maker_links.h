#pragma once
// The maker's web links, in one place: the theme messages, the theme chooser
// and the About box name them. The project has no web site of its own yet,
// so its web links open the documentation that ships with the player (a file
// URL): no click ever reaches a stranger's site.
#include "state/maker.h"

#include <QString>
#include <QUrl>

// The installed README, else the installed man page, else the README of the
// source tree a build was made from.
QUrl makerSiteUrl();
// How the About box names the site: the file's name.
QString makerSiteName();

// The theme download page and the page the chooser's colour message names.
QString themesPageAddress();
QString themePageAddress();
