// quillon: until the main window lands, a console player over the device
// layer. It mounts the images given with --image (the demo disc when the
// machine has no CD drive), plays the disc from track 1 and prints the time.
#include "app/command_line.h"
#include "app/player_state.h"
#include "cdaudio/cd_audio_device.h"
#include "cdaudio/drive_table.h"
#include "engine/device_strings.h"
#include "engine/mmedia.h"
#include "paths/paths.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include <array>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    const CommandLine commandLine = ParseCommandLine(app.arguments());
    DriveTable drives;
    drives.addPhysicalDrives();
    QStringList images = commandLine.images;
    if (images.isEmpty() && !drives.hasPhysicalDrives())
        images.append(paths::programDirectory() + QStringLiteral("demo/demo.cue"));
    for (const QString& image : images) {
        QString error;
        if (!drives.mountImage(image, &error))
            err << "Quillon: cannot mount " << image << ": " << error << Qt::endl;
    }

    CdAudioDevice device(drives, makeDefaultSink());
    PlayerState state;
    MMedia mmedia(device, state, drives);

    ScannedDriveTable table{};
    if (!mmedia.ScanDrives(table)) {
        err << "No CD-Rom Drive is detected" << Qt::endl;
        return 1;
    }
    state.DriveLetter = table[1].letter;
    mmedia.OpenDevice(state.DriveLetter);
    state.TrackCount = mmedia.GetTrackCount();
    if (state.TrackCount <= 0) {
        err << "NO DISC" << Qt::endl;
        return 1;
    }
    out << "Drive " << state.DriveLetter << ": " << state.TrackCount << " tracks, serial " << Qt::hex
        << static_cast<uint32_t>(table[1].serial) << Qt::dec << Qt::endl;
    mmedia.PlayRange(1, 0, false);

    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        mmedia.SendCommand(device_strings::kStatusMode);
        if (state.DeviceReply != device_strings::kModePlaying) {
            out << state.DeviceReply << Qt::endl;
            mmedia.SendCommand(device_strings::kCloseWait);
            app.quit();
            return;
        }
        const int track = mmedia.GetCurrentTrack();
        out << "\rTrack " << track << "  " << mmedia.FormatTime(track, TimeMode::TrackElapsed, {}) << "  "
            << Qt::flush;
    });
    tick.start(1000);
    return app.exec();
}
