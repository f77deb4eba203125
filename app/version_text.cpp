/*
 * Joins one line per component; Qt shows the version loaded at run time and, in brackets, the one
 * its headers were built against.
 */
#include "app/version_text.h"

#include "slider/glissor_interfaces.h"

#include <cdio/version.h>

#include <QtGlobal>

QString versionText()
{
    // Only the first space-separated word of libcdio's version string is kept.
    return QStringLiteral("Quillon %1\nGlissor %2\nlibcdio %3\nQt %4 (built with %5)\n")
        .arg(QStringLiteral(QUILLON_VERSION), QLatin1String(glissor::kFileVersion),
             QString::fromLatin1(cdio_version_string).section(u' ', 0, 0), QLatin1String(qVersion()),
             QStringLiteral(QT_VERSION_STR));
}
