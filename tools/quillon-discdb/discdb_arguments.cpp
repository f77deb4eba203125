#include "discdb_arguments.h"

namespace {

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

QString DiscDbUsage()
{
    return QStringLiteral(
        "Usage: quillon-discdb [--dir DIR] COMMAND\n"
        "\n"
        "Commands:\n"
        "  list                     one line per record: number, key, artist, title\n"
        "  show KEY                 the first record with that key\n"
        "  export KEY [--tracks N]  write the disc's entry into cdplayer.ini; N is the\n"
        "                           disc's track count (default: the number of entries\n"
        "                           of its program)\n"
        "  import KEY --tracks N    read the disc's cdplayer.ini entry and save it in\n"
        "                           data.cd for a disc of N tracks\n"
        "\n"
        "KEY is the disc's key as a signed decimal number, as list prints it.\n"
        "--dir DIR uses the data.cd and cdplayer.ini in DIR instead of the player's.\n");
}

std::variant<DiscDbRequest, DiscDbUsageError> ParseDiscDbArguments(const QStringList& arguments)
{
    DiscDbRequest request;
    QStringList positional;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return DiscDbRequest{};
        if (argument == QLatin1String("--dir") || argument == QLatin1String("--tracks")) {
            if (i + 1 >= arguments.size())
                return DiscDbUsageError{argument + QStringLiteral(" needs a value")};
            const QString value = arguments[++i];
            if (argument == QLatin1String("--dir")) {
                request.directory = value.endsWith(QLatin1Char('/')) ? value : value + QLatin1Char('/');
            } else {
                bool ok = false;
                const int tracks = value.toInt(&ok);
                if (!ok || tracks < 1 || tracks > kMaxTracks)
                    return DiscDbUsageError{QStringLiteral("--tracks wants a number from 1 to %1, not \"%2\"")
                                                .arg(kMaxTracks)
                                                .arg(value)};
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
    for (const CommandName& c : kCommands) {
        if (positional.front() == QLatin1String(c.name))
            command = &c;
    }
    if (!command)
        return DiscDbUsageError{QStringLiteral("unknown command \"%1\"").arg(positional.front())};
    request.command = command->command;

    const qsizetype wanted = command->takesKey ? 2 : 1;
    if (positional.size() < wanted)
        return DiscDbUsageError{QStringLiteral("%1 needs a KEY").arg(positional.front())};
    if (positional.size() > wanted)
        return DiscDbUsageError{QStringLiteral("unexpected \"%1\"").arg(positional[wanted])};
    if (command->takesKey) {
        bool ok = false;
        request.key = positional[1].toInt(&ok);
        if (!ok)
            return DiscDbUsageError{
                QStringLiteral("KEY must be a signed decimal number, not \"%1\"").arg(positional[1])};
    }
    if (request.command == DiscDbRequest::Command::Import && !request.tracks)
        return DiscDbUsageError{QStringLiteral("import needs --tracks N")};
    if (request.tracks && request.command != DiscDbRequest::Command::Import
        && request.command != DiscDbRequest::Command::Export)
        return DiscDbUsageError{QStringLiteral("--tracks belongs to export and import")};
    return request;
}
