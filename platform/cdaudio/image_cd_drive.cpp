#include "cdaudio/image_cd_drive.h"

#include "cdaudio/cdio_log.h"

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

    DiscToc toc;
    const track_t first = cdio_get_first_track_num(cdio);
    const track_t count = cdio_get_num_tracks(cdio);
    if (first != CDIO_INVALID_TRACK && count != CDIO_INVALID_TRACK) {
        for (int n = first; n < first + count; ++n) {
            const auto number = static_cast<track_t>(n);
            const lsn_t lsn = cdio_get_track_lsn(cdio, number);
            if (lsn == CDIO_INVALID_LSN)
                break;
            toc.tracks.push_back(TocTrack{n, lsn, cdio_get_track_format(cdio, number) == TRACK_FORMAT_AUDIO});
        }
        // Lengths come from these differences, never from the per-track
        // sector counts, which are 0 when the first track is not 1.
        toc.leadOutLsn = cdio_get_track_lsn(cdio, CDIO_CDROM_LEADOUT_TRACK);
    }
    if (static_cast<int>(toc.tracks.size()) != count || !toc.isConsistent()) {
        cdio_destroy(cdio);
        return fail(QStringLiteral("the table of contents is damaged"));
    }
    return std::shared_ptr<ImageCdDrive>(new ImageCdDrive(cdio, path, std::move(toc)));
}

ImageCdDrive::ImageCdDrive(CdIo_t* cdio, QString path, DiscToc toc)
    : cdio_(cdio), path_(std::move(path)), toc_(std::move(toc))
{
}

// Never cdio_eject_media: on an image it frees the image, and cdio_destroy
// would free it again.
ImageCdDrive::~ImageCdDrive() { cdio_destroy(cdio_); }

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

ReadStatus ImageCdDrive::readAudio(long lsn, int count, std::uint8_t* out)
{
    std::lock_guard lock(mutex_);
    if (tray_ != TrayState::ClosedWithDisc)
        return ReadStatus::NoDisc;
    // libcdio happily "reads" past the lead-out of an image.
    if (count <= 0 || lsn < 0 || lsn + count > toc_.leadOutLsn)
        return ReadStatus::OutOfRange;
    if (cdio_read_audio_sectors(cdio_, out, static_cast<lsn_t>(lsn), static_cast<uint32_t>(count))
        != DRIVER_OP_SUCCESS)
        return ReadStatus::Unreadable;
    return ReadStatus::Ok;
}
