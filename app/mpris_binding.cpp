/*
 * Adapts the running QuillonApp to the mpris::MprisPlayer interface that the desktop's media
 * service calls. Queries read the app's PlayerState, disc record and media device, and commands go
 * to the same PlayerEngine operations the deck uses. publish registers the service and only then
 * starts the timer, whose ticks call the service's refresh. Track lengths are cached by disc
 * serial and track number.
 */
#include "app/mpris_binding.h"

#include "app/quillon_app.h"
#include "discinfo/disc_record.h"
#include "discinfo/musicbrainz/cover_art_fetcher.h"
#include "mixer/volume_mixer.h"
#include "platform/cdaudio/disc_toc.h"

#include <QFileInfo>
#include <QUrl>

#include <cmath>
#include <utility>

namespace {
// Often enough that a desktop's track title follows the deck's board.
constexpr int kWatchMs = 500;
const QString kDesktopEntryName = QStringLiteral("quillon");

// The desktop counts in microseconds, the drive in frames of 1/75 s.
constexpr int64_t kUsPerSecond = 1'000'000;
int64_t framesToUs(long frames)
{
    // Multiplying before dividing keeps the precision; one frame gives 1,000,000 / 75 = 13,333 µs
    // after integer division.
    return frames * kUsPerSecond / cdframes::kPerSecond;
}
// Rounded to the nearest frame, so a position read back lands on its frame.
long usToFrames(int64_t us)
{
    // Adding half a second's worth before dividing rounds rather than truncates. For 13,333 µs,
    // (13,333 × 75 + 500,000) / 1,000,000 = 1,499,975 / 1,000,000 = 1 frame, where truncation
    // would give 0.
    return static_cast<long>((us * cdframes::kPerSecond + kUsPerSecond / 2) / kUsPerSecond);
}
} // namespace

MprisBinding::MprisBinding(QuillonApp& app, QObject* parent)
    : QObject(parent), app_(app), service_(*this, kDesktopEntryName)
{
    watch_.setInterval(kWatchMs);
    // The timer is only set up here; it runs once publish succeeds.
    connect(&watch_, &QTimer::timeout, &service_, &mpris::MprisService::refresh);
}

bool MprisBinding::publish(QDBusConnection connection)
{
    // On failure the timer never starts, so no refreshes are sent.
    if (!service_.publish(std::move(connection)))
        return false;
    watch_.start();
    return true;
}

bool MprisBinding::hasDisc()
{
    return app_.state().playMode != PlayMode::NoDisc;
}

mpris::Playback MprisBinding::playback()
{
    const PlayerState& state = app_.state();
    // No disc and a stopped deck both report Stopped; otherwise the paused flag picks Paused or
    // Playing.
    if (!hasDisc() || state.stopped)
        return mpris::Playback::Stopped;
    return state.paused ? mpris::Playback::Paused : mpris::Playback::Playing;
}

mpris::TrackInfo MprisBinding::track()
{
    if (!hasDisc())
        return {};
    const PlayerState& state = app_.state();
    const DiscRecord& record = app_.record();
    const int number = state.currentTrack;
    // The cache key is the disc serial plus the track number, and both start at 0. A failed length
    // query caches 0 µs until either of them changes.
    if (state.discSerial != lengthSerial_ || number != lengthTrack_) {
        long frames = 0;
        lengthUs_ = app_.media().getTrackLengthFrames(number, frames) == 0 ? framesToUs(frames) : 0;
        lengthSerial_ = state.discSerial;
        lengthTrack_ = number;
    }
    // A cover an earlier lookup fetched for this disc, if there is one.
    const QString cover = discCoverPath(state.discSerial);
    // Only a file that exists becomes a file URL; otherwise the art URL is empty.
    const QString artUrl = QFileInfo::exists(cover) ? QUrl::fromLocalFile(cover).toString() : QString();
    return {number, trackNameOf(record, number).trimmed(), record.title.trimmed(), record.artist.trimmed(), lengthUs_,
            artUrl};
}

int64_t MprisBinding::positionUs()
{
    // A stopped deck reports position 0, and so does a failed device query.
    if (playback() == mpris::Playback::Stopped)
        return 0;
    long frames = 0;
    if (app_.media().getPositionFrames(frames) != 0)
        return 0;
    return framesToUs(frames);
}

void MprisBinding::raise()
{
    app_.restoreMain();
}

void MprisBinding::quit()
{
    // After the reply has gone: Shutdown ends the process.
    QTimer::singleShot(0, &app_, &QuillonApp::shutdown);
}

void MprisBinding::play()
{
    app_.engine().play();
}

void MprisBinding::pause()
{
    // pauseResume toggles, so it is called only while playing; otherwise a pause request would
    // resume a paused deck.
    if (playback() == mpris::Playback::Playing)
        app_.engine().pauseResume();
}

void MprisBinding::playPause()
{
    app_.engine().playPause();
}

void MprisBinding::stop()
{
    app_.engine().stopPlayback();
}

void MprisBinding::next()
{
    app_.engine().skipNext();
}

void MprisBinding::previous()
{
    app_.engine().skipPrevious();
}

bool MprisBinding::seekTo(int64_t positionUs)
{
    // The desktop's position lies within the current track and is first rounded to the nearest
    // frame.
    return app_.engine().seekInTrack(usToFrames(positionUs));
}

double MprisBinding::volume()
{
    // Divided by the mixer's maximum, so the maximum level reads as 1.0.
    return static_cast<double>(app_.state().cdVolume) / VolumeMixer::kMaxLevel;
}

void MprisBinding::setVolume(double level)
{
    // The desktop's fraction is scaled back and rounded to the nearest whole level, so 0.5 gives
    // half the maximum.
    app_.setCdVolume(static_cast<int>(std::lround(level * VolumeMixer::kMaxLevel)));
}
