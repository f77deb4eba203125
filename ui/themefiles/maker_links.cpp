/*
 * Resolves the maker's links to a shipped documentation file: the first candidate that is a
 * regular file, canonicalised, and that one URL also gives the site name and both page addresses.
 */
#include "ui/themefiles/maker_links.h"

#include "platform/paths/paths.h"

#include <QFileInfo>

QUrl makerSiteUrl()
{
    const QString shipped = paths::programDirectory();
    const QString candidates[] = {
        shipped + QStringLiteral(QUILLON_README_FROM_SHARE),
        shipped + QStringLiteral(QUILLON_MANPAGE_FROM_SHARE),
        QStringLiteral(QUILLON_SOURCE_README),
    };
    for (const QString& path : candidates) {
        if (QFileInfo(path).isFile())
            return QUrl::fromLocalFile(QFileInfo(path).canonicalFilePath());
    }
    // When no candidate is a file, the first candidate is still returned, even though it does not
    // exist.
    return QUrl::fromLocalFile(candidates[0]);
}

QString makerSiteName()
{
    return QFileInfo(makerSiteUrl().toLocalFile()).fileName();
}

QString themesPageAddress()
{
    return makerSiteUrl().toString();
}

QString themePageAddress()
{
    return makerSiteUrl().toString();
}
