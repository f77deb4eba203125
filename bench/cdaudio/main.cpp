// cdaudio-bench: what the CD audio device costs.
//
//   cdaudio-bench [--image PATH] [--seconds N]
//
// 1. Status queries per second, asked while the disc plays.
// 2. CPU time spent while N seconds (default 10) of audio play in real time
//    into the silent output, with the player's 100 ms display poll running
//    beside it; reported per minute of audio and as a share of one core.
// Plays the demo disc beside the program unless an image is given; a fake
// drive stands in when there is neither.
#include "platform/cdaudio/cd_audio_device.h"
#include "platform/cdaudio/drive_table.h"
#include "platform/cdaudio/fake_cd_drive.h"
#include "platform/cdaudio/null_sink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int send(CdAudioDevice& device, std::string_view command, std::string& reply)
{
    const int code = device.sendString(command, reply);
    if (code != 0)
        std::fprintf(stderr, "cdaudio-bench: \"%.*s\" failed with %d\n", static_cast<int>(command.size()),
                     command.data(), code);
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString image = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("demo/demo.cue"));
    int seconds = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        if (option == QLatin1String("--image"))
            image = QString::fromLocal8Bit(argv[i + 1]);
        else if (option == QLatin1String("--seconds"))
            seconds = std::max(1, QString::fromLocal8Bit(argv[i + 1]).toInt());
        else {
            std::fputs("usage: cdaudio-bench [--image PATH] [--seconds N]\n", stderr);
            return 2;
        }
    }

    DriveTable drives;
    QString error;
    if (!QFile::exists(image) || !drives.mountImage(image, &error)) {
        std::printf("(no disc image at %s: a fake drive stands in)\n", qPrintable(image));
        drives.addDrive(FakeCdDrive::withTrackSeconds({60, 60, 60}));
    } else {
        std::printf("disc: %s\n", qPrintable(image));
    }
    CdAudioDevice device(drives, std::make_unique<NullSink>());
    std::string reply;
    if (send(device, "open D: type cdaudio alias cd_1", reply) || send(device, "play cd_1 from 1", reply))
        return 1;

    // Status queries, as the display tick and the playback tick ask them.
    constexpr std::string_view kQueries[] = {"status cd_1 mode", "status cd_1 position", "status cd_1 current track",
                                             "status cd_1 length track 1"};
    long queries = 0;
    const auto queryStart = Clock::now();
    while (Clock::now() - queryStart < std::chrono::seconds(1)) {
        for (std::string_view q : kQueries)
            device.sendString(q, reply);
        queries += 4;
    }
    const double queryWall = std::chrono::duration<double>(Clock::now() - queryStart).count();
    std::printf("status queries per second: %.0f\n", static_cast<double>(queries) / queryWall);

    // Real-time play with the display's poll every 100 ms.
    send(device, "play cd_1 from 1", reply);
    const double cpuBefore = cpuSeconds();
    const auto playStart = Clock::now();
    auto nextPoll = playStart;
    while (Clock::now() - playStart < std::chrono::seconds(seconds)) {
        device.sendString("status cd_1 mode", reply);
        device.sendString("status cd_1 position", reply);
        nextPoll += std::chrono::milliseconds(100);
        std::this_thread::sleep_until(nextPoll);
    }
    const double cpu = cpuSeconds() - cpuBefore;
    const double wall = std::chrono::duration<double>(Clock::now() - playStart).count();
    device.sendString("status cd_1 position", reply);
    std::printf("played %.1f s of audio, now at %s\n", wall, reply.c_str());
    std::printf("CPU seconds per minute of audio: %.3f\n", cpu * 60.0 / wall);
    std::printf("share of one core while playing: %.2f %% (goal: under 1 %%)\n", 100.0 * cpu / wall);
    send(device, "close cd_1 wait", reply);
    return 0;
}
