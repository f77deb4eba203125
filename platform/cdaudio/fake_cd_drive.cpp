/*
 * Fakes a CD drive for tests. The disc is built from track starts or lengths, the test script sets
 * or moves the tray, and the audio is computed from each sample's position on the disc. All state
 * sits behind one mutex, so a test thread can script the drive while a player thread calls toc and
 * readAudio. The tray state decides what the player sees: toc and readAudio only answer while it
 * is ClosedWithDisc.
 */
#include "platform/cdaudio/fake_cd_drive.h"

#include <cmath>
#include <cstring>

FakeCdDrive::FakeCdDrive(const std::vector<long>& trackStartFrames, long leadOutFrame, int firstTrack)
    : toc_(DiscToc::fromFrames(trackStartFrames, leadOutFrame, firstTrack))
{}

std::shared_ptr<FakeCdDrive> FakeCdDrive::withTrackFrames(const std::vector<long>& lengths, int firstTrack)
{
    std::vector<long> starts;
    starts.reserve(lengths.size());
    // Starts are cumulative from the lead-in. For example, lengths {1000, 2000} give starts {150,
    // 1150} and a lead-out at 3150.
    long frame = cdframes::kLeadIn;
    for (long length : lengths) {
        starts.push_back(frame);
        frame += length;
    }
    return std::make_shared<FakeCdDrive>(starts, frame, firstTrack);
}

std::shared_ptr<FakeCdDrive> FakeCdDrive::withTrackSeconds(const std::vector<double>& seconds, int firstTrack)
{
    std::vector<long> lengths;
    lengths.reserve(seconds.size());
    // At 75 frames a second, 2.5 s gives 187.5, which lround rounds to 188.
    for (double s : seconds)
        lengths.push_back(std::lround(s * cdframes::kPerSecond));
    return withTrackFrames(lengths, firstTrack);
}

QString FakeCdDrive::description() const
{
    return QStringLiteral("fake drive");
}

TrayState FakeCdDrive::trayState()
{
    std::lock_guard lock(mutex_);
    return tray_;
}

std::optional<DiscToc> FakeCdDrive::toc()
{
    std::lock_guard lock(mutex_);
    if (tray_ != TrayState::ClosedWithDisc)
        return std::nullopt;
    return toc_;
}

bool FakeCdDrive::openTray(QString* error)
{
    std::lock_guard lock(mutex_);
    if (trayBroken_) {
        if (error)
            *error = QStringLiteral("the tray does not move");
        return false;
    }
    tray_ = TrayState::Open;
    return true;
}

bool FakeCdDrive::closeTray(QString* error)
{
    std::lock_guard lock(mutex_);
    if (trayBroken_) {
        if (error)
            *error = QStringLiteral("the tray does not move");
        return false;
    }
    // Only an open tray changes here; a closed one keeps whatever setTrayState gave it. Whether a
    // disc is found depends on toc_ still listing tracks, and removeDisc empties that list.
    if (tray_ == TrayState::Open)
        tray_ = toc_.tracks.empty() ? TrayState::ClosedNoDisc : TrayState::ClosedWithDisc;
    return true;
}

// Ignores trayBroken_ and any disc check, so it can set states that the tray moves never produce.
void FakeCdDrive::setTrayState(TrayState state)
{
    std::lock_guard lock(mutex_);
    tray_ = state;
}

void FakeCdDrive::insertDisc(const DiscToc& toc)
{
    std::lock_guard lock(mutex_);
    toc_ = toc;
    tray_ = TrayState::ClosedWithDisc;
}

void FakeCdDrive::removeDisc()
{
    std::lock_guard lock(mutex_);
    toc_ = DiscToc{};
    if (tray_ == TrayState::ClosedWithDisc)
        tray_ = TrayState::ClosedNoDisc;
}

void FakeCdDrive::markDataTrack(int track)
{
    std::lock_guard lock(mutex_);
    // Every track with that number becomes data; a number not on the disc changes nothing.
    for (TocTrack& t : toc_.tracks)
        if (t.number == track)
            t.audio = false;
}

void FakeCdDrive::markUnreadable(long lsn)
{
    std::lock_guard lock(mutex_);
    unreadable_.insert(lsn);
}

void FakeCdDrive::setTrayMechanismBroken(bool broken)
{
    std::lock_guard lock(mutex_);
    trayBroken_ = broken;
}

std::int16_t FakeCdDrive::sampleAt(long sampleFrame)
{
    // A 441 Hz triangle at a fixed, moderate level: loud enough for level
    // checks, and each sample's position is recoverable from its phase.
    const long phase = sampleFrame % 100;
    // Phases 30 and 70 both give 30, so the level rises over 50 frames and falls over the next 50.
    // The (tri - 25) * 400 that follows spans -10000 to 10000.
    const long tri = phase < 50 ? phase : 100 - phase; // 0..50
    return static_cast<std::int16_t>((tri - 25) * 400);
}

ReadStatus FakeCdDrive::readAudio(long lsn, int count, std::uint8_t* out, unsigned /*generation*/)
{
    std::lock_guard lock(mutex_);
    if (tray_ != TrayState::ClosedWithDisc)
        return ReadStatus::NoDisc;
    // A count of 0 passes and returns Ok with nothing written. The bound is the lead-out, so
    // sectors of data tracks read like audio ones.
    if (count < 0 || lsn < 0 || lsn + count > toc_.leadOutLsn)
        return ReadStatus::OutOfRange;
    // This check runs before anything is written, so a read refused here leaves out untouched.
    for (long s = lsn; s < lsn + count; ++s)
        if (unreadable_.count(s))
            return ReadStatus::Unreadable;
    // out must hold count sectors of interleaved stereo, with two int16 values per sample frame.
    auto* samples = reinterpret_cast<std::int16_t*>(out);
    const long first = lsn * cdframes::kSampleFramesPerSector;
    const long frames = static_cast<long>(count) * cdframes::kSampleFramesPerSector;
    for (long i = 0; i < frames; ++i) {
        const std::int16_t v = sampleAt(first + i);
        samples[2 * i] = v;
        samples[2 * i + 1] = static_cast<std::int16_t>(-v);
    }
    // Only successful reads are counted, so sectorsRead reports exactly the sectors handed out.
    sectorsRead_ += count;
    return ReadStatus::Ok;
}
