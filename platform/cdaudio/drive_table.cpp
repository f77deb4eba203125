/*
 * Keeps the drive-letter table: physical drives from the source, with duplicates removed by
 * identity, followed by mounted images and added drives, up to kMaxDrives (D to Z, 23). Letters
 * are positions, so a rescan that drops a physical drive moves every later letter down by one. A
 * root such as "D:\" resolves to a drive, and that drive's table of contents supplies the serial,
 * label and CD-Text the DriveService queries report.
 */
#include "platform/cdaudio/drive_table.h"

#include "platform/cdaudio/image_cd_drive.h"
#include "platform/cdaudio/volume_serial.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <sys/stat.h>

namespace {

const QString kAudioCdLabel = QStringLiteral("Audio CD");

} // namespace

QString driveIdentity(const QString& device)
{
    // canonicalFilePath resolves links and is empty for a path that no longer exists, which leaves
    // the identity empty.
    QString path = QFileInfo(device).canonicalFilePath();
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    // Device nodes are compared by st_rdev, so two nodes of one drive, such as /dev/cdrom and
    // /dev/sr0, give the same identity.
    if (S_ISBLK(info.st_mode) || S_ISCHR(info.st_mode))
        return QStringLiteral("device %1").arg(static_cast<qulonglong>(info.st_rdev));
    return path;
}

DriveTable::DriveTable(PhysicalDriveSource source) : source_(std::move(source)) {}

void DriveTable::rescan()
{
    if (!source_.list || !source_.open)
        return;
    std::vector<Physical> now;
    for (const QString& device : source_.list()) {
        // Devices past the last letter are ignored.
        if (static_cast<int>(now.size()) == kMaxDrives)
            break;
        // /dev/cdrom and /dev/sr0 are often the same drive, and so may be a
        // second node that is no link; a node that has gone is nothing.
        const QString identity = source_.identity ? source_.identity(device) : driveIdentity(device);
        const auto same = [&](const Physical& p) { return p.identity == identity; };
        if (identity.isEmpty() || std::find_if(now.begin(), now.end(), same) != now.end())
            continue;
        const auto known = std::find_if(physical_.begin(), physical_.end(), same);
        // A drive already known keeps its object; only a new one is opened, by its resolved path,
        // and one that fails to open is left out.
        if (known != physical_.end())
            now.push_back(*known);
        else if (auto drive = source_.open(QFileInfo(device).canonicalFilePath()))
            now.push_back(Physical{identity, std::move(drive)});
    }
    physical_ = std::move(now);
}

bool DriveTable::mountImage(const QString& path, QString* error)
{
    // count() includes images, so once all 23 letters are taken, whatever their kind, no more
    // images mount.
    if (count() == kMaxDrives) {
        if (error)
            *error = QStringLiteral("%1: no drive letter is left").arg(path);
        return false;
    }
    auto image = ImageCdDrive::open(path, error);
    if (!image)
        return false;
    images_.push_back(std::move(image));
    return true;
}

void DriveTable::addDrive(std::shared_ptr<CdDrive> drive)
{
    if (drive && count() < kMaxDrives)
        images_.push_back(std::move(drive));
}

int DriveTable::count() const
{
    // Capped because a rescan can add physical drives after images have taken letters, pushing the
    // sum past kMaxDrives.
    return static_cast<int>(std::min(physical_.size() + images_.size(), std::size_t{kMaxDrives}));
}

std::shared_ptr<CdDrive> DriveTable::drive(QChar letter) const
{
    // 'e' or 'E' gives index 1: the second physical drive, or the first image when there is only
    // one physical drive.
    const int index = letter.toUpper().unicode() - 'D';
    if (index < 0 || index >= count())
        return nullptr;
    const auto at = static_cast<std::size_t>(index);
    return at < physical_.size() ? physical_[at].drive : images_[at - physical_.size()];
}

std::shared_ptr<CdDrive> DriveTable::driveAtRoot(const QString& root) const
{
    // "D:\", and the forms without the backslash or in lower case.
    const bool wellFormed =
        (root.size() == 2 || (root.size() == 3 && root[2] == QLatin1Char('\\'))) && root[1] == QLatin1Char(':');
    return wellFormed ? drive(root[0]) : nullptr;
}

std::vector<DriveRow> DriveTable::rows() const
{
    std::vector<DriveRow> rows;
    for (int i = 0; i < count(); ++i) {
        DriveRow row;
        row.letter = QChar('D' + i);
        // For a drive without a readable audio disc, serial stays 0 and the label empty, since
        // volumeInformation touches neither.
        volumeInformation(QString(row.letter) + QStringLiteral(":\\"), row.serial, row.label);
        rows.push_back(row);
    }
    return rows;
}

DiscText DriveTable::discText(const QString& root) const
{
    const auto drive = driveAtRoot(root);
    if (!drive)
        return {};
    const std::optional<DiscToc> toc = drive->toc();
    return toc ? toc->text : DiscText();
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
    // A disc without any audio track is treated here as having no readable disc.
    if (!toc || !toc->hasAudio())
        return false;
    serial = audioDiscSerial(*toc);
    label = kAudioCdLabel;
    return true;
}
