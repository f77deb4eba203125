// The player's bus object as a desktop sees it, on a private bus of the
// test's own (skipped where dbus-daemon is not installed).
#include "platform/mpris/mpris_service.h"
#include "testsupport/private_bus.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace mpris;

// Records each command in calls and answers queries from public fields that the tests set
// directly. Track n lasts n minutes, and with no disc the track is an empty TrackInfo.
class FakePlayer final : public MprisPlayer {
public:
    Playback state = Playback::Stopped;
    int current = 1;
    bool disc = true;
    int64_t position = 0;
    QString art;
    QStringList calls;

    Playback playback() override { return state; }
    TrackInfo track() override
    {
        // An empty TrackInfo has number 0, which the service sends as NoTrack.
        if (!disc)
            return {};
        // The length is current times 60,000,000 µs, so track 1 lasts 60 s and track 2 lasts 120
        // s.
        return {current,      QStringLiteral("Song %1").arg(current), QStringLiteral("The Album"), QStringLiteral("Band"),
                int64_t(current) * 60'000'000, art};
    }
    int64_t positionUs() override { return position; }
    bool hasDisc() override { return disc; }
    void raise() override { calls << "raise"; }
    void quit() override { calls << "quit"; }
    void play() override
    {
        calls << "play";
        state = Playback::Playing;
    }
    void pause() override
    {
        calls << "pause";
        state = Playback::Paused;
    }
    void playPause() override
    {
        calls << "playPause";
        state = state == Playback::Playing ? Playback::Paused : Playback::Playing;
    }
    void stop() override
    {
        calls << "stop";
        state = Playback::Stopped;
    }
    void next() override
    {
        calls << "next";
        ++current;
    }
    void previous() override
    {
        calls << "previous";
        --current;
    }
    bool seekTo(int64_t us) override
    {
        calls << QStringLiteral("seekTo %1").arg(us);
        position = us;
        // Reports success only while playing, so the service emits Seeked only in that state.
        return state == Playback::Playing;
    }
    double level = 0.5;
    double volume() override { return level; }
    void setVolume(double to) override
    {
        calls << QStringLiteral("setVolume %1").arg(to);
        level = to;
    }
};

// Collects the PropertiesChanged signals the desktop receives.
class ChangeListener : public QObject {
    Q_OBJECT
public:
    // Each entry is the changed-properties map of one signal, in the order the signals arrived.
    QList<QVariantMap> changes;

    // Hears the player's announcements on the desktop's connection.
    bool listenOn(QDBusConnection& desktop)
    {
        // Matches the service name, path and interface of the announcement, and delivers its three
        // arguments to changed.
        return desktop.connect(kServiceName, kObjectPath, "org.freedesktop.DBus.Properties", "PropertiesChanged", this,
                               SLOT(changed(QString, QVariantMap, QStringList)));
    }
public slots:
    void changed(const QString& interface, const QVariantMap& properties, const QStringList&)
    {
        // Announcements for other interfaces are not counted.
        if (interface == QLatin1String(kPlayerInterface))
            changes << properties;
    }
};

QDBusMessage call(QDBusConnection& bus, const char* interface, const char* method, const QVariantList& args = {})
{
    // Addresses the player by its well-known name, as a desktop would.
    QDBusMessage message = QDBusMessage::createMethodCall(kServiceName, kObjectPath, interface, method);
    message.setArguments(args);
    // The player answers on this thread, so wait with the events running.
    return bus.call(message, QDBus::BlockWithGui);
}

QVariant property(QDBusConnection& bus, const char* interface, const char* name)
{
    const QDBusMessage reply = call(bus, "org.freedesktop.DBus.Properties", "Get",
                                    {QString::fromLatin1(interface), QString::fromLatin1(name)});
    // Get answers with the value wrapped in a QDBusVariant, which is unwrapped here.
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

QVariantMap metadataOf(const QVariant& value)
{
    QVariantMap map;
    // A map nested in a variant arrives as a QDBusArgument and must be demarshalled before its
    // keys can be read.
    value.value<QDBusArgument>() >> map;
    return map;
}

// The service published on a private bus, the desktop connected beside it
// and listening for the player's announcements.
class OnTheBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a daemon the fixture skips each test instead of failing it.
        if (!bus_.ok())
            GTEST_SKIP() << "no dbus-daemon";
        // The player and the desktop use separate connections, so every announcement really
        // crosses the bus.
        ASSERT_TRUE(service_.publish(bus_.connect("player")));
        desktop_ = bus_.connect("desktop");
        ASSERT_TRUE(listener_.listenOn(desktop_));
    }

    PrivateBus bus_;
    FakePlayer player_;
    MprisService service_{player_, "quillon"};
    // Replaced in SetUp, and the named connection it starts with is never connected.
    QDBusConnection desktop_{QStringLiteral("not yet")};
    ChangeListener listener_;
};

