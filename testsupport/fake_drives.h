#pragma once
// The system's drive table as a test sets it: CD drives by root ("D:\"),
// each with the serial and label of the disc in it, and roots that hold
// some other kind of drive.
#include "platform/cdaudio/drive_service.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>

class FakeDrives : public DriveService {
public:
    struct Drive {
        uint32_t serial = 0; // 0: no disc in the drive
        QString label;
    };
    std::map<QString, Drive> cdroms;
    std::set<QString> otherDrives;

    DriveType driveType(const QString& root) const override
    {
        if (otherDrives.count(root))
            return DriveType::Other;
        return cdroms.count(root) ? DriveType::CdRom : DriveType::NoDrive;
    }
    bool volumeInformation(const QString& root, uint32_t& serial, QString& label) const override
    {
        const auto it = cdroms.find(root);
        if (it == cdroms.end() || it->second.serial == 0)
            return false;
        serial = it->second.serial;
        label = it->second.label;
        return true;
    }
};
