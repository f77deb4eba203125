#include "platform/cdaudio/cdio_drive_io.h"

#include "platform/cdaudio/cdio_log.h"
#include "platform/cdaudio/cdio_toc.h"

#include <QFile>

#include <cdio/cdio.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include <cerrno>
#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Fast enough for playback, slow enough to keep a drive quiet and give a
// scratched sector a few tries before the buffer runs dry.
constexpr int kReadSpeed = 8;
constexpr int kReadRetries = 3;

// Paranoia's callback carries no context; each reading thread counts its own.
thread_local int readErrors = 0;

void countReadErrors(long, paranoia_cb_mode_t mode)
{
    if (mode == PARANOIA_CB_READERR || mode == PARANOIA_CB_SKIP)
        ++readErrors;
}

class CdioDriveIo : public DriveIo {
public:
    explicit CdioDriveIo(const QString& device) : path_(QFile::encodeName(device)) { routeCdioLogToQt(); }

    int status() override { return control(CDROM_DRIVE_STATUS, CDSL_CURRENT); }
    int mediaChanged() override { return control(CDROM_MEDIA_CHANGED, CDSL_CURRENT); }

    // The reader's handles are the libraries' pointers carried as integers
    // (DriveIo::Handle), so they turn back into pointers here.
    // NOLINTBEGIN(performance-no-int-to-ptr)
    std::optional<DriveIoToc> readToc() override
    {
        CdIo_t* cdio = cdio_open(path_.constData(), DRIVER_DEVICE);
        if (!cdio)
            return std::nullopt;
        std::optional<DriveIoToc> toc = tocOf(cdio);
        cdio_destroy(cdio);
        return toc;
    }

    int eject() override { return asErrno(control(CDROMEJECT)); }
    int closeTray() override { return asErrno(control(CDROMCLOSETRAY)); }

    Handle openDevice() override { return reinterpret_cast<Handle>(cdio_open(path_.constData(), DRIVER_DEVICE)); }

    Handle openCdda(Handle device) override
    {
        cdrom_drive_t* cdda =
            cdio_cddap_identify_cdio(reinterpret_cast<CdIo_t*>(device), CDDA_MESSAGE_FORGETIT, nullptr);
        if (!cdda)
            return 0;
        if (cdio_cddap_open(cdda) != 0) {
            cdio_cddap_close_no_free_cdio(cdda);
            return 0;
        }
        cdio_cddap_speed_set(cdda, kReadSpeed); // not every drive takes it
        return reinterpret_cast<Handle>(cdda);
    }

    Handle openParanoia(Handle cdda) override
    {
        cdrom_paranoia_t* paranoia = cdio_paranoia_init(reinterpret_cast<cdrom_drive_t*>(cdda));
        // Overlap checking only: full verification re-reads a scratch for
        // seconds while the sound runs dry, and skipping lets a failed read
        // come back (counted) instead of retrying forever.
        if (paranoia)
            cdio_paranoia_modeset(paranoia, PARANOIA_MODE_OVERLAP);
        return reinterpret_cast<Handle>(paranoia);
    }

    void freeParanoia(Handle paranoia) override { cdio_paranoia_free(reinterpret_cast<cdrom_paranoia_t*>(paranoia)); }
    void closeCdda(Handle cdda) override { cdio_cddap_close_no_free_cdio(reinterpret_cast<cdrom_drive_t*>(cdda)); }
    void closeDevice(Handle device) override { cdio_destroy(reinterpret_cast<CdIo_t*>(device)); }

    bool seek(Handle paranoia, long lsn) override
    {
        return cdio_paranoia_seek(reinterpret_cast<cdrom_paranoia_t*>(paranoia), static_cast<int32_t>(lsn), SEEK_SET)
               == lsn;
    }

    const std::int16_t* read(Handle paranoia, int& errors) override
    {
        readErrors = 0;
        const int16_t* sector =
            cdio_paranoia_read_limited(reinterpret_cast<cdrom_paranoia_t*>(paranoia), &countReadErrors, kReadRetries);
        errors = readErrors;
        return sector;
    }
    // NOLINTEND(performance-no-int-to-ptr)

private:
    // The ioctl's result, or -errno; a descriptor that needs no disc.
    int control(unsigned long request, long argument = 0) const
    {
        const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return -errno;
        int result = ::ioctl(fd, request, argument);
        if (result < 0)
            result = -errno;
        ::close(fd);
        return result;
    }

    static int asErrno(int result) { return result < 0 ? -result : 0; }

    static std::optional<DriveIoToc> tocOf(CdIo_t* cdio)
    {
        auto read = readCdioTracks(cdio);
        if (!read)
            return std::nullopt;
        DriveIoToc toc;
        toc.tracks = std::move(read->tracks);
        toc.leadOutLsn = read->leadOutLsn;
        lsn_t lastSession = 0;
        if (cdio_get_last_session(cdio, &lastSession) == DRIVER_OP_SUCCESS && lastSession > 0)
            toc.lastSessionLsn = lastSession;
        return toc;
    }

    const QByteArray path_;
};

} // namespace

std::unique_ptr<DriveIo> makeCdioDriveIo(const QString& device)
{
    return std::make_unique<CdioDriveIo>(device);
}