// A connection that was never opened makes publish fail, and refresh on the unpublished service
// sends nothing.
TEST(MprisService, WithoutABusNothingIsPublished)
{
    FakePlayer player;
    MprisService service(player, "quillon");
    EXPECT_FALSE(service.publish(QDBusConnection(QStringLiteral("no such connection"))));
    service.refresh(); // harmless
}

TEST_F(OnTheBus, TheDesktopControlsThePlayerAndHearsEachChange)
{
    ASSERT_TRUE(desktop_.interface()->isServiceRegistered(kServiceName));

    EXPECT_EQ(property(desktop_, kRootInterface, "Identity"), "Quillon");
    EXPECT_EQ(property(desktop_, kRootInterface, "DesktopEntry"), "quillon");
    EXPECT_EQ(property(desktop_, kPlayerInterface, "PlaybackStatus"), "Stopped");
    EXPECT_EQ(property(desktop_, kPlayerInterface, "CanGoNext"), true);

    // PlayPause moves from Stopped to Playing. Only PlaybackStatus changes, because publish took
    // the track as already announced.
    call(desktop_, kPlayerInterface, "PlayPause");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener_.changes.size() == 1; }));
    EXPECT_EQ(listener_.changes[0].value("PlaybackStatus"), "Playing");
    EXPECT_FALSE(listener_.changes[0].contains("Metadata"));

    const QVariantMap metadata = metadataOf(property(desktop_, kPlayerInterface, "Metadata"));
    EXPECT_EQ(metadata.value("xesam:title"), "Song 1");
    EXPECT_EQ(metadata.value("xesam:album"), "The Album");
    EXPECT_EQ(metadata.value("xesam:artist"), QStringList{"Band"});
    EXPECT_EQ(metadata.value("xesam:trackNumber"), 1);
    EXPECT_EQ(metadata.value("mpris:length").toLongLong(), 60'000'000);
    EXPECT_EQ(metadata.value("mpris:trackid").value<QDBusObjectPath>().path(), "/org/quillon/track/1");

    // Next moves to track 2, and its new title arrives in the announced Metadata.
    call(desktop_, kPlayerInterface, "Next");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener_.changes.size() == 2; }));
    EXPECT_EQ(metadataOf(listener_.changes[1].value("Metadata")).value("xesam:title"), "Song 2");

    // A change the player makes by itself reaches the desktop at the next refresh.
    player_.state = Playback::Paused;
    service_.refresh();
    // The second refresh finds nothing new, so exactly one more change arrives.
    service_.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener_.changes.size() == 3; }));
    EXPECT_EQ(listener_.changes[2].value("PlaybackStatus"), "Paused");

    // Positions: relative to where the track is, and only for the track playing.
    player_.state = Playback::Playing;
    player_.position = 5'000'000;
    // Track 2 (120 s) is current here, so 5 s plus 10 s gives seekTo 15000000.
    call(desktop_, kPlayerInterface, "Seek", {qlonglong(10'000'000)});
    // Names track 1, which is no longer current, so the call is ignored.
    call(desktop_, kPlayerInterface, "SetPosition",
         {QVariant::fromValue(QDBusObjectPath("/org/quillon/track/1")), qlonglong(1'000'000)});
    // 200 s is past the 120 s of track 2, so this call is ignored too.
    call(desktop_, kPlayerInterface, "SetPosition",
         {QVariant::fromValue(QDBusObjectPath("/org/quillon/track/2")), qlonglong(200'000'000)});
    // This position lies within track 2, so the player is asked to seek to 30 s.
    call(desktop_, kPlayerInterface, "SetPosition",
         {QVariant::fromValue(QDBusObjectPath("/org/quillon/track/2")), qlonglong(30'000'000)});
    call(desktop_, kRootInterface, "Raise");
    call(desktop_, kRootInterface, "Quit");
    // The ignored SetPosition calls leave no trace in the list of calls.
    EXPECT_EQ(player_.calls, QStringList({"playPause", "next", "seekTo 15000000", "seekTo 30000000", "raise", "quit"}));
}

