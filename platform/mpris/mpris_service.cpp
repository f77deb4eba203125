/*
 * Puts an MprisPlayer on the session bus. The service owns two adaptors that export the root and
 * player interfaces, and every bus call reaches the player through them. Property reads go
 * straight to the player. Actions and volume writes act on the player and then call refresh.
 * refresh compares a snapshot of status, track, disc presence and volume with the one last
 * announced, and sends one PropertiesChanged with the differences. publish must succeed before
 * refresh sends anything, and the snapshot it takes becomes the baseline.
 */
#include "platform/mpris/mpris_service.h"

#include "platform/mpris/mpris_adaptors.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace mpris {
namespace {

// Sent as the trackid whenever the track number is 0 or less.
const QString kNoTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");

// Metadata and SetPosition both build the id here, so the id the desktop sends back matches. For
// example, 3 gives a path ending in /track/3.
QString trackId(int number)
{
    return number > 0 ? QStringLiteral("/org/quillon/track/%1").arg(number) : kNoTrack;
}

// Stopped is the fall-through, so any value outside the two other cases is also reported as
// Stopped.
QString statusText(Playback playback)
{
    switch (playback) {
    case Playback::Playing:
        return QStringLiteral("Playing");
    case Playback::Paused:
        return QStringLiteral("Paused");
    case Playback::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

} // namespace

// connection_ starts unconnected, and nothing is sent on it until publish replaces it.
MprisService::MprisService(MprisPlayer& player, QString desktopEntry, QObject* parent)
    : QObject(parent), player_(player), desktopEntry_(std::move(desktopEntry)), connection_(QString())
{
    // The adaptors become children of this object, so Qt deletes them with it. registerObject
    // later exports both their interfaces on the same path.
    new RootAdaptor(this, *this);
    new PlayerAdaptor(this, *this);
}

MprisService::~MprisService()
{
    // Only a published service holds the name and the path, so an unpublished one leaves the bus
    // untouched.
    if (published_) {
        connection_.unregisterService(QLatin1String(kServiceName));
        connection_.unregisterObject(QLatin1String(kObjectPath));
    }
}

bool MprisService::publish(QDBusConnection connection)
{
    // A second publish is refused, so one service never takes the name twice.
    if (published_ || !connection.isConnected())
        return false;
    if (!connection.registerObject(QLatin1String(kObjectPath), this))
        return false;
    // If the name is taken, the object already registered is removed again, so a failure leaves
    // nothing registered.
    if (!connection.registerService(QLatin1String(kServiceName))) {
        connection.unregisterObject(QLatin1String(kObjectPath));
        return false;
    }
    connection_ = connection;
    published_ = true;
    // Takes the current state as already announced. Without this, the first refresh would report
    // every property against the empty defaults of Shown.
    announced_ = shownNow();
    return true;
}

QString MprisService::playbackStatus()
{
    return statusText(player_.playback());
}

QVariantMap MprisService::metadata()
{
    const TrackInfo track = player_.track();
    QVariantMap map;
    map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId(track.number))));
    // Without a disc, only the NoTrack id is sent and every other key is left out.
    if (track.number <= 0)
        return map;
    map.insert(QStringLiteral("mpris:length"), qlonglong(track.lengthUs));
    map.insert(QStringLiteral("xesam:title"), track.title);
    map.insert(QStringLiteral("xesam:album"), track.album);
    // xesam:artist is a list of names, so the single artist is wrapped in one.
    map.insert(QStringLiteral("xesam:artist"), QStringList{track.artist});
    map.insert(QStringLiteral("xesam:trackNumber"), track.number);
    // The key is sent only when there is a cover, so its absence means there is none.
    if (!track.artUrl.isEmpty())
        map.insert(QStringLiteral("mpris:artUrl"), track.artUrl);
    return map;
}

MprisService::Shown MprisService::shownNow()
{
    return {playbackStatus(), player_.track(), player_.hasDisc(), player_.volume()};
}

