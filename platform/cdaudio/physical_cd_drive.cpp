#include "cdaudio/physical_cd_drive.h"

#include "cdaudio/cdio_log.h"
#include "cdaudio/cdio_toc.h"

#include <QFile>

#include <cdio/cdio.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr int kParanoiaRetries = 5;

// The kernel's view of the drive, from a descriptor that does not need a disc.
class DriveHandle {
public:
    explicit DriveHandle(const QString& device)
        : fd_(::open(QFile::encodeName(device).constData(), O_RDONLY | O_NONBLOCK))
    {
    }
    ~DriveHandle()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool valid() const { return fd_ >= 0; }
    int control(unsigned long request, long argument = 0) const { return ::ioctl(fd_, request, argument); }

private:
    int fd_;
};

std::optional<DiscToc> readToc(const QString& device)
{
    CdIo_t* cdio = cdio_open(QFile::encodeName(device).constData(), DRIVER_DEVICE);
    if (!cdio)
        return std::nullopt;
    std::optional<DiscToc> toc = readCdioToc(cdio);
    cdio_destroy(cdio);
    return toc;
}

}  // namespace

PhysicalCdDrive::PhysicalCdDrive(QString device) : device_(std::move(device)) { routeCdioLogToQt(); }

PhysicalCdDrive::~PhysicalCdDrive()
{
    std::lock_guard lock(readMutex_);
    closeReaderLocked();
}

std::vector<QString> PhysicalCdDrive::listDevices()
{
    routeCdioLogToQt();
    std::vector<QString> devices;
    char** list = cdio_get_devices(DRIVER_DEVICE);
    for (char** p = list; p && *p; ++p)
        devices.push_back(QFile::decodeName(*p));
    cdio_free_device_list(list);
    return devices;
}

PhysicalDriveSource PhysicalCdDrive::source()
{
    return PhysicalDriveSource{
        &PhysicalCdDrive::listDevices,
        [](const QString& device) -> std::shared_ptr<CdDrive> { return std::make_shared<PhysicalCdDrive>(device); },
    };
}

void PhysicalCdDrive::refreshLocked()
{
    const auto now = std::chrono::steady_clock::now();
    if (everChecked_ && now - checkedAt_ < kStatusInterval)
        return;
    everChecked_ = true;
    checkedAt_ = now;

    TrayState state = TrayState::ClosedNoDisc;
    if (DriveHandle drive(device_); drive.valid()) {
        const int status = drive.control(CDROM_DRIVE_STATUS, CDSL_CURRENT);
        if (status == CDS_TRAY_OPEN)
            state = TrayState::Open;
        else if (status == CDS_DISC_OK)
            state = TrayState::ClosedWithDisc;
    }
    if (state == TrayState::ClosedWithDisc && tray_ != TrayState::ClosedWithDisc) {
        toc_ = readToc(device_);  // once per disc, not per question
        ++discGeneration_;
    }
    if (state != TrayState::ClosedWithDisc)
        toc_.reset();
    // A disc whose table cannot be read is no disc to play; the table is
    // tried again at the next check.
    tray_ = state == TrayState::ClosedWithDisc && !toc_ ? TrayState::ClosedNoDisc : state;
}

TrayState PhysicalCdDrive::trayState()
{
    std::lock_guard lock(stateMutex_);
    refreshLocked();
    return tray_;
}

std::optional<DiscToc> PhysicalCdDrive::toc()
{
    std::lock_guard lock(stateMutex_);
    refreshLocked();
    return toc_;
}

void PhysicalCdDrive::closeReaderLocked()
{
    if (paranoia_)
        cdio_paranoia_free(paranoia_);
    if (cdda_)
        cdio_cddap_close_no_free_cdio(cdda_);
    if (cdio_)
        cdio_destroy(cdio_);
    paranoia_ = nullptr;
    cdda_ = nullptr;
    cdio_ = nullptr;
    nextLsn_ = -1;
}

bool PhysicalCdDrive::openReaderLocked()
{
    closeReaderLocked();
    cdio_ = cdio_open(QFile::encodeName(device_).constData(), DRIVER_DEVICE);
    if (!cdio_)
        return false;
    cdda_ = cdio_cddap_identify_cdio(cdio_, CDDA_MESSAGE_FORGETIT, nullptr);
    if (!cdda_ || cdio_cddap_open(cdda_) != 0) {
        closeReaderLocked();
        return false;
    }
    paranoia_ = cdio_paranoia_init(cdda_);
    if (!paranoia_) {
        closeReaderLocked();
        return false;
    }
    cdio_paranoia_modeset(paranoia_, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
    return true;
}

bool PhysicalCdDrive::openTray(QString* error)
{
    std::lock_guard readLock(readMutex_);
    closeReaderLocked();
    DriveHandle drive(device_);
    const bool ok = drive.valid() && drive.control(CDROMEJECT) == 0;
    if (!ok && error)
        *error = QStringLiteral("%1: the tray cannot be opened (%2)").arg(device_, QString::fromLocal8Bit(std::strerror(errno)));
    std::lock_guard lock(stateMutex_);
    everChecked_ = false;
    return ok;
}

bool PhysicalCdDrive::closeTray(QString* error)
{
    std::lock_guard readLock(readMutex_);
    closeReaderLocked();
    DriveHandle drive(device_);
    const bool ok = drive.valid() && drive.control(CDROMCLOSETRAY) == 0;
    if (!ok && error)
        *error = QStringLiteral("%1: the tray cannot be closed (%2)").arg(device_, QString::fromLocal8Bit(std::strerror(errno)));
    std::lock_guard lock(stateMutex_);
    everChecked_ = false;
    return ok;
}

ReadStatus PhysicalCdDrive::readAudio(long lsn, int count, std::uint8_t* out)
{
    std::lock_guard readLock(readMutex_);
    unsigned generation = 0;
    {
        std::lock_guard lock(stateMutex_);
        if (tray_ != TrayState::ClosedWithDisc || !toc_)
            return ReadStatus::NoDisc;
        if (count <= 0 || lsn < 0 || lsn + count > toc_->leadOutLsn)
            return ReadStatus::OutOfRange;
        generation = discGeneration_;
    }
    if (!paranoia_ || readerGeneration_ != generation) {
        if (!openReaderLocked())
            return ReadStatus::Unreadable;
        readerGeneration_ = generation;
    }
    if (lsn != nextLsn_) {
        cdio_paranoia_seek(paranoia_, static_cast<int32_t>(lsn), SEEK_SET);
        nextLsn_ = lsn;
    }
    for (int i = 0; i < count; ++i) {
        const int16_t* sector = cdio_paranoia_read_limited(paranoia_, nullptr, kParanoiaRetries);
        if (!sector) {
            nextLsn_ = -1;
            return ReadStatus::Unreadable;
        }
        std::memcpy(out + static_cast<std::size_t>(i) * cdframes::kBytesPerSector, sector, cdframes::kBytesPerSector);
        ++nextLsn_;
    }
    return ReadStatus::Ok;
}