// A disc's cover reaches the desktop's media widgets as soon as the player
// has one.
TEST_F(OnTheBus, ACoverIsAnnouncedAsTheTracksArt)
{
    // Without a cover, the artUrl key is absent.
    EXPECT_FALSE(metadataOf(property(desktop_, kPlayerInterface, "Metadata")).contains("mpris:artUrl"));
    player_.art = QStringLiteral("file:///home/user/.cache/Quillon/covers/12345678.jpg");
    // Only the art field changed, yet the whole Metadata is resent with the new artUrl.
    service_.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener_.changes.size() == 1; }));
    EXPECT_EQ(metadataOf(listener_.changes[0].value("Metadata")).value("mpris:artUrl"), player_.art);
}

// Desktop volume widgets read and set the player's volume; out-of-range
// levels are taken as the nearer end, and a change the player makes itself
// is announced.
TEST_F(OnTheBus, TheDesktopReadsAndSetsTheVolume)
{
    EXPECT_EQ(property(desktop_, kPlayerInterface, "Volume"), 0.5);

    const auto setVolume = [&](double level) {
        call(desktop_, "org.freedesktop.DBus.Properties", "Set",
             {QString::fromLatin1(kPlayerInterface), QStringLiteral("Volume"),
              QVariant::fromValue(QDBusVariant(level))});
    };
    setVolume(0.25);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener_.changes.size() == 1; }));
    // The announcement holds only Volume, since nothing else changed.
    EXPECT_EQ(listener_.changes[0], (QVariantMap{{"Volume", 0.25}}));
    EXPECT_EQ(property(desktop_, kPlayerInterface, "Volume"), 0.25);
    // 1.7 is clamped to 1 and -1 to 0, and each is announced. NaN is dropped before it reaches the
    // player.
    setVolume(1.7);
    setVolume(-1);
    setVolume(std::nan(""));
    EXPECT_EQ(player_.calls, QStringList({"setVolume 0.25", "setVolume 1", "setVolume 0"}));

    player_.level = 0.75; // the deck's own slider
    service_.refresh();
    // Four changes in all: 0.25, 1 and 0 from the desktop, then 0.75 from the player.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener_.changes.size() == 4; }));
    EXPECT_EQ(listener_.changes[3], (QVariantMap{{"Volume", 0.75}}));
}

// Seek is relative to the position and kept to the track: before its start
// is its start, at or past its end is the next track, whatever the offset.
TEST_F(OnTheBus, SeekStaysInTheTrackOrGoesOnToTheNext)
{
    player_.state = Playback::Playing; // track 1 lasts 60 s

    struct Case {
        const char* what;
        qlonglong offset;
        QString call;
    };
    // Each case starts 5 s into track 1. An offset of 54,999,999 reaches 59,999,999 and stays in
    // the track, while 55,000,000 lands exactly on the end. The largest offset stops at the
    // maximum, and the smallest lands below 0.
    const Case cases[] = {
        {"forward", 10'000'000, "seekTo 15000000"},
        {"back past the start", -10'000'000, "seekTo 0"},
        {"to the last microsecond", 54'999'999, "seekTo 59999999"},
        {"to the end", 55'000'000, "next"},
        {"the largest offset", std::numeric_limits<qlonglong>::max(), "next"},
        {"the smallest offset", std::numeric_limits<qlonglong>::min(), "seekTo 0"},
    };
    for (const Case& c : cases) {
        // Reset before every case, because next() raises current.
        player_.current = 1;
        player_.position = 5'000'000;
        player_.calls.clear();
        call(desktop_, kPlayerInterface, "Seek", {c.offset});
        EXPECT_EQ(player_.calls, QStringList{c.call}) << c.what;
    }
}

} // namespace

#include "mpris_service_tests.moc"
