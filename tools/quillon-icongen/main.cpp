// quillon-icongen DIRECTORY: writes Quillon's icon as a desktop icon theme
// lays it out: DIRECTORY/hicolor/NxN/apps/quillon.png at every size and
// DIRECTORY/hicolor/scalable/apps/quillon.svg.
#include "ui/icon/app_icon.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

bool fail(const QString& path)
{
    std::fprintf(stderr, "quillon-icongen: cannot write %s\n", qPrintable(path));
    return false;
}

bool writeIcons(const QString& root)
{
    for (int size : kAppIconSizes) {
        const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
        const QString file = dir + QStringLiteral("/quillon.png");
        if (!QDir().mkpath(dir) || !drawAppIcon(size).save(file, "PNG"))
            return fail(file);
    }
    const QString dir = root + QStringLiteral("/hicolor/scalable/apps");
    QFile svg(dir + QStringLiteral("/quillon.svg"));
    if (!QDir().mkpath(dir) || !svg.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || svg.write(appIconSvg().toUtf8()) < 0)
        return fail(svg.fileName());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillon-icongen DIRECTORY\n");
        return 2;
    }
    // Drawn into images only: no screen, no fonts.
    QCoreApplication app(argc, argv);
    return writeIcons(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
