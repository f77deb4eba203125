/*
 * Fakes the drive calls PhysicalCdDrive makes, with one mutex guarding all state and one condition
 * variable serving both latches. Each call logs its line under the lock before answering, so
 * calls() shows the order in which the drive's threads made them. Handles count up from 1 and are
 * never reused, and the live set catches a handle given back that is not open. eject and read mark
 * themselves blocked and wake waiters before waiting on their hold flag, so a test can catch
 * either call in progress.
 */
#include "platform/cdaudio/testing/recording_drive_io.h"

#include "platform/cdaudio/disc_toc.h"

#include <algorithm>
#include <chrono>

// Tracks are numbered 1, 2, ... in the order of starts.
DriveIoToc RecordingDriveIo::audioDisc(const std::vector<long>& starts, long leadOut)
{
    DriveIoToc toc;
    int number = 1;
    for (long start : starts)
        toc.tracks.push_back(DriveIoTrack{number++, start, true, false});
    toc.leadOutLsn = leadOut;
    return toc;
}

void RecordingDriveIo::setStatus(int status)
{
    std::lock_guard lock(mutex_);
    status_ = status;
}

void RecordingDriveIo::setMediaChanged()
{
    std::lock_guard lock(mutex_);
    mediaChanged_ = true;
}

void RecordingDriveIo::setToc(std::optional<DriveIoToc> toc)
{
    std::lock_guard lock(mutex_);
    toc_ = std::move(toc);
}

void RecordingDriveIo::setEjectResult(int error)
{
    std::lock_guard lock(mutex_);
    ejectResult_ = error;
}

void RecordingDriveIo::failOpenAt(Step step)
{
    std::lock_guard lock(mutex_);
    failAt_ = step;
}

void RecordingDriveIo::setSeekFails(bool fails)
{
    std::lock_guard lock(mutex_);
    seekFails_ = fails;
}

void RecordingDriveIo::setUnreadable(long lsn)
{
    std::lock_guard lock(mutex_);
    unreadable_.insert(lsn);
}

void RecordingDriveIo::holdReads()
{
    std::lock_guard lock(mutex_);
    holding_ = true;
}

// The flag is cleared under the lock and the waiters woken after it is dropped; each waiter checks
// holding_ again, so no release is missed.
void RecordingDriveIo::releaseReads()
{
    {
        std::lock_guard lock(mutex_);
        holding_ = false;
    }
    changed_.notify_all();
}

// False when no read waits within ten seconds; passes at once if one is already waiting.
bool RecordingDriveIo::waitForBlockedRead()
{
    std::unique_lock lock(mutex_);
    // Generous: only a broken drive makes this wait at all long.
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return blockedReads_ > 0; });
}

void RecordingDriveIo::holdEjects()
{
    std::lock_guard lock(mutex_);
    holdingEjects_ = true;
}

void RecordingDriveIo::releaseEjects()
{
    {
        std::lock_guard lock(mutex_);
        holdingEjects_ = false;
    }
    changed_.notify_all();
}

bool RecordingDriveIo::waitForBlockedEject()
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return blockedEjects_ > 0; });
}

std::vector<std::string> RecordingDriveIo::calls() const
{
    std::lock_guard lock(mutex_);
    return calls_;
}

int RecordingDriveIo::countOf(const std::string& call) const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

void RecordingDriveIo::clearCalls()
{
    std::lock_guard lock(mutex_);
    calls_.clear();
}

int RecordingDriveIo::liveHandles() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(live_.size());
}

int RecordingDriveIo::badReleases() const
{
    std::lock_guard lock(mutex_);
    return badReleases_;
}

// Callers already hold mutex_.
void RecordingDriveIo::record(std::string call)
{
    calls_.push_back(std::move(call));
}

int RecordingDriveIo::status()
{
    std::lock_guard lock(mutex_);
    record("status");
    return status_;
}

int RecordingDriveIo::mediaChanged()
{
    std::lock_guard lock(mutex_);
    record("media_changed");
    return std::exchange(mediaChanged_, false) ? 1 : 0;
}

std::optional<DriveIoToc> RecordingDriveIo::readToc()
{
    std::lock_guard lock(mutex_);
    record("toc");
    return toc_;
}

int RecordingDriveIo::eject()
{
    std::unique_lock lock(mutex_);
    record("eject");
    // Counted and announced before waiting, so waitForBlockedEject sees the eject while it is
    // held; with ejects not held the wait passes at once.
    ++blockedEjects_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return !holdingEjects_; });
    --blockedEjects_;
    return ejectResult_;
}

int RecordingDriveIo::closeTray()
{
    std::lock_guard lock(mutex_);
    record("close_tray");
    return 0;
}

// A failure at the chosen step gives handle 0 and opens nothing, though the call is still logged;
// the step stays set, so every later open at that step fails as well.
DriveIo::Handle RecordingDriveIo::open(const char* call, Step step)
{
    std::lock_guard lock(mutex_);
    record(call);
    if (failAt_ == step)
        return 0;
    const Handle handle = nextHandle_++;
    live_.insert(handle);
    return handle;
}

void RecordingDriveIo::release(const char* call, Handle handle)
{
    std::lock_guard lock(mutex_);
    // Logged with the handle, e.g. "free_paranoia 3"; erasing nothing means the handle was never
    // given out or was already given back.
    record(std::string(call) + " " + std::to_string(handle));
    if (live_.erase(handle) == 0)
        ++badReleases_;
}

DriveIo::Handle RecordingDriveIo::openDevice()
{
    return open("open_device", Step::Device);
}
DriveIo::Handle RecordingDriveIo::openCdda(Handle)
{
    return open("open_cdda", Step::Cdda);
}
DriveIo::Handle RecordingDriveIo::openParanoia(Handle)
{
    return open("open_paranoia", Step::Paranoia);
}
void RecordingDriveIo::freeParanoia(Handle paranoia)
{
    release("free_paranoia", paranoia);
}
void RecordingDriveIo::closeCdda(Handle cdda)
{
    release("close_cdda", cdda);
}
void RecordingDriveIo::closeDevice(Handle device)
{
    release("close_device", device);
}

bool RecordingDriveIo::seek(Handle, long lsn)
{
    std::lock_guard lock(mutex_);
    record("seek " + std::to_string(lsn));
    if (seekFails_)
        return false;
    position_ = lsn;
    return true;
}

const std::int16_t* RecordingDriveIo::read(Handle, int& errors)
{
    std::unique_lock lock(mutex_);
    // The position moves on with each read, held or not, and no lead-out bounds it.
    const long lsn = position_++;
    record("read " + std::to_string(lsn));
    ++blockedReads_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return !holding_; });
    --blockedReads_;
    // A sector set unreadable still comes back, with its error counted, as paranoia would give it.
    errors = unreadable_.count(lsn) ? 1 : 0;
    // Every sample of a sector holds its LSN, so a test sees which was read.
    sector_.assign(cdframes::kBytesPerSector / 2, static_cast<std::int16_t>(lsn));
    return sector_.data();
}
