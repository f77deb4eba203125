#pragma once
// A scripted drive for tests: a disc laid out in frames, synthetic samples
// that can be told apart by position, a tray the test opens and closes "by
// hand", sectors that cannot be read, and a disc that vanishes.
#include "platform/cdaudio/cd_drive.h"

#include <atomic>
#include <mutex>
#include <set>
#include <vector>

class FakeCdDrive : public CdDrive {
public:
    // Track starts and lead-out as absolute frames (lead-in included).
    FakeCdDrive(const std::vector<long>& trackStartFrames, long leadOutFrame, int firstTrack = 1);
    // Track 1 at frame 150, each track as long as given, in whole frames.
    static std::shared_ptr<FakeCdDrive> withTrackFrames(const std::vector<long>& lengths, int firstTrack = 1);
    static std::shared_ptr<FakeCdDrive> withTrackSeconds(const std::vector<double>& seconds, int firstTrack = 1);

    QString description() const override;
    TrayState trayState() override;
    std::optional<DiscToc> toc() override;
    bool openTray(QString* error) override;
    bool closeTray(QString* error) override;
    ReadStatus readAudio(long lsn, int count, std::uint8_t* out, unsigned generation) override;

    // What the user does at the drive itself.
    void setTrayState(TrayState state);
    void insertDisc(const DiscToc& toc);
    // The disc is gone; closing the tray afterwards finds none.
    void removeDisc();
    void markDataTrack(int track);
    void markUnreadable(long lsn);
    void setTrayMechanismBroken(bool broken);

    // The sample value the drive holds at a sample frame of the disc (left
    // channel; the right channel is its negation).
    static std::int16_t sampleAt(long sampleFrameFromLsn0);

    long sectorsRead() const { return sectorsRead_.load(); }

private:
    mutable std::mutex mutex_;
    DiscToc toc_;
    TrayState tray_ = TrayState::ClosedWithDisc;
    std::set<long> unreadable_;
    bool trayBroken_ = false;
    std::atomic<long> sectorsRead_{0};
};
