#include "platform/cdaudio/image_cd_drive.h"

#include "platform/cdaudio/cdio_log.h"
#include "platform/cdaudio/cdio_toc.h"

#include <QFileInfo>

#include <cdio/cdio.h>

std::shared_ptr<ImageCdDrive> ImageCdDrive::open(const QString& path, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, why);
        return nullptr;
    };
    routeCdioLogToQt();
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("no such file"));
    CdIo_t* cdio = cdio_open(QFile::encodeName(path).constData(), DRIVER_UNKNOWN);
    if (!cdio)
        return fail(QStringLiteral("not a disc image that can be read"));

    std::optional<DiscToc> toc = readCdioToc(cdio);
    if (!toc) {
        cdio_destroy(cdio);
        return fail(QStringLiteral("the table of contents is damaged"));
    }
    return std::shared_ptr<ImageCdDrive>(new ImageCdDrive(cdio, path, std::move(*toc)));
}

ImageCdDrive::ImageCdDrive(CdIo_t* cdio, QString path, DiscToc toc)
    : cdio_(cdio), path_(std::move(path)), toc_(std::move(toc))
{}

// Never cdio_eject_media: on an image it frees the image, and cdio_destroy
// would free it again.
ImageCdDrive::~ImageCdDrive()
{
    cdio_destroy(cdio_);
}

TrayState ImageCdDrive::trayState()
{
    std::lock_guard lock(mutex_);
    return tray_;
}

std::optional<DiscToc> ImageCdDrive::toc()
{
    std::lock_guard lock(mutex_);
    if (tray_ != TrayState::ClosedWithDisc)
        return std::nullopt;
    return toc_;
}

bool ImageCdDrive::openTray(QString*)
{
    std::lock_guard lock(mutex_);
    tray_ = TrayState::Open;
    return true;
}

bool ImageCdDrive::closeTray(QString*)
{
    std::lock_guard lock(mutex_);
    tray_ = TrayState::ClosedWithDisc;
    return true;
}

ReadStatus ImageCdDrive::readAudio(long lsn, int count, std::uint8_t* out, unsigned /*generation*/)
{
    std::lock_guard lock(mutex_);
    if (tray_ != TrayState::ClosedWithDisc)
        return ReadStatus::NoDisc;
    // libcdio happily "reads" past the lead-out of an image.
    if (count <= 0 || lsn < 0 || lsn + count > toc_.leadOutLsn)
        return ReadStatus::OutOfRange;
    if (cdio_read_audio_sectors(cdio_, out, static_cast<lsn_t>(lsn), static_cast<uint32_t>(count)) != DRIVER_OP_SUCCESS)
        return ReadStatus::Unreadable;
    return ReadStatus::Ok;
}
