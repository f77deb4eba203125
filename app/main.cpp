// quillon: the audio-CD player. Discs come from the machine's CD drives and
// from images mounted with --image (the demo disc when there is no drive);
// --sim-drive FILE puts a simulated drive in place of the machine's drives.
#include "app/command_line.h"
#include "app/mpris_binding.h"
#include "app/quillon_app.h"
#include "app/single_instance.h"
#include "app/version_text.h"
#include "platform/cdaudio/cd_audio_device.h"
#include "platform/cdaudio/drive_table.h"
#include "platform/cdaudio/physical_cd_drive.h"
#include "platform/cdaudio/sim_drive_io.h"
#include "platform/desktop/tray_host.h"
#include "platform/memory/heap_policy.h"
#include "platform/mixer/card_mixer.h"
#include "platform/mixer/stream_levels.h"
#include "platform/mixer/system_mixer.h"
#include "platform/paths/paths.h"
#include "platform/process/termination_signals.h"
#include "slider/host/glissor_registration.h"
#include "slider/host/slider_loader.h"

#include <QApplication>
#include <QFileInfo>
#include <QSessionManager>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

QStringList argumentList(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Removes the slider library's entries from the classes tree through the
// library itself; the player registers it again at its next start.
int unregisterGlissor(int argc, char** argv, QTextStream& out, QTextStream& err)
{
    QCoreApplication core(argc, argv);
    QString library = glissor::registeredLibrary();
    if (library.isEmpty())
        library = glissor::findLibrary(glissor::SliderLoader::defaultFallbackDirectories());
    if (library.isEmpty()) {
        err << "Quillon: " << glissor::kLibraryFileName << " not found" << Qt::endl;
        return 1;
    }
    QString error;
    if (!glissor::succeeded(glissor::unregisterLibrary(library, &error))) {
        err << "Quillon: " << error << Qt::endl;
        return 1;
    }
    out << "Unregistered " << library << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Help, version and errors are answered before any window or lock.
    const CommandLine early = parseCommandLine(argumentList(argc, argv), ToolkitOptions::StillPresent);
    const QString program = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    QTextStream out(stdout);
    QTextStream err(stderr);
    auto refuse = [&](const QString& error) {
        err << program << ": " << error << "\n\n" << usageText(program);
        return kExitUsage;
    };
    switch (early.action) {
    case CommandAction::Help:
        out << usageText(program);
        return 0;
    case CommandAction::Version:
        out << versionText();
        return 0;
    case CommandAction::UsageError:
        return refuse(early.error);
    case CommandAction::UnregisterGlissor:
        return unregisterGlissor(argc, argv, out, err);
    case CommandAction::Run:
        break;
    }

    memory::keepLargeBlocksOffTheHeap();

    // A second copy leaves before it has shown anything.
    SingleInstance instance;
    if (!instance.acquire())
        return 0;

    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Quillon"));
    // What the toolkit did not take is ours or the player's.
    const CommandLine commandLine = parseCommandLine(app.arguments());
    if (commandLine.action == CommandAction::UsageError)
        return refuse(commandLine.error);
    // The player ends only through its own shutdown, never because its last
    // window was hidden to the tray.
    app.setQuitOnLastWindowClosed(false);

    PhysicalDriveSource driveSource = PhysicalCdDrive::source();
    if (!commandLine.simDrive.isEmpty()) {
        QString error;
        const auto script = SimDriveScript::load(commandLine.simDrive, &error);
        if (!script) {
            err << "Quillon: " << error << Qt::endl;
            return 2;
        }
        driveSource = simDriveSource(commandLine.simDrive, *script);
    }
    DriveTable drives(driveSource);
    drives.rescan();
    QStringList images = commandLine.images;
    if (images.isEmpty() && !drives.hasPhysicalDrives())
        images.append(paths::programDirectory() + QStringLiteral("demo/demo.cue"));
    for (const QString& image : images) {
        QString error;
        if (!drives.mountImage(image, &error))
            err << "Quillon: cannot mount " << image << ": " << error << Qt::endl;
    }

    // Discs still play without a sound card, in silence and in real time;
    // the deck has no place to say so, so it is said here.
    QString noSound;
    CdAudioDevice device(drives, makeDefaultSink(&noSound));
    if (!noSound.isEmpty())
        err << "Quillon: " << noSound << "; discs play in silence" << Qt::endl;
    auto card = mixer::makeAlsaCardMixer();
    mixer::StreamLevels stream;
    device.setPcmFilter(stream.filter());
    mixer::SystemMixer mixer(*card, stream);

    // Shutdown has stopped and closed the drive and saved everything; the
    // process ends there, even from inside a handler's own event loop.
    const DeckServices services{device, drives, mixer, WindowAbilities::ofRunningPlatform(), [] { return detectTrayHost(); }};
    QuillonApp player(services, commandLine.playerArguments, [&instance](int exitStatus) {
        instance.release();
        std::fflush(nullptr);
        std::_Exit(exitStatus);
    });
    // Logout, a service manager's stop, kill or Ctrl+C end the player as EXIT
    // does; a session manager about to end the session has the settings saved.
    TerminationSignals endRequests;
    QObject::connect(&endRequests, &TerminationSignals::received, &player, [&player] { player.shutdown(); });
#ifndef QT_NO_SESSIONMANAGER
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &player,
                     [&player](QSessionManager&) { player.saveSettings(); });
#endif
    if (!player.start())
        return QuillonApp::kExitStartFailed;
    // The desktop's media controls, once the deck is up; without a session
    // bus the player runs as it is.
    MprisBinding mpris(player);
    QTimer::singleShot(0, &mpris, [&mpris] { mpris.publish(QDBusConnection::sessionBus()); });
    return app.exec();
}
