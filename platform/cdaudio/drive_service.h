#pragma once
// The system's view of drives by root ("D:\"): which roots are CD drives and
// what volume serial number and label the disc in one reports.
#include "platform/cdaudio/disc_text.h"

#include <QString>

#include <cstdint>

enum class DriveType { NoDrive, CdRom, Other };

class DriveService {
public:
    virtual ~DriveService() = default;

    // Looks again for drives that have come or gone since the last look.
    virtual void rescan() {}

    virtual DriveType driveType(const QString& root) const = 0;

    // False when there is no drive at root or no readable disc in it; serial
    // and label are left untouched then.
    virtual bool volumeInformation(const QString& root, uint32_t& serial, QString& label) const = 0;

    // The names the disc at root carries (CD-Text); empty when it has none.
    virtual DiscText discText(const QString&) const { return {}; }
};
