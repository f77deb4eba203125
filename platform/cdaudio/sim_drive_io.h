#pragma once
// A drive described by a text file (--sim-drive FILE), so the physical drive
// code runs end to end without hardware. Times are milliseconds since the
// drive was mounted, positions are LSNs:
//
//   track N audio|data LSN [session S] [preemphasis]
//   leadout LSN
//   disc                      the lines after it describe the next disc
//   status T disc_ok|no_disc|tray_open|not_ready|no_info|eio|eacces
//   media_changed T           the next disc is in the drive from T on
//   read_error LSN1 LSN2      reads of LSN1..LSN2 fail
//   read_delay MS             every sector read takes that long
//   toc_delay MS              every table read takes that long
//   eject_result ok|ebusy
//
// Blank lines and lines starting with '#' are ignored. Audio sectors hold a
// quiet tone.
#include "platform/cdaudio/drive_io.h"
#include "platform/cdaudio/drive_table.h"

#include <QString>

#include <chrono>
#include <memory>
#include <vector>

struct SimDriveScript {
    struct Event {
        long at = 0;
        int status = 0; // as DriveIo::status() gives it
    };
    std::vector<DriveIoToc> discs;
    std::vector<Event> statuses;
    std::vector<long> mediaChanges;
    std::vector<std::pair<long, long>> readErrors;
    long readDelayMs = 0;
    long tocDelayMs = 0;
    int ejectResult = 0;

    // Nothing, with a message naming the file and line, when it does not parse.
    static std::optional<SimDriveScript> load(const QString& path, QString* error);
    static std::optional<SimDriveScript> parse(const QString& text, const QString& name, QString* error);
};

std::unique_ptr<DriveIo> makeSimDriveIo(SimDriveScript script);

// The drive table's physical drives: the one simulated drive, named by its file.
PhysicalDriveSource simDriveSource(const QString& path, const SimDriveScript& script);
