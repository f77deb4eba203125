/*
 * Runs a physical CD drive through a DriveIo. A monitor thread polls its status, reads the table
 * of each newly seen disc and carries out the tray moves that openTray and closeTray queue.
 * readAudio reads sectors through a paranoia reader on the caller's thread. stateMutex_ guards the
 * snapshot (tray, table, problem, pending move), while readMutex_ guards the reader handles and
 * the next sector. The atomic generation_ rises on every eject, removal or new disc. Tables and
 * readers are stamped with one, so work that belongs to an older disc is dropped.
 */
#include "platform/cdaudio/physical_cd_drive.h"

#include "platform/cdaudio/cdio_drive_io.h"
#include "platform/cdaudio/cdio_log.h"
#include "platform/cdaudio/drive_reaper.h"

#include <QFile>
#include <QtDebug>

#include <cdio/cdio.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <linux/cdrom.h>

namespace {

bool isTransient(int status)
{
    // These are statuses a drive gives while spinning up or busy. applyStatus lets up to
    // kTransientChecks of them pass in a row before believing them.
    return status == CDS_DRIVE_NOT_READY || status == CDS_NO_INFO || status == -EIO || status == -EBUSY;
}

bool isRefused(int status)
{
    // Permission errors, reported as the cdrom-group problem.
    return status == -EACCES || status == -EPERM;
}

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The drive's table as the device uses it; nothing when it does not hold
// together. On a disc with a data session after the audio, the audio ends
// where the session's lead-out, lead-in and pregap begin.
std::optional<DiscToc> discTocFrom(const DriveIoToc& raw)
{
    DiscToc toc;
    for (const DriveIoTrack& t : raw.tracks)
        toc.tracks.push_back(TocTrack{t.number, t.startLsn, t.audio, t.audio && t.preemphasis});
    toc.leadOutLsn = raw.leadOutLsn;
    if (!toc.isConsistent())
        return std::nullopt;
    // Example: audio tracks followed by a data track starting at lastSessionLsn 200000 give an
    // audio end of 200000 - kSessionGapSectors. The end is set only when the track after the last
    // audio one is data in the later session, and the end still falls after that audio track's
    // start.
    if (raw.lastSessionLsn > 0) {
        const TocTrack* lastAudio = nullptr;
        for (const TocTrack& t : toc.tracks)
            if (t.audio && t.startLsn < raw.lastSessionLsn)
                lastAudio = &t;
        const TocTrack* next = lastAudio ? toc.track(lastAudio->number + 1) : nullptr;
        const long end = raw.lastSessionLsn - PhysicalCdDrive::kSessionGapSectors;
        if (next && !next->audio && next->startLsn >= raw.lastSessionLsn && end > lastAudio->startLsn)
            toc.audioEndLsn = end;
    }
    return toc;
}

} // namespace

PhysicalCdDrive::PhysicalCdDrive(QString device, std::shared_ptr<DriveIo> io, Monitor monitor)
    : device_(std::move(device)), io_(std::move(io))
{
    // Without Monitor::Thread no thread polls the drive, and requestMove returns without waiting
    // for an answer.
    if (monitor == Monitor::Thread)
        monitor_ = std::thread([this] { monitorLoop(); });
}

PhysicalCdDrive::~PhysicalCdDrive()
{
    {
        std::lock_guard lock(stateMutex_);
        // quit_ is set under the lock that the wait's predicate reads, so the monitor cannot miss
        // it between its check and its sleep.
        quit_ = true;
    }
    stateChanged_.notify_all();
    // The monitor is joined before the reader closes, because readTableFor on that thread may
    // otherwise reopen it afterwards.
    if (monitor_.joinable())
        monitor_.join();
    std::lock_guard lock(readMutex_);
    closeReaderLocked();
}

std::vector<QString> PhysicalCdDrive::listDevices()
{
    routeCdioLogToQt();
    std::vector<QString> devices;
    char** list = cdio_get_devices(DRIVER_DEVICE);
    // The list ends at a null entry, and the list pointer itself is checked for null.
    for (char** p = list; p && *p; ++p)
        devices.push_back(QFile::decodeName(*p));
    cdio_free_device_list(list);
    return devices;
}

PhysicalDriveSource PhysicalCdDrive::source()
{
    return source(&PhysicalCdDrive::listDevices, &makeCdioDriveIo);
}

