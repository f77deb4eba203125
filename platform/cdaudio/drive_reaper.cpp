/*
 * Destroys released drives on a worker thread. The deleter that share() builds queues the drive,
 * and loop() ends each queued batch with the lock released. The destructor sets quit_ and joins,
 * and the worker first drains whatever is still queued.
 */
#include "platform/cdaudio/drive_reaper.h"

DriveReaper::~DriveReaper()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

std::shared_ptr<CdDrive> DriveReaper::share(const std::shared_ptr<DriveReaper>& reaper, std::unique_ptr<CdDrive> drive)
{
    return std::shared_ptr<CdDrive>(drive.release(),
                                    [reaper](CdDrive* ended) { reaper->take(std::unique_ptr<CdDrive>(ended)); });
}

void DriveReaper::take(std::unique_ptr<CdDrive> drive)
{
    {
        std::lock_guard lock(mutex_);
        ending_.push_back(std::move(drive));
        if (!worker_.joinable())
            worker_ = std::thread([this] { loop(); });
    }
    changed_.notify_all();
}

void DriveReaper::loop()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return quit_ || !ending_.empty(); });
        if (ending_.empty())
            return; // quit, with nothing left to end
        std::vector<std::unique_ptr<CdDrive>> batch;
        batch.swap(ending_);
        // The drives are destroyed without the lock, so take() can keep queueing while a slow
        // ending runs.
        lock.unlock();
        batch.clear();
        lock.lock();
    }
}
