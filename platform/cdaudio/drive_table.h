#pragma once
// The machine's CD drives under drive letters: physical drives first, then
// mounted disc images, lettered D, E, F, ... in that order.
#include "platform/cdaudio/cd_drive.h"
#include "platform/cdaudio/drive_service.h"

#include <QChar>

#include <functional>
#include <memory>
#include <vector>

struct DriveRow {
    QChar letter;
    std::uint32_t serial = 0; // 0 when there is no readable audio disc
    QString label;
};

// Where the physical drives come from: the device nodes present now (links
// and repeats allowed), and a drive for one of them. Empty: no physical drives.
struct PhysicalDriveSource {
    std::function<std::vector<QString>()> list;
    std::function<std::shared_ptr<CdDrive>(const QString& device)> open;
    // What tells two nodes of one drive apart from two drives; empty: by
    // device number (driveIdentity).
    std::function<QString(const QString& device)> identity;
};

// The device number of a device node (two nodes of one drive share it, links
// or not); the resolved path of anything else; empty for a node that has gone.
QString driveIdentity(const QString& device);

class DriveTable : public DriveService {
public:
    explicit DriveTable(PhysicalDriveSource source = {});

    // Brings the physical drives up to date with the source: a drive that has
    // appeared gets a letter, one that has gone gives its letter up, images
    // move along behind them. A drive still present keeps its object (and
    // whatever the device holds of it).
    void rescan() override;
    bool mountImage(const QString& path, QString* error);
    // Taken as a disc image would be (tests hand in fake drives this way).
    void addDrive(std::shared_ptr<CdDrive> drive);

    bool hasPhysicalDrives() const { return !physical_.empty(); }
    int count() const;
    std::shared_ptr<CdDrive> drive(QChar letter) const;
    std::vector<DriveRow> rows() const;

    DriveType driveType(const QString& root) const override;
    bool volumeInformation(const QString& root, uint32_t& serial, QString& label) const override;
    DiscText discText(const QString& root) const override;

    static constexpr int kMaxDrives = 'Z' - 'D' + 1;

private:
    struct Physical {
        QString identity;
        std::shared_ptr<CdDrive> drive;
    };

    std::shared_ptr<CdDrive> driveAtRoot(const QString& root) const;

    PhysicalDriveSource source_;
    std::vector<Physical> physical_;
    std::vector<std::shared_ptr<CdDrive>> images_;
};
