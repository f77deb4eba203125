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

QString CommandProgram(const QString& program)
{
    return program.contains(QLatin1Char(' ')) ? QLatin1Char('"') + program + QLatin1Char('"') : program;
}

QString PlayCommand(const QString& program)
{
    return CommandProgram(program) + kPlaySwitch;
}

QString TrackFileCommand(const QString& program)
{
    return PlayCommand(program) + kTrackFileArgument;
}

QString ThisProgram()
{
    return QCoreApplication::applicationFilePath();
}

QString OtherProgram()
{
    return WindowsDirectory() + kOtherPlayerName;
}

void RegisterPlayer(const QString& program, const QString& thisProgram)
{
    SetClassesValue(kAudioCdCommand, QString(), PlayCommand(program));
    SetClassesValue(kTrackFileCommand, QString(), TrackFileCommand(program));
    SyncDesktopHandler(thisProgram);
}

void SetAutoPlay(bool on, const QString& thisProgram)
{
    SetClassesValue(kAudioCdShell, QString(), on ? kPlayVerb : QString());
    SyncDesktopHandler(thisProgram);
}

void SyncDesktopHandler(const QString& thisProgram)
{
    // A tree that never recorded the verb leaves AutoPlay on, as a fresh
    // system does; only the empty verb switches it off.
    const std::optional<QString> verb = classes::readValue(kAudioCdShell);
    const bool autoPlay = !verb || !verb->isEmpty();
    const bool ours = classes::readValue(kAudioCdCommand) == PlayCommand(thisProgram);
    if (autoPlay && ours) {
        if (desktop::InstallDesktopEntry(thisProgram))
            desktop::SetDefaultApplication(desktop::kAudioCdContentType, desktop::kDesktopEntryName);
    } else {
        desktop::RemoveDefaultApplication(desktop::kAudioCdContentType, desktop::kDesktopEntryName);
    }
}

} // namespace cd_player
