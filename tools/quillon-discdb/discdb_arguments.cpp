/*
 * Turns the quillon-discdb arguments, without the program name, into a DiscDbRequest or a
 * DiscDbUsageError, and supplies the usage text shown with such errors. One pass takes the options
 * out wherever they stand and keeps everything else as positional words. The first positional word
 * must name a command in kCommands, and a key must follow exactly when that command takes one.
 * --help or -h stops the scan and yields a default request, whose Help command prints the usage.
 */
#include "tools/quillon-discdb/discdb_arguments.h"

namespace {

// One row of the command table: the word typed, the command it selects, and whether a KEY must
// follow it.
struct CommandName {
    const char* name;
    DiscDbRequest::Command command;
    bool takesKey;
};

constexpr CommandName kCommands[] = {
    {"list", DiscDbRequest::Command::List, false},
    {"show", DiscDbRequest::Command::Show, true},
    {"export", DiscDbRequest::Command::Export, true},
    {"import", DiscDbRequest::Command::Import, true},
};

// A CD holds at most 99 tracks.
constexpr int kMaxTracks = 99;

} // namespace

// Shown with every usage error and for the Help command.
QString discDbUsage()
{
    return QStringLiteral("Usage: quillon-discdb [--dir DIR] COMMAND\n"
                          "\n"
                          "Commands:\n"
                          "  list                     one line per record: number, key, artist, title\n"
                          "  show KEY                 the first record with that key\n"
                          "  export KEY --tracks N    write the disc's entry into cdplayer.ini for a disc\n"
                          "                           of N tracks (names 1 to N and the program's first\n"
                          "                           N entries)\n"
                          "  import KEY --tracks N    read the disc's cdplayer.ini entry into its record\n"
                          "                           for a disc of N tracks: title, artist and the names\n"
                          "                           the entry gives replace the stored ones, the rest\n"
                          "                           of the record stays; a disc not yet in data.cd is\n"
                          "                           added with the program 1 to N\n"
                          "\n"
                          "KEY is the disc's key as a signed decimal number, as list prints it.\n"
                          "--dir DIR uses the data.cd and cdplayer.ini in DIR instead of the player's.\n");
}

std::variant<DiscDbRequest, DiscDbUsageError> parseDiscDbArguments(const QStringList& arguments)
{
    DiscDbRequest request;
    QStringList positional;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Returns at once, so arguments after it are never checked; an error in an earlier
        // argument has already been returned.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return DiscDbRequest{};
        if (argument == QLatin1String("--dir") || argument == QLatin1String("--tracks")) {
            if (i + 1 >= arguments.size())
                return DiscDbUsageError{argument + QStringLiteral(" needs a value")};
            // The next argument is taken as the value whatever it looks like, so "--dir -h" names
            // a directory called -h. A repeated option keeps its last value.
            const QString& value = arguments[++i];
            if (argument == QLatin1String("--dir")) {
                // Adds the trailing '/' that DiscDbRequest::directory promises, so "/tmp/x"
                // becomes "/tmp/x/".
                request.directory = value.endsWith(QLatin1Char('/')) ? value : value + QLatin1Char('/');
            } else {
                bool ok = false;
                const int tracks = value.toInt(&ok);
                // toInt rejects text that is not a whole decimal number, such as "3x", so "0",
                // "100" and "3x" all fail here.
                if (!ok || tracks < 1 || tracks > kMaxTracks)
                    return DiscDbUsageError{
                        QStringLiteral("--tracks wants a number from 1 to %1, not \"%2\"").arg(kMaxTracks).arg(value)};
                request.tracks = tracks;
            }
            continue;
        }
        // Anything else is positional, negative keys included.
        positional.append(argument);
    }

    if (positional.isEmpty())
        return DiscDbUsageError{QStringLiteral("no command given")};
    const CommandName* command = nullptr;
    // The names are distinct, so at most one row matches and no break is needed.
    for (const CommandName& c : kCommands) {
        if (positional.front() == QLatin1String(c.name))
            command = &c;
    }
    if (!command)
        return DiscDbUsageError{QStringLiteral("unknown command \"%1\"").arg(positional.front())};
    request.command = command->command;

    // The command word itself counts, so "show 5" has two positional words and "list" has one.
    const qsizetype wanted = command->takesKey ? 2 : 1;
    if (positional.size() < wanted)
        return DiscDbUsageError{QStringLiteral("%1 needs a KEY").arg(positional.front())};
    if (positional.size() > wanted)
        return DiscDbUsageError{QStringLiteral("unexpected \"%1\"").arg(positional[wanted])};
    if (command->takesKey) {
        bool ok = false;
        // Reads a signed decimal that fits in an int; "12x", an empty string or a value out of
        // range sets ok to false.
        request.key = positional[1].toInt(&ok);
        if (!ok)
            return DiscDbUsageError{
                QStringLiteral("KEY must be a signed decimal number, not \"%1\"").arg(positional[1])};
    }
    const bool needsTracks =
        request.command == DiscDbRequest::Command::Import || request.command == DiscDbRequest::Command::Export;
    // Checked after the command is known, so "list --tracks 3" and "export 5" without --tracks
    // both fail, whatever order the words came in.
    if (needsTracks && !request.tracks)
        return DiscDbUsageError{QStringLiteral("%1 needs --tracks N").arg(positional.front())};
    if (request.tracks && !needsTracks)
        return DiscDbUsageError{QStringLiteral("--tracks belongs to export and import")};
    return request;
}