PhysicalDriveSource PhysicalCdDrive::source(std::function<std::vector<QString>()> list,
                                            std::function<std::shared_ptr<DriveIo>(const QString& device)> makeIo)
{
    // One reaper is shared by every drive this source makes.
    auto reaper = std::make_shared<DriveReaper>();
    return PhysicalDriveSource{
        std::move(list),
        [reaper, makeIo = std::move(makeIo)](const QString& device) {
            return DriveReaper::share(reaper, std::make_unique<PhysicalCdDrive>(device, makeIo(device)));
        },
        {},
    };
}

// --- the snapshot -------------------------------------------------------------

TrayState PhysicalCdDrive::trayState()
{
    std::lock_guard lock(stateMutex_);
    return tray_;
}

std::optional<DiscToc> PhysicalCdDrive::toc()
{
    std::lock_guard lock(stateMutex_);
    return toc_;
}

QString PhysicalCdDrive::problem() const
{
    std::lock_guard lock(stateMutex_);
    return problem_;
}

void PhysicalCdDrive::reportProblemLocked(const QString& message)
{
    if (message == problem_)
        return; // once, not at every check
    problem_ = message;
    qWarning().noquote() << message;
}

// --- the monitor ----------------------------------------------------------------

void PhysicalCdDrive::monitorLoop()
{
    for (;;) {
        checkOnce();
        std::unique_lock lock(stateMutex_);
        // Sleeps kCheckInterval, but wakes early for quit or a queued tray move, so moves do not
        // wait out the interval.
        stateChanged_.wait_for(lock, kCheckInterval, [&] { return quit_ || pendingMove_ != Move::None; });
        if (quit_)
            return;
    }
}

void PhysicalCdDrive::checkOnce()
{
    Move move = Move::None;
    std::uint64_t id = 0;
    {
        std::lock_guard lock(stateMutex_);
        // Swapping takes the queued move and leaves None, so each request is performed once.
        // moving_ makes applyStatus ignore statuses read while the move runs outside the lock.
        std::swap(move, pendingMove_);
        id = moveRequested_;
        moving_ = move != Move::None;
    }
    if (move != Move::None)
        performMove(move, id);

    const int status = io_->status();
    // Media change is only asked while a disc is in; applyStatus treats a result of 1 as a new
    // disc.
    const int changed = status == CDS_DISC_OK ? io_->mediaChanged() : 0;
    applyStatus(status, changed);
}

void PhysicalCdDrive::applyStatus(int status, int changed)
{
    unsigned tableFor = 0;
    bool discLeft = false;
    {
        std::lock_guard lock(stateMutex_);
        // A tray request arrived while the drive was being asked: what the
        // drive said is already out of date.
        if (pendingMove_ != Move::None || moving_)
            return;
        // A run of transient statuses is ignored up to kTransientChecks. The next one, or any
        // other status, resets the count and is believed.
        if (isTransient(status) && transientChecks_ < kTransientChecks) {
            ++transientChecks_;
            return;
        }
        transientChecks_ = 0;
        // A non-negative status clears only a no-access problem; tray errors stay until a
        // different message replaces them.
        if (isRefused(status))
            reportProblemLocked(QStringLiteral("no access to %1: add your user to the cdrom group").arg(device_));
        else if (status >= 0 && problem_.startsWith(QStringLiteral("no access")))
            problem_.clear();

        if (status == CDS_DISC_OK) {
            // A disc seen after none, or reported changed, gets a new generation, and its table is
            // read afresh.
            if (!discPresent_ || changed == 1) {
                discPresent_ = true;
                ++generation_;
                toc_.reset();
                tray_ = TrayState::ClosedNoDisc; // until its table is read
                tocFailures_ = 0;
                tocRetryIn_ = 0;
            }
            // tocRetryIn_ counts checks to skip, because of the post-decrement. At 2, this check
            // and the next are skipped and the third one reads.
            if (!toc_ && tocRetryIn_-- <= 0)
                tableFor = generation_.load();
        } else {
            if (discPresent_) {
                ++generation_;
                discLeft = true;
            }
            discPresent_ = false;
            toc_.reset();
            tray_ = status == CDS_TRAY_OPEN ? TrayState::Open : TrayState::ClosedNoDisc;
        }
    }
    // The reader is closed outside stateMutex_, since readAudio takes readMutex_ before
    // stateMutex_ and taking them here in the opposite order could deadlock.
    if (discLeft) {
        std::lock_guard readLock(readMutex_);
        closeReaderLocked();
    }
    if (tableFor != 0)
        readTableFor(tableFor);
}

