#pragma once
// One CD drive as the device sees it: its tray, the table of contents of the
// disc in it, and raw audio sectors. The window thread asks for tray and TOC
// while the playback thread reads, so every implementation is thread-safe.
#include "cdaudio/disc_toc.h"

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

    virtual bool openTray(QString* error) = 0;
    virtual bool closeTray(QString* error) = 0;

    // Reads `count` sectors of 2352 bytes (16-bit little-endian stereo) from
    // `lsn` into out. Ranges reaching past the lead-out give OutOfRange and
    // read nothing.
    virtual ReadStatus readAudio(long lsn, int count, std::uint8_t* out) = 0;
};
