#include "ui/themefiles/maker_links.h"

#include "platform/paths/paths.h"

#include <QFileInfo>

QUrl MakerSiteUrl()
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
    return QUrl::fromLocalFile(candidates[0]);
}

QString MakerSiteName()
{
    return QFileInfo(MakerSiteUrl().toLocalFile()).fileName();
}

QString ThemesPageAddress()
{
    return MakerSiteUrl().toString();
}

QString ThemePageAddress()
{
    return MakerSiteUrl().toString();
}
