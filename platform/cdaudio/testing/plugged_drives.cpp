/*
 * Makes empty files sr0 and sr1 and a link cdrom to sr0 in a temporary directory, and a drive
 * source that lists the test's present vector and opens a fresh fake drive for each path, kept by
 * path.
 */
#include "platform/cdaudio/testing/plugged_drives.h"

#include <QFile>
#include <QFileInfo>

PluggedDrives::PluggedDrives()
{
    for (const char* name : {"sr0", "sr1"}) {
        QFile file(node(name));
        file.open(QIODevice::WriteOnly);
    }
    QFile::link(node("sr0"), node("cdrom"));
}

QString PluggedDrives::node(const char* name) const
{
    return dir_.filePath(QLatin1String(name));
}

std::shared_ptr<FakeCdDrive> PluggedDrives::opened(const char* name) const
{
    // The node is resolved through links first, so asking for cdrom finds sr0's drive.
    const auto it = opened_.find(QFileInfo(node(name)).canonicalFilePath());
    return it == opened_.end() ? nullptr : it->second;
}

PhysicalDriveSource PluggedDrives::source()
{
    // Captures this, so the source must not outlive the PluggedDrives.
    return {[this] { return present; },
            [this](const QString& path) -> std::shared_ptr<CdDrive> {
                auto drive = FakeCdDrive::withTrackFrames({400});
                // Each opening replaces the drive kept for that path.
                opened_[path] = drive;
                return drive;
            },
            {}};
}
