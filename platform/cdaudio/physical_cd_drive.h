#pragma once
// A CD drive of the machine, through libcdio: tray and disc state from the
// kernel, the table of contents when a disc arrives, audio through paranoia's
// error-correcting reader.
#include "cdaudio/cd_drive.h"
#include "cdaudio/drive_table.h"

#include <chrono>
#include <mutex>
#include <vector>

typedef struct _CdIo CdIo_t;
typedef struct cdrom_drive_s cdrom_drive_t;
typedef struct cdrom_paranoia_s cdrom_paranoia_t;

class PhysicalCdDrive : public CdDrive {
public:
    explicit PhysicalCdDrive(QString device);
    ~PhysicalCdDrive() override;

    // libcdio's drive nodes in its order, as it names them (/dev/cdrom and
    // /dev/sr0 may both be there): cheap enough for every detection pass.
    static std::vector<QString> listDevices();
    // The machine's drives for a DriveTable.
    static PhysicalDriveSource source();

    QString description() const override { return device_; }
    TrayState trayState() override;
    std::optional<DiscToc> toc() override;
    bool openTray(QString* error) override;
    bool closeTray(QString* error) override;
    ReadStatus readAudio(long lsn, int count, std::uint8_t* out) override;

private:
    void refreshLocked();
    void closeReaderLocked();
    bool openReaderLocked();

    const QString device_;

    // Tray and table, asked for by the window thread many times a second:
    // the drive itself is asked at most every kStatusInterval.
    static constexpr std::chrono::milliseconds kStatusInterval{500};
    std::mutex stateMutex_;
    TrayState tray_ = TrayState::ClosedNoDisc;
    std::optional<DiscToc> toc_;
    unsigned discGeneration_ = 0;
    std::chrono::steady_clock::time_point checkedAt_{};
    bool everChecked_ = false;

    // The reader belongs to the playback thread; opening the tray closes it,
    // since the kernel refuses to eject a drive that is open twice.
    std::mutex readMutex_;
    CdIo_t* cdio_ = nullptr;
    cdrom_drive_t* cdda_ = nullptr;
    cdrom_paranoia_t* paranoia_ = nullptr;
    unsigned readerGeneration_ = 0;
    long nextLsn_ = -1;
};