void PhysicalCdDrive::readTableFor(unsigned generation)
{
    // The table is read with no lock held, so tray requests and snapshot reads are not held up.
    // The generation check afterwards drops the result if the disc changed meanwhile.
    const std::optional<DriveIoToc> raw = io_->readToc();
    std::optional<DiscToc> table = raw ? discTocFrom(*raw) : std::nullopt;
    {
        std::lock_guard lock(stateMutex_);
        if (generation_.load() != generation)
            return; // ejected or swapped while reading
        if (!table) {
            // A disc whose table cannot be read is no disc to play; asking
            // again at every check would keep the drive seeking for nothing.
            tocRetryIn_ = std::min(1 << std::min(tocFailures_, 6), kMaxTocRetryChecks) - 1;
            ++tocFailures_;
            return;
        }
        table->generation = generation;
        toc_ = std::move(table);
        tray_ = TrayState::ClosedWithDisc;
    }
    openReaderFor(generation);
}

void PhysicalCdDrive::performMove(Move move, std::uint64_t id)
{
    int result = 0;
    if (move == Move::Open) {
        // Taking readMutex_ waits for a running readAudio. That read stops at its next sector,
        // because requestMove has already raised generation_.
        std::lock_guard readLock(readMutex_);
        closeReaderLocked();
        result = io_->eject();
    } else {
        result = io_->closeTray();
    }

    unsigned reopenFor = 0;
    {
        std::lock_guard lock(stateMutex_);
        moving_ = false;
        moveAnswered_ = id;
        moveResult_ = result;
        if (result == 0) {
            moveError_.clear();
        } else if (move == Move::Open) {
            // result is compared as a positive errno here.
            moveError_ = result == EBUSY
                             ? QStringLiteral("%1 is in use by another program").arg(device_)
                             : QStringLiteral("%1: the tray cannot be opened (%2)").arg(device_, errnoText(result));
            // Still the disc it was: back to it, under a new generation since
            // the reader was closed.
            tray_ = trayBeforeEject_;
            toc_ = tocBeforeEject_;
            // discPresent_ is restored too, so the next CDS_DISC_OK status is not taken for a new
            // disc.
            discPresent_ = toc_.has_value() || tray_ == TrayState::ClosedWithDisc;
            if (toc_)
                reopenFor = toc_->generation = ++generation_;
        } else {
            moveError_ = QStringLiteral("%1: the tray cannot be closed (%2)").arg(device_, errnoText(result));
        }
        if (result != 0)
            reportProblemLocked(moveError_);
    }
    // Wakes a requestMove waiting for moveAnswered_ to reach its id.
    stateChanged_.notify_all();
    if (reopenFor != 0)
        openReaderFor(reopenFor);
}

bool PhysicalCdDrive::requestMove(Move move, QString* error)
{
    std::unique_lock lock(stateMutex_);
    if (move == Move::Open) {
        // Only the first open of a run saves the snapshot. A repeated open before the first is
        // carried out would otherwise save the state that was already cleared.
        if (pendingMove_ != Move::Open && !moving_) {
            trayBeforeEject_ = tray_;
            tocBeforeEject_ = toc_;
        }
        // At once, so the reader stops at its next sector and the window
        // sees the tray open while the drive is still moving it.
        tray_ = TrayState::Open;
        toc_.reset();
        discPresent_ = false;
        ++generation_;
    }
    // A later request replaces one not yet taken. The earlier waiter still returns, because
    // moveAnswered_ reaches the later id, and it reports that move's result.
    pendingMove_ = move;
    const std::uint64_t id = ++moveRequested_;
    stateChanged_.notify_all();
    // With no monitor nobody answers. While a read is running the answer is not awaited either,
    // and true is returned.
    if (!monitor_.joinable() || reading_.load())
        return true;
    // On timeout the move stays queued and true is returned.
    stateChanged_.wait_for(lock, kTrayAnswerWait, [&] { return moveAnswered_ >= id; });
    if (moveAnswered_ >= id && moveResult_ != 0) {
        if (error)
            *error = moveError_;
        return false;
    }
    return true;
}

bool PhysicalCdDrive::openTray(QString* error)
{
    return requestMove(Move::Open, error);
}

bool PhysicalCdDrive::closeTray(QString* error)
{
    return requestMove(Move::Close, error);
}

// --- the reader -----------------------------------------------------------------

void PhysicalCdDrive::closeReaderLocked()
{
    // Handles are freed in the reverse order of opening, and a zero handle means nothing is open.
    // nextLsn_ of -1 forces a seek on the next read. Callers hold readMutex_.
    if (paranoia_)
        io_->freeParanoia(paranoia_);
    if (cdda_)
        io_->closeCdda(cdda_);
    if (deviceHandle_)
        io_->closeDevice(deviceHandle_);
    paranoia_ = cdda_ = deviceHandle_ = 0;
    readerGeneration_ = 0;
    nextLsn_ = -1;
}

