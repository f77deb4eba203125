// quillon-desktopentry DIRECTORY [PROGRAM]: writes quillon.desktop into
// DIRECTORY with the same keys and Exec quoting as the entry the player
// writes for the user when it becomes the audio-CD handler.
#include "platform/desktop/desktop_entry.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        QTextStream(stderr) << "usage: quillon-desktopentry DIRECTORY [PROGRAM]\n";
        return 2;
    }
    if (!desktop::installDesktopEntry(args.size() == 3 ? args[2] : QStringLiteral("quillon"), args[1])) {
        QTextStream(stderr) << "quillon-desktopentry: cannot write into " << args[1] << "\n";
        return 1;
    }
    return 0;
}
