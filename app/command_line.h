#pragma once
// Our own options come out of the command line; what remains is the command
// line the player examines ("/play", "/play D:\Track05.cda").
#include <QString>
#include <QStringList>

// What the process is to do. Only Run opens a window or takes the
// single-instance lock.
enum class CommandAction {
    Run,
    Help,
    Version,
    UnregisterGlissor,
    UsageError, // error says why; the usage follows it
};

struct CommandLine {
    CommandAction action = CommandAction::Run;
    QString error;
    QStringList images; // --image PATH, in order
    QString simDrive;   // --sim-drive FILE: a simulated drive stands in for the machine's
    QString playerArguments;
};

// Which options the toolkit may still hold: before the application object
// exists, single-dash words may be the toolkit's own ("-platform xcb") and
// are passed over; once it has taken its options out, they are errors too.
enum class ToolkitOptions { StillPresent, Removed };

CommandLine parseCommandLine(const QStringList& arguments, ToolkitOptions toolkit = ToolkitOptions::Removed);

// The text --help prints; program is the name the program was started by.
QString usageText(const QString& program);

// Exit status of a command line the program refuses.
inline constexpr int kExitUsage = 2;