void MprisService::refresh()
{
    // Before publish there is nothing to send on, so nothing is compared or recorded.
    if (!published_)
        return;
    const Shown now = shownNow();
    QVariantMap changed;
    if (now.status != announced_.status)
        changed.insert(QStringLiteral("PlaybackStatus"), now.status);
    // TrackInfo compares every field, so a new cover alone also resends the whole Metadata map.
    if (!(now.track == announced_.track))
        changed.insert(QStringLiteral("Metadata"), metadata());
    // All five Can properties read hasDisc, so they always change together.
    if (now.disc != announced_.disc) {
        for (const char* name : {"CanGoNext", "CanGoPrevious", "CanPlay", "CanPause", "CanSeek"})
            changed.insert(QLatin1String(name), now.disc);
    }
    // The comparison is exact, so any change in level is announced, however small.
    if (now.volume != announced_.volume)
        changed.insert(QStringLiteral("Volume"), now.volume);
    // The snapshot is updated even when nothing differs, so a second refresh with no change sends
    // nothing.
    announced_ = now;
    if (changed.isEmpty())
        return;
    QDBusMessage signal =
        QDBusMessage::createSignal(QLatin1String(kObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    // The arguments are the interface name, the changed values and an empty list of invalidated
    // names.
    signal << QLatin1String(kPlayerInterface) << changed << QStringList();
    connection_.send(signal);
}

RootAdaptor::RootAdaptor(QObject* object, MprisService& service) : QDBusAbstractAdaptor(object), service_(service) {}

QString RootAdaptor::identity() const
{
    return QStringLiteral("Quillon");
}

QString RootAdaptor::desktopEntry() const
{
    return service_.desktopEntry();
}

void RootAdaptor::Raise()
{
    service_.player().raise();
}

void RootAdaptor::Quit()
{
    service_.player().quit();
}

PlayerAdaptor::PlayerAdaptor(QObject* object, MprisService& service) : QDBusAbstractAdaptor(object), service_(service)
{}

QString PlayerAdaptor::playbackStatus() const
{
    return service_.playbackStatus();
}

QVariantMap PlayerAdaptor::metadata() const
{
    return service_.metadata();
}

// Position is read on demand and never compared by refresh. Only Seek and SetPosition report
// moves, through Seeked.
qlonglong PlayerAdaptor::position() const
{
    return service_.player().positionUs();
}

bool PlayerAdaptor::hasDisc() const
{
    return service_.player().hasDisc();
}

// Each call acts as the deck's button does, then tells the desktop.
#define MPRIS_ACTION(method, call)                                                                                     \
    void PlayerAdaptor::method()                                                                                       \
    {                                                                                                                  \
        service_.player().call();                                                                                      \
        service_.refresh();                                                                                            \
    }
// Each generated slot calls the player and then refresh, so the change signal is sent before the
// slot returns.
MPRIS_ACTION(Next, next)
MPRIS_ACTION(Previous, previous)
MPRIS_ACTION(Pause, pause)
MPRIS_ACTION(PlayPause, playPause)
MPRIS_ACTION(Stop, stop)
MPRIS_ACTION(Play, play)
#undef MPRIS_ACTION

// Relative to where the track is: before its start is its start, past its
// end is the next track. Any offset the desktop sends is summed without
// wrapping round.
double PlayerAdaptor::volume() const
{
    return service_.player().volume();
}

void PlayerAdaptor::setVolume(double level)
{
    // Not a number leaves the volume as it is.
    if (std::isnan(level))
        return;
    // Levels outside 0 to 1 are clamped, so 1.7 becomes 1 and -1 becomes 0, keeping the range
    // MprisPlayer promises for setVolume.
    service_.player().setVolume(std::clamp(level, 0.0, 1.0));
    service_.refresh();
}

void PlayerAdaptor::Seek(qlonglong offset)
{
    MprisPlayer& player = service_.player();
    qlonglong target = 0;
    // A sum past the qlonglong range stops at that range's end instead of wrapping. For example,
    // the largest offset from 5 s stays at the maximum and so goes on to the next track.
    if (__builtin_add_overflow(player.positionUs(), offset, &target))
        target = offset < 0 ? std::numeric_limits<qlonglong>::min() : std::numeric_limits<qlonglong>::max();
    // Any target before the start becomes 0.
    target = std::max<qlonglong>(0, target);
    const qlonglong length = player.track().lengthUs;
    // With a known length, a target at or past it moves to the next track, for example 5 s plus 55
    // s on a 60 s track. A length of 0, as with no disc, always goes to seekTo.
    if (length > 0 && target >= length)
        player.next();
    else if (player.seekTo(target))
        emit Seeked(player.positionUs());
    // refresh runs in every branch, so a track change made by next() is announced as new Metadata.
    service_.refresh();
}

void PlayerAdaptor::SetPosition(const QDBusObjectPath& trackId, qlonglong position)
{
    // Only for the track still playing, and only within it.
    const TrackInfo track = service_.player().track();
    // A stale trackid, a negative position or one past the length is ignored without a refresh. A
    // position equal to the length is accepted.
    if (trackId.path() != mpris::trackId(track.number) || position < 0 || position > track.lengthUs)
        return;
    // Seeked is emitted only when the player reports that it moved, and carries the position it
    // reports afterwards.
    if (service_.player().seekTo(position))
        emit Seeked(service_.player().positionUs());
    service_.refresh();
}

} // namespace mpris
