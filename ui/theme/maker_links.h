#pragma once
// The maker's addresses, in one place: the theme messages, the theme chooser,
// the About box and the CDDB greeting name them.
#include <QString>

inline const QString kMakerName = QStringLiteral("Velmora");
// Ends in "/": the page names below are appended to it.
inline const QString kMakerSite = QStringLiteral("https://www.velmora.net/");
inline const QString kMakerEmail = QStringLiteral("quillon@velmora.net");

// The theme download page; the chooser's colour message names the other one.
inline QString ThemesPageAddress()
{
    return kMakerSite + QStringLiteral("themes.html");
}
inline QString ThemePageAddress()
{
    return kMakerSite + QStringLiteral("theme.html");
}
