#pragma once
// The machine's CD drives under drive letters: physical drives first, then
// mounted disc images, lettered D, E, F, ... in that order.
#include "cdaudio/cd_drive.h"
#include "cdaudio/drive_service.h"

#include <QChar>

#include <memory>
#include <vector>

struct DriveRow {
    QChar letter;
    std::uint32_t serial = 0;  // 0 when there is no readable audio disc
    QString label;
};

class DriveTable : public DriveService {
public:
    void addPhysicalDrives();
    bool mountImage(const QString& path, QString* error);
    // Taken as a disc image would be (tests hand in fake drives this way).
    void addDrive(std::shared_ptr<CdDrive> drive);

    bool hasPhysicalDrives() const { return physicalCount_ > 0; }
    int count() const { return static_cast<int>(drives_.size()); }
    std::shared_ptr<CdDrive> drive(QChar letter) const;
    std::vector<DriveRow> rows() const;

    DriveType driveType(const QString& root) const override;
    bool volumeInformation(const QString& root, uint32_t& serial, QString& label) const override;

    static constexpr int kMaxDrives = 'Z' - 'D' + 1;

private:
    std::shared_ptr<CdDrive> driveAtRoot(const QString& root) const;

    std::vector<std::shared_ptr<CdDrive>> drives_;
    int physicalCount_ = 0;
};
