#pragma once
// Physical drives that come and go: device nodes in a directory of their own
// (sr0, sr1, and cdrom, a link to sr0), and a drive source that lists
// whichever nodes the test says are present and opens a fake drive for each.
#include "platform/cdaudio/drive_table.h"
#include "platform/cdaudio/fake_cd_drive.h"

#include <QTemporaryDir>

#include <map>
#include <memory>
#include <vector>

class PluggedDrives {
public:
    PluggedDrives();

    QString node(const char* name) const;
    // The drive last opened for a node, or null.
    std::shared_ptr<FakeCdDrive> opened(const char* name) const;
    PhysicalDriveSource source();

    // What the source lists now, as given (links and repeats included).
    std::vector<QString> present;

private:
    QTemporaryDir dir_;
    std::map<QString, std::shared_ptr<FakeCdDrive>> opened_; // by real path
};
