#pragma once
// A drive under PhysicalCdDrive for tests: answers what the test sets,
// records every call as a line ("status", "read 150", "free_paranoia 3"),
// hands out numbered handles and counts each one given back, and can hold
// reads or ejects on a latch until the test lets them go.
#include "platform/cdaudio/drive_io.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class RecordingDriveIo : public DriveIo {
public:
    // Steps of the reader's opening, for failOpenAt.
    enum class Step { None, Device, Cdda, Paranoia };

    // A disc of tracks at the given LSNs (all audio) and its lead-out.
    static DriveIoToc audioDisc(const std::vector<long>& starts, long leadOut);

    void setStatus(int status);
    void setMediaChanged(); // the next media-change check says 1, once
    void setToc(std::optional<DriveIoToc> toc);
    void setEjectResult(int error);
    void failOpenAt(Step step);
    void setSeekFails(bool fails);
    void setUnreadable(long lsn);

    // Reads wait until released; waitForBlockedRead returns once one waits.
    void holdReads();
    void releaseReads();
    bool waitForBlockedRead();
    // Ejects likewise (a drive slow to move its tray).
    void holdEjects();
    void releaseEjects();
    bool waitForBlockedEject();

    std::vector<std::string> calls() const;
    int countOf(const std::string& call) const;
    void clearCalls();
    // Handles opened and not given back, and handles given back twice or never opened.
    int liveHandles() const;
    int badReleases() const;

    int status() override;
    int mediaChanged() override;
    std::optional<DriveIoToc> readToc() override;
    int eject() override;
    int closeTray() override;
    Handle openDevice() override;
    Handle openCdda(Handle device) override;
    Handle openParanoia(Handle cdda) override;
    void freeParanoia(Handle paranoia) override;
    void closeCdda(Handle cdda) override;
    void closeDevice(Handle device) override;
    bool seek(Handle paranoia, long lsn) override;
    const std::int16_t* read(Handle paranoia, int& errors) override;

private:
    void record(std::string call);
    Handle open(const char* call, Step step);
    void release(const char* call, Handle handle);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> calls_;
    int status_ = 4; // CDS_DISC_OK
    bool mediaChanged_ = false;
    std::optional<DriveIoToc> toc_;
    int ejectResult_ = 0;
    Step failAt_ = Step::None;
    bool seekFails_ = false;
    std::set<long> unreadable_;
    bool holding_ = false;
    int blockedReads_ = 0;
    bool holdingEjects_ = false;
    int blockedEjects_ = 0;
    Handle nextHandle_ = 1;
    std::set<Handle> live_;
    int badReleases_ = 0;
    long position_ = 0;
    std::vector<std::int16_t> sector_;
};