bool PhysicalCdDrive::openReaderLocked()
{
    closeReaderLocked();
    deviceHandle_ = io_->openDevice();
    // Each step needs the one before. If any step fails, whatever did open is closed again.
    cdda_ = deviceHandle_ ? io_->openCdda(deviceHandle_) : 0;
    paranoia_ = cdda_ ? io_->openParanoia(cdda_) : 0;
    if (!paranoia_) {
        closeReaderLocked();
        return false;
    }
    return true;
}

void PhysicalCdDrive::openReaderFor(unsigned generation)
{
    // Paranoia probes the disc when it opens: done here, behind the window,
    // instead of at the first play.
    std::lock_guard readLock(readMutex_);
    // Skipped if the disc changed again after its table was read, or if a reader for this disc is
    // already open.
    if (generation_.load() != generation || (paranoia_ && readerGeneration_ == generation))
        return;
    if (openReaderLocked())
        readerGeneration_ = generation;
}

ReadStatus PhysicalCdDrive::failedRead(unsigned generation)
{
    nextLsn_ = -1;
    // A pulled disc or an unplugged drive fails its reads as a scratch does:
    // the drive tells them apart.
    if (generation_.load() != generation)
        return ReadStatus::NoDisc;
    // A disc-present or transient status means the disc is still there, so the sector is bad and
    // the reader stays open. Any other status closes the reader.
    if (const int status = io_->status(); status == CDS_DISC_OK || isTransient(status))
        return ReadStatus::Unreadable;
    closeReaderLocked();
    return ReadStatus::NoDisc;
}

ReadStatus PhysicalCdDrive::readAudio(long lsn, int count, std::uint8_t* out, unsigned generation)
{
    // Checked before readMutex_, so a read for an old disc does not queue behind another read.
    if (generation_.load() != generation)
        return ReadStatus::NoDisc;
    std::lock_guard readLock(readMutex_);
    // reading_ stays true for the whole read, early returns included, so requestMove does not wait
    // for a tray answer meanwhile.
    struct Reading {
        std::atomic<bool>& flag;
        explicit Reading(std::atomic<bool>& f) : flag(f) { flag = true; }
        ~Reading() { flag = false; }
    } reading(reading_);
    {
        std::lock_guard lock(stateMutex_);
        if (tray_ != TrayState::ClosedWithDisc || !toc_ || toc_->generation != generation)
            return ReadStatus::NoDisc;
        // Audio sectors of one track only: never a data sector, nor the gap
        // before a data session.
        const TocTrack* track = toc_->trackAtFrame(lsn + cdframes::kLeadIn);
        // Example: for a track starting at lsn 0 whose endFrame is 22650, lsn 0 with count 22500
        // ends exactly at 22650 and passes, while count 22501 is OutOfRange. A read never crosses
        // into the next track.
        if (count <= 0 || lsn < 0 || !track || !track->audio || lsn < track->startLsn
            || lsn + count + cdframes::kLeadIn > toc_->endFrame(track->number))
            return ReadStatus::OutOfRange;
    }
    // The reader opens here if the monitor's open failed or belongs to an earlier disc.
    if (!paranoia_ || readerGeneration_ != generation) {
        if (!openReaderLocked())
            return failedRead(generation);
        readerGeneration_ = generation;
    }
    // A read that continues where the last one stopped skips the seek.
    if (lsn != nextLsn_) {
        if (!io_->seek(paranoia_, lsn))
            return failedRead(generation);
        nextLsn_ = lsn;
    }
    for (int i = 0; i < count; ++i) {
        // An eject or a new disc stops the read at the next sector.
        if (generation_.load() != generation) {
            nextLsn_ = -1;
            return ReadStatus::NoDisc;
        }
        int errors = 0;
        const std::int16_t* sector = io_->read(paranoia_, errors);
        // Any error paranoia counted fails the whole read. Sectors already copied stay in out but
        // are reported as failed.
        if (!sector || errors > 0)
            return failedRead(generation);
        // out must hold count sectors of kBytesPerSector bytes each.
        std::memcpy(out + static_cast<std::size_t>(i) * cdframes::kBytesPerSector, sector, cdframes::kBytesPerSector);
        ++nextLsn_;
    }
    return ReadStatus::Ok;
}
