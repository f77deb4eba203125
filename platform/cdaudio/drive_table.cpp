#include "cdaudio/drive_table.h"

#include "cdaudio/image_cd_drive.h"
#include "cdaudio/physical_cd_drive.h"
#include "cdaudio/volume_serial.h"

#include <algorithm>

namespace {

const QString kAudioCdLabel = QStringLiteral("Audio CD");

}  // namespace

void DriveTable::addPhysicalDrives()
{
    for (const QString& device : PhysicalCdDrive::listDevices()) {
        if (count() == kMaxDrives)
            return;
        const auto known = drives_.begin() + physicalCount_;
        if (std::find_if(drives_.begin(), known, [&](const auto& d) { return d->description() == device; }) != known)
            continue;  // asked twice
        drives_.insert(drives_.begin() + physicalCount_, std::make_shared<PhysicalCdDrive>(device));
        ++physicalCount_;
    }
}

bool DriveTable::mountImage(const QString& path, QString* error)
{
    if (count() == kMaxDrives) {
        if (error)
            *error = QStringLiteral("%1: no drive letter is left").arg(path);
        return false;
    }
    auto image = ImageCdDrive::open(path, error);
    if (!image)
        return false;
    drives_.push_back(std::move(image));
    return true;
}

void DriveTable::addDrive(std::shared_ptr<CdDrive> drive)
{
    if (drive && count() < kMaxDrives)
        drives_.push_back(std::move(drive));
}

std::shared_ptr<CdDrive> DriveTable::drive(QChar letter) const
{
    const int index = letter.toUpper().unicode() - 'D';
    if (index < 0 || index >= count())
        return nullptr;
    return drives_[static_cast<std::size_t>(index)];
}

std::shared_ptr<CdDrive> DriveTable::driveAtRoot(const QString& root) const
{
    // "D:\", and the forms without the backslash or in lower case.
    const bool wellFormed = (root.size() == 2 || (root.size() == 3 && root[2] == QLatin1Char('\\')))
        && root[1] == QLatin1Char(':');
    return wellFormed ? drive(root[0]) : nullptr;
}

std::vector<DriveRow> DriveTable::rows() const
{
    std::vector<DriveRow> rows;
    for (int i = 0; i < count(); ++i) {
        DriveRow row;
        row.letter = QChar('D' + i);
        volumeInformation(QString(row.letter) + QStringLiteral(":\\"), row.serial, row.label);
        rows.push_back(row);
    }
    return rows;
}

DriveType DriveTable::driveType(const QString& root) const
{
    return driveAtRoot(root) ? DriveType::CdRom : DriveType::NoDrive;
}

bool DriveTable::volumeInformation(const QString& root, uint32_t& serial, QString& label) const
{
    const auto drive = driveAtRoot(root);
    if (!drive)
        return false;
    const std::optional<DiscToc> toc = drive->toc();
    if (!toc || !toc->hasAudio())
        return false;
    serial = audioDiscSerial(*toc);
    label = kAudioCdLabel;
    return true;
}
