// quillon-cdctl: talks to the CD audio device by hand.
//
//   quillon-cdctl [--image PATH]... [--images-only] [--sim-drive FILE] [--silent] [--virtual-clock]
//
// Reads command strings from standard input, one a line, and prints one line
// "CODE<TAB>REPLY" for each (CODE 0 on success). Two lines are the tool's
// own: "wait N" lets N milliseconds pass and prints nothing; "drives" prints
// "LETTER<TAB>SERIAL<TAB>LABEL" for each drive.
#include "platform/cdaudio/audio_sink.h"
#include "platform/cdaudio/cd_audio_device.h"
#include "platform/cdaudio/command_words.h"
#include "platform/cdaudio/drive_table.h"
#include "platform/cdaudio/null_sink.h"
#include "platform/cdaudio/physical_cd_drive.h"
#include "platform/cdaudio/sim_drive_io.h"
#include "platform/cdaudio/time_format.h"
#include "platform/cdaudio/virtual_clock_sink.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

namespace {

// Prints the options to standard error and gives back 2, the status main returns for any argument
// it does not know.
int usage()
{
    std::fputs(
        "usage: quillon-cdctl [--image PATH]... [--images-only] [--sim-drive FILE] [--silent] [--virtual-clock]\n"
        "  --image PATH     mount a .cue/.bin or .toc disc image as the next drive letter\n"
        "  --images-only    leave the machine's own CD drives out\n"
        "  --sim-drive FILE a drive described by FILE in place of the machine's drives\n"
        "  --silent         play into a silent output that keeps real time\n"
        "  --virtual-clock  play into a clock that moves only by \"wait N\" lines\n",
        stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<QString> images;
    bool physical = true;
    QString simDrive;
    bool silent = false;
    bool virtualClock = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last, such as a lone trailing --image, falls
        // through to usage and exits with 2.
        if (arg == "--image" && i + 1 < argc)
            images.push_back(QString::fromLocal8Bit(argv[++i]));
        else if (arg == "--sim-drive" && i + 1 < argc)
            simDrive = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--images-only")
            physical = false;
        else if (arg == "--silent")
            silent = true;
        else if (arg == "--virtual-clock")
            virtualClock = true;
        else
            return usage();
    }

    // With --images-only the table starts from an empty source and holds only the mounted images;
    // --sim-drive replaces whichever source was chosen.
    PhysicalDriveSource source = physical ? PhysicalCdDrive::source() : PhysicalDriveSource{};
    if (!simDrive.isEmpty()) {
        QString error;
        const auto script = SimDriveScript::load(simDrive, &error);
        // A script that cannot be loaded stops the tool with status 1 before any drive is scanned.
        if (!script) {
            std::fprintf(stderr, "quillon-cdctl: %s\n", qPrintable(error));
            return 1;
        }
        source = simDriveSource(simDrive, *script);
    }
    DriveTable drives(source);
    drives.rescan();
    // Images are mounted after the rescan, in the order given; the first one that fails stops the
    // tool with status 1 before any command is read.
    for (const QString& image : images) {
        QString error;
        if (!drives.mountImage(image, &error)) {
            std::fprintf(stderr, "quillon-cdctl: %s\n", qPrintable(error));
            return 1;
        }
    }

    // Set only for --virtual-clock, so that "wait" lines can move that sink's clock; the device
    // owns the sink and lives until main returns, so the pointer stays valid through the loop.
    VirtualClockSink* clock = nullptr;
    std::unique_ptr<AudioSink> sink;
    // --virtual-clock wins over --silent when both are given; with neither, the platform's default
    // output plays.
    if (virtualClock) {
        auto owned = std::make_unique<VirtualClockSink>();
        clock = owned.get();
        sink = std::move(owned);
    } else if (silent) {
        sink = std::make_unique<NullSink>();
    } else {
        sink = makeDefaultSink();
    }
    CdAudioDevice device(drives, std::move(sink));

    std::string line;
    while (std::getline(std::cin, line)) {
        // Drops the carriage return of CRLF input, so the last word of a line is compared as
        // written.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const CommandWords words(line);
        if (words.verb().empty())
            continue;
        // For "wait 250" the clock sink moves 250 ms on, or, without one, the tool sleeps 250 ms
        // of real time. Lines of any other shape are sent to the device below.
        if (sameWord(words.verb(), "wait") && words.done() && !words.device().empty()) {
            long ms = 0;
            // A count that is not a number is reported on standard error only, and the loop goes
            // on to the next line.
            if (!timetext::parseNumber(words.device(), ms)) {
                std::fprintf(stderr, "quillon-cdctl: wait needs milliseconds: %s\n", line.c_str());
                continue;
            }
            if (clock)
                clock->advance(ms);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            continue;
        }
        // Only "drives" with nothing after it is handled here; with more words the line goes to
        // the device.
        if (sameWord(words.verb(), "drives") && words.device().empty()) {
            for (const DriveRow& row : drives.rows())
                std::printf("%c\t%u\t%s\n", row.letter.toLatin1(), row.serial, qPrintable(row.label));
            // Flushed after each answer, so a program driving the tool through a pipe reads each
            // line before it writes the next command.
            std::fflush(stdout);
            continue;
        }
        std::string reply;
        // The whole line goes to the device, unknown verbs included. Its code and reply are
        // printed even on failure.
        const int code = device.sendString(line, reply);
        std::printf("%d\t%s\n", code, reply.c_str());
        std::fflush(stdout);
    }
    // End of input ends the tool with 0, whatever codes the commands returned.
    return 0;
}
