// The built player, run as a settled user on the offscreen platform with
// private directories and a disc image, ended by a signal: it must leave
// Quillon.ini as its orderly exit does (here asked for over the desktop's
// media controls on a bus of the test's own, which ends in the same Shutdown).
#include "testsupport/private_bus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace {

const QString kPlayer = QStringLiteral(QUILLON_PATH);
const QByteArray kSettledUser = "[Setting]\ncdvol= 300\nmastervol= 200\nLabel=False\ndrive=1\n"
                                "Savepos=True\nSaveremotepos=True\npositionx=1500\npositiony=1500\n";

// True once the process catches the signal rather than dying of it.
bool catches(qint64 pid, int signalNumber)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signalNumber - 1)) & 1;
    return false;
}

// Runs the player in a home of its own until `end` has ended it; the
// settings file it leaves, or nothing when it did not end by itself.
std::optional<QByteArray> settingsLeftBy(const QString& busAddress, const std::function<bool(QProcess&)>& end)
{
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("config/Quillon"));
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    const QString ini = home.path() + QStringLiteral("/config/Quillon/Quillon.ini");
    QFile seed(ini);
    if (!seed.open(QIODevice::WriteOnly) || seed.write(kSettledUser) != kSettledUser.size())
        return std::nullopt;
    seed.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               busAddress.isEmpty() ? QStringLiteral("unix:path=") + home.path() + QStringLiteral("/no-bus")
                                    : busAddress);
    QProcess player;
    player.setProcessEnvironment(env);
    player.start(kPlayer, {QStringLiteral("--image"), QFileInfo(kPlayer).path() + QStringLiteral("/demo/demo.cue")});
    if (!player.waitForStarted() || !end(player) || !player.waitForFinished(30000))
        return std::nullopt;
    if (player.exitStatus() != QProcess::NormalExit || player.exitCode() != 0)
        return std::nullopt;
    QFile left(ini);
    if (!left.open(QIODevice::ReadOnly))
        return std::nullopt;
    return left.readAll();
}

// Waits for the condition, up to 30 s.
bool within(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 30000)
            return false;
        QTest::qWait(20);
    }
    return true;
}

TEST(SignalShutdown, EachEndingSignalSavesWhatExitSaves)
{
    PrivateBus bus;
    if (!bus.ok())
        GTEST_SKIP() << "no dbus-daemon";
    // The orderly exit: asked for once the player is on the bus.
    const std::optional<QByteArray> reference = settingsLeftBy(bus.address(), [&](QProcess&) {
        QDBusConnection desktop = bus.connect(QStringLiteral("desktop"));
        const QString service = QStringLiteral("org.mpris.MediaPlayer2.quillon");
        if (!within([&] { return desktop.interface()->isServiceRegistered(service).value(); }))
            return false;
        desktop.call(QDBusMessage::createMethodCall(service, QStringLiteral("/org/mpris/MediaPlayer2"),
                                                    QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Quit")));
        return true;
    });
    ASSERT_TRUE(reference.has_value());
    ASSERT_TRUE(reference->contains("positionrx=")) << "the orderly exit writes what the seed lacks";

    struct Case {
        const char* what;
        int signalNumber;
    };
    const Case cases[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
    for (const Case& c : cases) {
        const std::optional<QByteArray> left = settingsLeftBy(QString(), [&](QProcess& player) {
            if (!within([&] { return catches(player.processId(), c.signalNumber); }))
                return false;
            return ::kill(static_cast<pid_t>(player.processId()), c.signalNumber) == 0;
        });
        ASSERT_TRUE(left.has_value()) << c.what << ": the player did not catch it and end by itself";
        EXPECT_EQ(*left, *reference) << c.what;
    }
}

} // namespace
