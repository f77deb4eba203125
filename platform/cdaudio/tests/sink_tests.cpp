// The real-time outputs: the threaded playback path on the silent sink, and
// ALSA staying quiet when there is no sound card.
#include "platform/cdaudio/alsa_sink.h"
#include "platform/cdaudio/cd_audio_device.h"
#include "platform/cdaudio/drive_table.h"
#include "platform/cdaudio/fake_cd_drive.h"
#include "platform/cdaudio/null_sink.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <chrono>
#include <unistd.h>

namespace {

struct SilentDevice {
    SilentDevice()
    {
        drives.addDrive(drive);
        device = std::make_unique<CdAudioDevice>(drives, std::make_unique<NullSink>());
        std::string reply;
        device->sendString("open D: type cdaudio alias cd_1", reply);
    }
    std::string ask(std::string_view command)
    {
        std::string reply;
        device->sendString(command, reply);
        return reply;
    }

    // Track 1 lasts 0.4 s, track 2 a minute.
    std::shared_ptr<FakeCdDrive> drive = FakeCdDrive::withTrackFrames({30, 4500});
    DriveTable drives;
    std::unique_ptr<CdAudioDevice> device;
};

TEST(SilentOutput, PlaysARangeInRealTimeOnThePlaybackThread)
{
    SilentDevice cd;
    const auto begun = std::chrono::steady_clock::now();
    std::string reply;
    ASSERT_EQ(cd.device->sendString("play cd_1 from 1 to 2 wait", reply), 0);
    const auto took = std::chrono::steady_clock::now() - begun;
    EXPECT_GE(took, std::chrono::milliseconds(380));
    EXPECT_EQ(cd.ask("status cd_1 mode"), "stopped");
    EXPECT_EQ(cd.ask("status cd_1 position"), "01:00:00:29");
}

TEST(SilentOutput, StopAndCloseWhilePlayingReturnAtOnce)
{
    SilentDevice cd;
    std::string reply;
    ASSERT_EQ(cd.device->sendString("play cd_1 from 2", reply), 0);
    EXPECT_EQ(cd.ask("status cd_1 mode"), "playing");
    const auto begun = std::chrono::steady_clock::now();
    ASSERT_EQ(cd.device->sendString("pause cd_1", reply), 0);
    ASSERT_EQ(cd.device->sendString("Play cd_1", reply), 0);
    ASSERT_EQ(cd.device->sendString("stop cd_1 wait", reply), 0);
    EXPECT_EQ(cd.ask("status cd_1 position"), "01:00:00:00");
    ASSERT_EQ(cd.device->sendString("play cd_1 from 2", reply), 0);
    ASSERT_EQ(cd.device->sendString("close cd_1 wait", reply), 0);
    cd.device.reset(); // joins the playback thread
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::milliseconds(500));
}

TEST(SoundCard, OpeningPrintsNothingAndExplainsAFailure)
{
    QTemporaryFile capture;
    ASSERT_TRUE(capture.open());
    const int savedStderr = dup(STDERR_FILENO);
    dup2(capture.handle(), STDERR_FILENO);
    QString error;
    auto alsa = AlsaSink::open(&error);
    QString why;
    auto fallback = makeDefaultSink(&why);
    fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);

    EXPECT_EQ(capture.readAll(), QByteArray());
    ASSERT_TRUE(fallback);
    if (!alsa) {
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(why, error) << "the player passes the reason on";
        EXPECT_EQ(fallback->name(), QStringLiteral("silent output"));
    } else {
        EXPECT_TRUE(why.isEmpty());
    }
}

} // namespace

namespace {

TEST(SoundCard, TheAlsaPathPlaysARangeToItsEnd)
{
    // ALSA's "null" PCM takes audio as fast as it comes, but goes through the
    // same calls as a card.
    QString error;
    auto alsa = AlsaSink::open(&error, "null");
    if (!alsa)
        GTEST_SKIP() << "no ALSA null PCM here: " << error.toStdString();
    DriveTable drives;
    drives.addDrive(FakeCdDrive::withTrackFrames({300, 300}));
    CdAudioDevice device(drives, std::move(alsa));
    std::string reply;
    ASSERT_EQ(device.sendString("open D: type cdaudio alias cd_1", reply), 0);
    ASSERT_EQ(device.sendString("play cd_1 from 1 to 2 wait", reply), 0);
    ASSERT_EQ(device.sendString("status cd_1 position", reply), 0);
    EXPECT_EQ(reply, "01:00:03:74");
    ASSERT_EQ(device.sendString("play cd_1 from 1", reply), 0);
    ASSERT_EQ(device.sendString("stop cd_1", reply), 0);
    ASSERT_EQ(device.sendString("status cd_1 mode", reply), 0);
    EXPECT_EQ(reply, "stopped");
}

} // namespace
