/*
 * Builds the command lines that name a CD player, writes them into the classes tree and keeps the
 * desktop's default handler for audio CDs in step with the tree. registerPlayer and setAutoPlay
 * each write through setClassesValue, ignore its result and then call syncDesktopHandler.
 * syncDesktopHandler reads the tree again, so the desktop follows what the tree really holds, also
 * after a refused write.
 */
#include "options/cd_player_registration.h"

#include "options/set_classes_value.h"
#include "platform/classes/classes_tree.h"
#include "platform/desktop/desktop_entry.h"
#include "platform/desktop/mime_defaults.h"
#include "state/windows_directory.h"

#include <QCoreApplication>

namespace cd_player {
namespace {
const QString kPlaySwitch = QStringLiteral(" /play");
const QString kTrackFileArgument = QStringLiteral(" %1");
} // namespace

QString commandProgram(const QString& program)
{
    // For example, "/opt/cd player/q" becomes "\"/opt/cd player/q\"", while a path with no blank
    // is left bare.
    return program.contains(QLatin1Char(' ')) ? QLatin1Char('"') + program + QLatin1Char('"') : program;
}

QString playCommand(const QString& program)
{
    return commandProgram(program) + kPlaySwitch;
}

QString trackFileCommand(const QString& program)
{
    return playCommand(program) + kTrackFileArgument;
}

QString thisProgram()
{
    return QCoreApplication::applicationFilePath();
}

QString otherProgram()
{
    return windowsDirectory() + kOtherPlayerName;
}

void registerPlayer(const QString& program, const QString& player)
{
    setClassesValue(kAudioCdCommand, QString(), playCommand(program));
    setClassesValue(kTrackFileCommand, QString(), trackFileCommand(program));
    syncDesktopHandler(player);
}

void setAutoPlay(bool on, const QString& player)
{
    setClassesValue(kAudioCdShell, QString(), on ? kPlayVerb : QString());
    syncDesktopHandler(player);
}

void syncDesktopHandler(const QString& player)
{
    // A tree that never recorded the verb leaves AutoPlay on, as a fresh
    // system does; only the empty verb switches it off.
    const std::optional<QString> verb = classes::readValue(kAudioCdShell);
    const bool autoPlay = !verb || !verb->isEmpty();
    // The stored command must equal exactly what playCommand builds for player, so another path or
    // other quoting counts as another program.
    const bool ours = classes::readValue(kAudioCdCommand) == playCommand(player);
    if (autoPlay && ours) {
        // The default is set only when the entry was installed; on failure nothing is set or
        // removed.
        if (desktop::installDesktopEntry(player))
            desktop::setDefaultApplication(desktop::kAudioCdContentType, desktop::kDesktopEntryName);
    } else {
        // Reached when AutoPlay is off or the command names another program, also when our entry
        // was never the default.
        desktop::removeDefaultApplication(desktop::kAudioCdContentType, desktop::kDesktopEntryName);
    }
}

} // namespace cd_player
