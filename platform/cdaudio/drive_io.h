#pragma once
// Everything a physical drive asks of the kernel and of libcdio/paranoia, as
// one interface: the libraries in the program, a recording fake in tests and
// a drive described by a text file (--sim-drive). PhysicalCdDrive holds all
// the logic above these calls.
//
// Status and media-change checks open the drive for themselves and may be
// called from any thread; the reader calls come from one thread at a time.
#include "platform/cdaudio/disc_toc.h"

#include <cstdint>
#include <optional>
#include <vector>

using DriveIoTrack = TocTrack;

struct DriveIoToc {
    std::vector<DriveIoTrack> tracks;
    long leadOutLsn = 0;
    // Start of the first track of the last session; 0 on a single-session disc.
    long lastSessionLsn = 0;
};

class DriveIo {
public:
    using Handle = std::uintptr_t; // 0: the call failed

    virtual ~DriveIo() = default;

    // A CDS_* value of linux/cdrom.h, or -errno when the drive cannot be
    // opened or asked (-EACCES, -EIO, -EBUSY, -ENOENT, ...).
    virtual int status() = 0;
    // 1 when the medium changed since the last call, 0 when not, -errno.
    virtual int mediaChanged() = 0;
    virtual std::optional<DriveIoToc> readToc() = 0;
    // 0, or the errno of the failure (EBUSY: someone else has it open).
    virtual int eject() = 0;
    virtual int closeTray() = 0;

    // The reader, in the three steps the libraries take; each handle is
    // given back exactly once, in reverse order.
    virtual Handle openDevice() = 0;
    virtual Handle openCdda(Handle device) = 0;
    virtual Handle openParanoia(Handle cdda) = 0;
    virtual void freeParanoia(Handle paranoia) = 0;
    virtual void closeCdda(Handle cdda) = 0;
    virtual void closeDevice(Handle device) = 0;

    virtual bool seek(Handle paranoia, long lsn) = 0;
    // The next sector (2352 bytes), or null. errors counts the read errors
    // and skipped retries the library reported on the way: a sector that
    // comes back with errors holds made-up audio.
    virtual const std::int16_t* read(Handle paranoia, int& errors) = 0;
};
