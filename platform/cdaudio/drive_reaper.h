#pragma once
// Ends drives on a thread of its own. Ending a physical drive waits for its
// monitor thread, which may be in the middle of a slow table read or an
// eject; whoever lets go of a drive last (the window thread, at a rescan
// that no longer finds it or at a "close") must not wait for that.
#include "platform/cdaudio/cd_drive.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class DriveReaper {
public:
    DriveReaper() = default;
    // Ends every drive it was handed, then its thread.
    ~DriveReaper();
    DriveReaper(const DriveReaper&) = delete;
    DriveReaper& operator=(const DriveReaper&) = delete;

    // The drive, shared: once its last holder lets go, it is ended on the
    // reaper's thread. The reaper lives as long as any drive it shares.
    static std::shared_ptr<CdDrive> share(const std::shared_ptr<DriveReaper>& reaper, std::unique_ptr<CdDrive> drive);

private:
    void take(std::unique_ptr<CdDrive> drive);
    void loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::unique_ptr<CdDrive>> ending_;
    bool quit_ = false;
    std::thread worker_; // started with the first drive to end
};
