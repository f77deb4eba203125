// quillon-discdb: the disc database from the command line.
#include "tools/quillon-discdb/discdb_arguments.h"
#include "tools/quillon-discdb/discdb_commands.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

// Exit code 2 is used for bad arguments; any other outcome comes from runDiscDb.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList arguments = QCoreApplication::arguments();
    // Drops the program name, which parseDiscDbArguments does not expect.
    arguments.removeFirst();
    const auto parsed = parseDiscDbArguments(arguments);
    if (const auto* error = std::get_if<DiscDbUsageError>(&parsed)) {
        // Prints the reason, a blank line, then the full usage text.
        err << "quillon-discdb: " << error->text << "\n\n" << discDbUsage();
        return kDiscDbUsage;
    }
    return runDiscDb(std::get<DiscDbRequest>(parsed), out, err);
}
