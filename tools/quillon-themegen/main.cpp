// quillon-themegen DIRECTORY: draws the built-in theme into DIRECTORY.
#include "tools/quillon-themegen/builtin_theme.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillon-themegen DIRECTORY\n");
        return 2;
    }
    // The pictures are drawn into images only: no screen, no fonts.
    QCoreApplication app(argc, argv);
    const QString directory = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(directory)) {
        std::fprintf(stderr, "quillon-themegen: cannot create %s\n", argv[1]);
        return 1;
    }
    return writeBuiltInTheme(directory) ? 0 : 1;
}
