#include "platform/cdaudio/image_cd_drive.h"

#include "platform/cdaudio/cdio_log.h"
#include "platform/cdaudio/cdio_toc.h"
#include "platform/cdaudio/image_sheet_check.h"

#include <QFileInfo>

#include <cdio/cdio.h>

#include <cstring>
#include <sys/stat.h>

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
    if (const std::optional<QString> refusal = sheetRefusal(sheetLibcdioReads(path)))
        return fail(*refusal);
    CdIo_t* cdio = cdio_open(QFile::encodeName(path).constData(), DRIVER_UNKNOWN);
    if (!cdio)
        return fail(QStringLiteral("not a disc image that can be read"));

    std::optional<DiscToc> toc = readCdioToc(cdio);
    if (!toc) {
        cdio_destroy(cdio);
        return fail(QStringLiteral("the table of contents is damaged"));
    }
    // A cue sheet's driver names its .bin as the source; a .toc's names the
    // sheet itself.
    QByteArray dataFile;
    const char* source = cdio_get_arg(cdio, "source");
    const char* sheet = cdio_get_arg(cdio, "cue");
    if (source && sheet && std::strcmp(source, sheet) != 0)
        dataFile = source;
    return std::shared_ptr<ImageCdDrive>(new ImageCdDrive(cdio, path, std::move(dataFile), std::move(*toc)));
}

ImageCdDrive::ImageCdDrive(CdIo_t* cdio, QString path, QByteArray dataFile, DiscToc toc)
    : cdio_(cdio), path_(std::move(path)), dataFile_(std::move(dataFile)), toc_(std::move(toc))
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
    // libcdio keeps the .bin open and counts a short read as a whole one,
    // leaving the buffer as it was: a file cut short or removed since the
    // image was opened would play stale sound. Looked at after the read, so
    // a cut made while it ran is seen too.
    if (!dataFileReaches(lsn + count))
        return ReadStatus::Unreadable;
    return ReadStatus::Ok;
}

bool ImageCdDrive::dataFileReaches(long lsn) const
{
    if (dataFile_.isEmpty())
        return true;
    struct stat info {};
    if (::stat(dataFile_.constData(), &info) != 0)
        return false;
    return info.st_size >= static_cast<off_t>(lsn) * cdframes::kBytesPerSector;
}
