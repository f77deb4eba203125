#pragma once
// One CD drive as the device sees it: its tray, the table of contents of the
// disc in it, and raw audio sectors. The window thread asks for tray and TOC
// while the playback thread reads, so every implementation is thread-safe.
#include "platform/cdaudio/disc_toc.h"

#include <QString>

#include <cstdint>
#include <optional>

enum class TrayState { Open, ClosedWithDisc, ClosedNoDisc };

enum class ReadStatus { Ok, NoDisc, Unreadable, OutOfRange };

class CdDrive {
public:
    virtual ~CdDrive() = default;

    // The device node or image file behind the drive, for messages.
    virtual QString description() const = 0;

    // Cheap: answered from what the drive already knows, no disc I/O.
    virtual TrayState trayState() = 0;
    // Set only while the tray is closed on a disc with a readable table.
    virtual std::optional<DiscToc> toc() = 0;

    // Counts the discs the drive has seen: it moves on whenever a disc goes
    // or comes, even when the tray was never seen open (a swap between two
    // checks). toc() carries the value it was read under.
    virtual unsigned discGeneration() { return 0; }

    // A tray move may still be under way when these return true; a failure
    // the drive reports at once gives false and a message.
    virtual bool openTray(QString* error) = 0;
    virtual bool closeTray(QString* error) = 0;

    // Reads `count` sectors of 2352 bytes (16-bit little-endian stereo) from
    // `lsn` into out, for the disc of the given generation (a newer disc
    // gives NoDisc). Ranges outside the audio give OutOfRange and read nothing.
    virtual ReadStatus readAudio(long lsn, int count, std::uint8_t* out, unsigned generation) = 0;

    // The last problem that keeps the drive from being used, said the way a
    // user can act on it ("no access to /dev/sr0: ..."); empty when none.
    virtual QString problem() const { return {}; }
};
