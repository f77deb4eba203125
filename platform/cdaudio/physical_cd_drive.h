#pragma once
// A CD drive of the machine. One monitor thread per drive owns everything
// that touches the drive but the audio: status and media-change checks, the
// table of contents (read once per disc, retried with growing pauses when it
// cannot be read), tray moves, and opening the reader once a table is known.
// The window thread only reads the monitor's snapshot, so it never waits for
// the drive; an eject bumps the disc generation at once, and the reader
// checks the generation between sectors and gives up.
#include "platform/cdaudio/cd_drive.h"
#include "platform/cdaudio/drive_io.h"
#include "platform/cdaudio/drive_table.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class PhysicalCdDrive : public CdDrive {
public:
    // Thread: a monitor thread checks every kCheckInterval and at once on a
    // tray request. Manual: nothing runs until checkOnce() is called (tests).
    enum class Monitor { Thread, Manual };

    PhysicalCdDrive(QString device, std::shared_ptr<DriveIo> io, Monitor monitor = Monitor::Thread);
    ~PhysicalCdDrive() override;
    PhysicalCdDrive(const PhysicalCdDrive&) = delete;
    PhysicalCdDrive& operator=(const PhysicalCdDrive&) = delete;

    // libcdio's drive nodes in its order, as it names them (/dev/cdrom and
    // /dev/sr0 may both be there): cheap enough for every detection pass.
    static std::vector<QString> listDevices();
    // The machine's drives for a DriveTable.
    static PhysicalDriveSource source();
    // Drives at the nodes list gives, each over the calls makeIo makes for
    // it. A drive let go of is ended behind the window (DriveReaper).
    static PhysicalDriveSource source(std::function<std::vector<QString>()> list,
                                      std::function<std::shared_ptr<DriveIo>(const QString& device)> makeIo);

    QString description() const override { return device_; }
    TrayState trayState() override;
    std::optional<DiscToc> toc() override;
    unsigned discGeneration() override { return generation_.load(); }
    bool openTray(QString* error) override;
    bool closeTray(QString* error) override;
    ReadStatus readAudio(long lsn, int count, std::uint8_t* out, unsigned generation) override;
    QString problem() const override;

    // One pass of the monitor: a requested tray move, then the drive's
    // status, a media change and, when due, the table.
    void checkOnce();

    static constexpr std::chrono::milliseconds kCheckInterval{500};
    // Not-ready, no-info and failed checks in a row that keep the last known
    // state (a drive spinning up, a bus glitch).
    static constexpr int kTransientChecks = 3;
    // Checks to wait before reading an unreadable table again: 1, 2, 4, ... up to this.
    static constexpr int kMaxTocRetryChecks = 64;
    // Lead-out, lead-in and pregap between the audio and a data session.
    static constexpr long kSessionGapSectors = 11400;
    // How long a tray request waits for an answer the drive gives at once
    // (a refusal); a move that takes longer goes on behind the window.
    // Not waited for while a read holds the drive: the monitor cannot ask it.
    static constexpr std::chrono::milliseconds kTrayAnswerWait{25};

private:
    enum class Move { None, Open, Close };

    void monitorLoop();
    void performMove(Move move, std::uint64_t id);
    void applyStatus(int status, int changed);
    void readTableFor(unsigned generation);
    bool requestMove(Move move, QString* error);
    void reportProblemLocked(const QString& message);
    ReadStatus failedRead(unsigned generation);

    void closeReaderLocked();
    bool openReaderLocked();
    void openReaderFor(unsigned generation);

    const QString device_;
    const std::shared_ptr<DriveIo> io_;

    // The snapshot, and the requests the monitor answers.
    mutable std::mutex stateMutex_;
    std::condition_variable stateChanged_;
    TrayState tray_ = TrayState::ClosedNoDisc;
    std::optional<DiscToc> toc_;
    std::atomic<unsigned> generation_{0};
    bool discPresent_ = false; // the last firm status said "disc"
    int transientChecks_ = 0;
    int tocFailures_ = 0;
    int tocRetryIn_ = 0;
    Move pendingMove_ = Move::None;
    bool moving_ = false;
    std::uint64_t moveRequested_ = 0;
    std::uint64_t moveAnswered_ = 0;
    int moveResult_ = 0;
    QString moveError_;
    TrayState trayBeforeEject_ = TrayState::ClosedNoDisc;
    std::optional<DiscToc> tocBeforeEject_;
    QString problem_;
    bool quit_ = false;

    // The reader belongs to whoever holds readMutex_: the playback thread
    // while reading, the monitor while opening it or moving the tray (the
    // kernel refuses to eject a drive that is open twice).
    std::mutex readMutex_;
    std::atomic<bool> reading_{false};
    DriveIo::Handle deviceHandle_ = 0;
    DriveIo::Handle cdda_ = 0;
    DriveIo::Handle paranoia_ = 0;
    unsigned readerGeneration_ = 0;
    long nextLsn_ = -1;

    std::thread monitor_;
};
