/*
 * Splits the program's arguments into its own options and the words handed on to the player.
 * parseCommandLine walks the arguments after the program name once and fills a CommandLine. Image
 * paths accumulate in order, a later --sim-drive replaces an earlier one, and help, version and
 * unregister set the action. Every other non-option word is kept in order and finally joined with
 * single spaces into playerArguments. An unknown option refuses the whole line with a usage error,
 * except single-dash words while the toolkit may still own them; usageText builds the help and
 * appends the player's key list.
 */
#include "app/command_line.h"

#include "engine/player_texts.h"
#include "ui/common/player_keys.h"

namespace {

const QString kImageOption = QStringLiteral("--image");
const QString kSimDriveOption = QStringLiteral("--sim-drive");
const QString kHelpOption = QStringLiteral("--help");
const QString kVersionOption = QStringLiteral("--version");
const QString kUnregisterGlissorOption = QStringLiteral("--unregister-glissor");

// The desktop starts the player for an inserted audio CD with "/play" and
// the disc's location (a mount directory or a URI). The player plays the
// disc in its drive, so such a location after "/play" that is not a track
// file is left out and "/play" stands alone.
bool namesTheDisc(const QStringList& rest)
{
    // Only exactly two leftover words qualify, such as "/play" followed by "/media/cdrom". "/play"
    // alone, or with two further words, is left as it is.
    if (rest.size() != 2 || rest[0] != player_texts::kPlaySwitch)
        return false;
    const QString& location = rest[1];
    const bool isLocation = location.startsWith(QLatin1Char('/')) || location.contains(QStringLiteral("://"));
    // The suffix test ignores case because the location is upper-cased first, so
    // "/mnt/cd/Track05.cda" stays as a track file.
    return isLocation && !location.toUpper().endsWith(player_texts::kTrackFileSuffix);
}

// Options are words that start with '-'; the player's own switches start
// with '/', and a track file's path comes only after "/play".
bool isOption(const QString& word, const QStringList& rest)
{
    // afterPlay holds only while "/play" is the sole word kept so far. The first word after it
    // therefore passes as the track file even if it starts with '-', but a second one is judged as
    // an option again.
    const bool afterPlay = rest.size() == 1 && rest[0] == player_texts::kPlaySwitch;
    // A lone "-" is not an option and is kept as a player word.
    return word.startsWith(QLatin1Char('-')) && word.size() > 1 && !afterPlay;
}

bool mayBeToolkits(const QString& word)
{
    // Double-dash words are never the toolkit's, so an unknown "--foo" is refused even in the
    // early pass, while "-platform" is passed over.
    return !word.startsWith(QStringLiteral("--"));
}

CommandLine refused(const QString& error)
{
    // Only action and error are set; the images and the other fields of a refused line stay empty.
    CommandLine result;
    result.action = CommandAction::UsageError;
    result.error = error;
    return result;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments, ToolkitOptions toolkit)
{
    CommandLine result;
    QStringList rest;
    // Index 0 is the program's own name and is skipped.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == kImageOption) {
            // The separate form takes the next argument whatever it looks like, so "--image
            // --help" mounts a file named "--help". A trailing "--image" with nothing after it is
            // a usage error.
            if (i + 1 >= arguments.size())
                return refused(QStringLiteral("option %1 needs a path").arg(kImageOption));
            result.images.append(arguments[++i]);
        } else if (a.startsWith(kImageOption + u'=')) {
            // The joined form keeps everything after the '=': "--image=a.cue" gives "a.cue", and
            // "--image=" appends an empty path.
            result.images.append(a.mid(kImageOption.size() + 1));
        } else if (a == kSimDriveOption) {
            if (i + 1 >= arguments.size())
                return refused(QStringLiteral("option %1 needs a file").arg(kSimDriveOption));
            // Only the last --sim-drive given counts.
            result.simDrive = arguments[++i];
        } else if (a.startsWith(kSimDriveOption + u'=')) {
            result.simDrive = a.mid(kSimDriveOption.size() + 1);
        } else if (a == kHelpOption || a == QLatin1String("-h")) {
            // Help wins over any other action, in whatever order the options come.
            result.action = CommandAction::Help;
        } else if (a == kVersionOption) {
            // Version and unregister take effect only while nothing else has been asked for, so
            // the first of them wins and a later --help still overrides it.
            if (result.action == CommandAction::Run)
                result.action = CommandAction::Version;
        } else if (a == kUnregisterGlissorOption) {
            if (result.action == CommandAction::Run)
                result.action = CommandAction::UnregisterGlissor;
        } else if (isOption(a, rest)) {
            if (toolkit == ToolkitOptions::StillPresent && mayBeToolkits(a))
                continue;
            return refused(QStringLiteral("unknown option %1").arg(a));
        } else {
            rest.append(a);
        }
    }
    // Example: "/play /media/cd" leaves rest as just "/play", so playerArguments becomes "/play".
    if (namesTheDisc(rest))
        rest.removeLast();
    // Yields, for example, "/play D:\Track05.cda"; with no words left it is an empty string.
    result.playerArguments = rest.join(QLatin1Char(' '));
    return result;
}

QString usageText(const QString& program)
{
    // %1 is the program's name, and the player's key list follows the final heading.
    return QStringLiteral("Usage: %1 [--image PATH]... [--sim-drive FILE] [/play [TRACKFILE.cda]]\n"
                          "Plays audio CDs from the machine's CD drives and from disc images.\n"
                          "\n"
                          "  --image PATH           mount a disc image (.cue/.bin, .toc) as a drive; repeatable\n"
                          "  --sim-drive FILE       a simulated drive described by FILE stands in for the machine's\n"
                          "  /play                  start playing as soon as a disc is found\n"
                          "  /play TRACKFILE.cda    the same, as the desktop's audio-CD handler passes it\n"
                          "  --unregister-glissor   remove the slider library's registration and exit\n"
                          "  --version              print the versions and exit\n"
                          "  --help                 print this help and exit\n"
                          "\n"
                          "Keys, in the player's window:\n")
               .arg(program) +
           player_keys::helpText();
}
