// The ALSA sink through a real sound server: a private PulseAudio with a
// null sink, reached through ALSA's pulse plugin, its monitor recorded with
// parec. Skipped only where the server cannot start at all.
//
// The null sink is loaded with rewinds off. A sink that rewinds mixes a new
// stream in at once by rendering again what it had already rendered ahead;
// a card plays the new rendering, but the monitor has already handed the old
// one (silence) to the recorder and drops the new, so every stream, paplay's
// too, would lose its first rendered-ahead stretch in the recording only.
#include "platform/cdaudio/alsa_sink.h"
#include "platform/cdaudio/cd_audio_device.h"
#include "platform/cdaudio/drive_table.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Polls a condition a server or a recorder brings about, with a bound.
template <typename Condition>
bool within(std::chrono::milliseconds bound, Condition condition)
{
    const auto until = Clock::now() + bound;
    while (!condition()) {
        if (Clock::now() > until)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

class SoundServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        const QString runtime = dir_.filePath(QStringLiteral("run"));
        QDir().mkpath(runtime + QStringLiteral("/pulse"));
        socket_ = runtime + QStringLiteral("/pulse/native");
        // Every client of this test, alsa-lib's pulse plugin included, finds
        // this server and no other.
        setenv("HOME", qPrintable(dir_.path()), 1);
        setenv("XDG_RUNTIME_DIR", qPrintable(runtime), 1);
        setenv("PULSE_RUNTIME_PATH", qPrintable(runtime + QStringLiteral("/pulse")), 1);
        setenv("PULSE_STATE_PATH", qPrintable(dir_.filePath(QStringLiteral("state"))), 1);
        setenv("PULSE_SERVER", qPrintable(QStringLiteral("unix:") + socket_), 1);
        QFile asoundrc(dir_.filePath(QStringLiteral(".asoundrc")));
        ASSERT_TRUE(asoundrc.open(QIODevice::WriteOnly));
        asoundrc.write("pcm.!default { type pulse }\nctl.!default { type pulse }\n");
        asoundrc.close();

        const QString why = startServer();
        if (!why.isEmpty())
            GTEST_SKIP() << "no private PulseAudio here: " << why.toStdString();
    }

    void TearDown() override
    {
        stopRecording();
        stopServer();
    }

    QString startServer()
    {
        server_.setProcessChannelMode(QProcess::MergedChannels);
        server_.start(QStringLiteral("pulseaudio"),
                      {QStringLiteral("--system=no"), QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                       QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disallow-exit"),
                       QStringLiteral("--disable-shm=yes"), QStringLiteral("--load=module-null-sink norewinds=1"),
                       QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket_});
        if (!server_.waitForStarted(5000))
            return server_.errorString();
        if (!within(5s, [&] { return serverAnswers() || server_.state() == QProcess::NotRunning; }) || !serverAnswers())
            return QString::fromLocal8Bit(server_.readAll()).trimmed();
        return {};
    }

    void stopServer()
    {
        if (server_.state() == QProcess::NotRunning)
            return;
        server_.kill();
        server_.waitForFinished(5000);
    }

    static bool serverAnswers()
    {
        QProcess info;
        info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
        return info.waitForFinished(2000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
    }

    // Records the null sink's monitor, raw, in the disc's own format.
    void startRecording()
    {
        recorder_.setStandardOutputFile(dir_.filePath(QStringLiteral("heard.raw")));
        recorder_.start(QStringLiteral("parec"), {QStringLiteral("--device=null.monitor"), QStringLiteral("--raw"),
                                                  QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                                                  QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=20")});
        ASSERT_TRUE(recorder_.waitForStarted(5000));
        // Recording only counts once the server has the stream.
        ASSERT_TRUE(within(5s, [&] {
            QProcess list;
            list.start(QStringLiteral("pactl"),
                       {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("source-outputs")});
            return list.waitForFinished(2000) && !list.readAllStandardOutput().trimmed().isEmpty();
        }));
    }

    void stopRecording()
    {
        if (recorder_.state() == QProcess::NotRunning)
            return;
        recorder_.terminate();
        if (!recorder_.waitForFinished(2000)) {
            recorder_.kill();
            recorder_.waitForFinished(2000);
        }
    }

    QByteArray heard() const
    {
        QFile file(dir_.filePath(QStringLiteral("heard.raw")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The recording from its first sound on: before it lies the silence of
    // the sink waiting for the player.
    static QByteArray fromFirstSound(const QByteArray& pcm)
    {
        qsizetype i = 0;
        while (i + 4 <= pcm.size() && pcm.mid(i, 4) == QByteArray(4, '\0'))
            i += 4;
        return pcm.mid(i);
    }

    static bool hasSound(const QByteArray& pcm) { return fromFirstSound(pcm).size() > 0; }

    static QByteArray image(const char* name)
    {
        QFile file(QStringLiteral(TEST_IMAGES "/") + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    QString socket_;
    QProcess server_;
    QProcess recorder_;
};

TEST_F(SoundServer, TheMonitorHearsTheDiscBitExactFromItsFirstSampleAcrossATrackBoundary)
{
    startRecording();
    QString error;
    auto sink = AlsaSink::open(&error);
    ASSERT_TRUE(sink) << error.toStdString();
    DriveTable drives;
    ASSERT_TRUE(drives.mountImage(QStringLiteral(TEST_IMAGES "/short.cue"), &error)) << error.toStdString();
    CdAudioDevice device(drives, std::move(sink));
    std::string reply;
    ASSERT_EQ(device.sendString("open D: type cdaudio alias cd_1", reply), 0);
    ASSERT_EQ(device.sendString("play cd_1 from 1 wait", reply), 0);
    std::this_thread::sleep_for(300ms); // the monitor's own latency
    stopRecording();

    // Past the silence before the play, the recording is the disc from its
    // first sound (it begins with a few silent samples of its own) on, every
    // byte, past the start of track 2 to its end.
    const QByteArray disc = image("short.bin");
    const QByteArray sound = fromFirstSound(disc);
    const qsizetype silentLead = disc.size() - sound.size();
    const QByteArray recorded = fromFirstSound(heard());
    ASSERT_GE(recorded.size(), 64);
    const qsizetype from = disc.indexOf(recorded.left(64));
    ASSERT_GE(from, 0) << "the first sound heard is not the disc's";
    ASSERT_EQ(from, silentLead) << "the first " << from - silentLead << " bytes of the play went unheard";
    ASSERT_GE(recorded.size(), sound.size()) << "heard " << recorded.size() << " of " << sound.size() << " bytes";
    qsizetype differs = 0;
    while (differs < sound.size() && recorded[differs] == sound[differs])
        ++differs;
    EXPECT_EQ(differs, sound.size()) << "the sound differs from the disc at byte " << silentLead + differs;
}

TEST_F(SoundServer, SoundComesBackAfterTheServerIsRestartedMidTrack)
{
    QString error;
    auto owned = AlsaSink::open(&error);
    ASSERT_TRUE(owned) << error.toStdString();
    AlsaSink* sink = owned.get();
    DriveTable drives;
    ASSERT_TRUE(drives.mountImage(QStringLiteral(TEST_IMAGES "/layout.cue"), &error)) << error.toStdString();
    CdAudioDevice device(drives, std::move(owned));
    std::string reply;
    ASSERT_EQ(device.sendString("open D: type cdaudio alias cd_1", reply), 0);
    ASSERT_EQ(device.sendString("play cd_1 from 1", reply), 0); // a track of 10 s
    std::this_thread::sleep_for(500ms);

    stopServer();
    ASSERT_TRUE(within(3s, [&] { return sink->soundLost(); })) << "the loss went unnoticed";
    ASSERT_EQ(startServer(), QString());
    startRecording();
    ASSERT_TRUE(within(AlsaSink::kRetryInterval + 3s, [&] { return !sink->soundLost() && hasSound(heard()); }))
        << "no sound after the server came back";
    ASSERT_EQ(device.sendString("status cd_1 mode", reply), 0);
    EXPECT_EQ(reply, "playing");
    ASSERT_EQ(device.sendString("stop cd_1", reply), 0);
}

} // namespace
