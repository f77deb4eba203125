// The real-time outputs: the threaded playback path on the silent sink, and
// ALSA staying quiet when there is no sound card.
#include "platform/cdaudio/alsa_sink.h"
#include "platform/cdaudio/cd_audio_device.h"
#include "platform/cdaudio/drive_table.h"
#include "platform/cdaudio/fake_cd_drive.h"
#include "platform/cdaudio/null_sink.h"

#include <QTemporaryFile>

#include "testsupport/table_row.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <unistd.h>

namespace {

// The default member initializers create the fake drive before the constructor body adds it to the
// table and opens cd_1 over a silent sink. The reply to the open is ignored.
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

// Track 1 lasts 30 frames, about 400 ms at 75 frames a second, so a waited play must take at least
// 380 ms.
TEST(SilentOutput, PlaysARangeInRealTimeOnThePlaybackThread)
{
    SilentDevice cd;
    const auto begun = std::chrono::steady_clock::now();
    std::string reply;
    ASSERT_EQ(cd.device->sendString("play cd_1 from 1 to 2 wait", reply), 0);
    const auto took = std::chrono::steady_clock::now() - begun;
    EXPECT_GE(took, std::chrono::milliseconds(380));
    EXPECT_EQ(cd.ask("status cd_1 mode"), "stopped");
    // Playing up to track 2 stops on track 1's last frame, 29.
    EXPECT_EQ(cd.ask("status cd_1 position"), "01:00:00:29");
}

// Track 2 lasts a minute, so the whole sequence of pause, Play, stop, play and close finishing in
// under 500 ms, including destroying the device, shows that none of them waited for the audio. The
// capitalised Play must be accepted too.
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
    // stderr is pointed at a temporary file through dup and dup2, so anything the ALSA library
    // prints while opening is captured. fflush comes before the original descriptor is restored so
    // that buffered output lands in the capture too.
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
    // makeDefaultSink must always return a sink. When ALSA fails, it falls back to the silent
    // output and passes ALSA's reason on; when ALSA opens, no reason is given.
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
    // Two tracks of 300 frames, 4 s each.
    drives.addDrive(FakeCdDrive::withTrackFrames({300, 300}));
    CdAudioDevice device(drives, std::move(alsa));
    std::string reply;
    ASSERT_EQ(device.sendString("open D: type cdaudio alias cd_1", reply), 0);
    ASSERT_EQ(device.sendString("play cd_1 from 1 to 2 wait", reply), 0);
    ASSERT_EQ(device.sendString("status cd_1 position", reply), 0);
    // The waited play ends on track 1's last frame: 3 s and 74 frames is frame 299.
    EXPECT_EQ(reply, "01:00:03:74");
    ASSERT_EQ(device.sendString("play cd_1 from 1", reply), 0);
    ASSERT_EQ(device.sendString("stop cd_1", reply), 0);
    ASSERT_EQ(device.sendString("status cd_1 mode", reply), 0);
    EXPECT_EQ(reply, "stopped");
}

} // namespace

namespace {

using namespace std::chrono_literals;
using State = PcmPort::State;

// A PCM whose sound server can go away and come back, and which can be
// suspended. What it takes plays at once; it keeps every sample heard.
class FakePcm : public PcmPort {
public:
    // serverUp decides whether open and prepare succeed, and now is the state every call reads and
    // moves. heard keeps interleaved stereo samples, two per frame.
    bool serverUp = true;
    bool resumes = true; // a suspended PCM the driver can resume
    State now = State::Open;
    int opens = 0;
    int resumed = 0;
    std::vector<std::int16_t> heard;

    // The comma operator performs both assignments in one statement.
    void goAway() { serverUp = false, now = State::Disconnected; }

    bool open(QString* error) override
    {
        if (!serverUp) {
            if (error)
                *error = QStringLiteral("no sound output: Connection refused");
            return false;
        }
        ++opens;
        now = State::Prepared;
        return true;
    }
    void close() override { now = State::Open; }
    // Returns the negative error codes ALSA uses for a disconnected PCM (ENODEV) and a suspended
    // one (ESTRPIPE); otherwise it records the samples and counts as running.
    long write(const std::int16_t* samples, std::size_t frames) override
    {
        if (now == State::Disconnected)
            return -ENODEV;
        if (now == State::Suspended)
            return -ESTRPIPE;
        heard.insert(heard.end(), samples, samples + 2 * frames);
        now = State::Running;
        return static_cast<long>(frames);
    }
    State state() override { return now; }
    int prepare() override
    {
        if (!serverUp || now == State::Disconnected)
            return -ENODEV;
        now = State::Prepared;
        return 0;
    }
    // ENOSYS tells the caller this PCM cannot be resumed, so it must be prepared again.
    int resume() override
    {
        if (!resumes)
            return -ENOSYS;
        ++resumed;
        now = State::Running;
        return 0;
    }
    int drop() override { return now == State::Disconnected ? -ENODEV : (now = State::Setup, 0); }
    // Starting only works from Prepared; any other state gets EBADFD.
    int start() override { return now == State::Prepared ? (now = State::Running, 0) : -EBADFD; }
    // Reports no delay and never waits, so everything written counts as played at once and no call
    // blocks.
    int delay(long& frames) override { return frames = 0, 0; }
    void wait(int) override {}
};

// pcm is a raw pointer into the port that the sink now owns, so it is valid only while sink lives.
// The clock returns now, so tests move time by hand.
struct SinkOverFakePcm {
    SinkOverFakePcm()
    {
        auto port = std::make_unique<FakePcm>();
        pcm = port.get();
        sink = AlsaSink::open(std::move(port), nullptr, [this] { return now; });
    }
    // A block of 588 frames (one sector) whose samples all hold value.
    AudioSink::WriteResult write(std::uint64_t stream, std::int16_t value)
    {
        // 588 stereo frames of 16-bit samples make 2352 bytes, one sector. Filling every sample
        // with value lets heard.back() tell which block was heard last.
        const std::vector<std::int16_t> block(std::size_t{2} * 588, value);
        return sink->write(stream, block.data(), 588);
    }
    std::size_t heardFrames() const { return pcm->heard.size() / 2; }

    std::chrono::steady_clock::time_point now{};
    FakePcm* pcm = nullptr;
    std::unique_ptr<AlsaSink> sink;
};

TEST(SoundCard, AnOutputThatGoesAwayPlaysOnInSilenceAndComesBack)
{
    SinkOverFakePcm out;
    out.sink->restart(1);
    ASSERT_EQ(out.write(1, 1), AudioSink::WriteResult::Written);
    EXPECT_EQ(out.heardFrames(), 588u);
    EXPECT_FALSE(out.sink->soundLost());

    // The server goes away and stays away: its first retry fails too.
    out.pcm->goAway();
    // The write still reports Written while nothing reaches the PCM, so playback goes on in
    // silence and soundLost turns true.
    ASSERT_EQ(out.write(1, 2), AudioSink::WriteResult::Written);
    EXPECT_TRUE(out.sink->soundLost());
    EXPECT_GE(out.sink->playedFrames(), 588u) << "what the card played stays played";

    // Back, but not asked again before the retry is due.
    out.pcm->serverUp = true;
    // The server is back, but before kRetryInterval has passed block 3 is dropped. After the
    // interval, block 4 reopens the PCM and is heard, so the log holds blocks 1 and 4 only.
    ASSERT_EQ(out.write(1, 3), AudioSink::WriteResult::Written);
    EXPECT_TRUE(out.sink->soundLost());
    out.now += AlsaSink::kRetryInterval;
    ASSERT_EQ(out.write(1, 4), AudioSink::WriteResult::Written);
    EXPECT_FALSE(out.sink->soundLost());
    EXPECT_EQ(out.heardFrames(), 2 * 588u);
    EXPECT_EQ(out.pcm->heard.back(), 4);
    EXPECT_GE(out.sink->playedFrames(), 2 * 588u);
    EXPECT_TRUE(out.sink->drain(1));

    // Lost while stopped: the next stream opens it again at once.
    out.pcm->goAway();
    out.sink->restart(2);
    EXPECT_TRUE(out.sink->soundLost());
    out.pcm->serverUp = true;
    ASSERT_EQ(out.write(2, 5), AudioSink::WriteResult::Written);
    EXPECT_FALSE(out.sink->soundLost());
    EXPECT_EQ(out.pcm->heard.back(), 5);
    // Three successful opens: the first stream, the timed retry, and stream 2's immediate reopen.
    EXPECT_EQ(out.pcm->opens, 3);
}

TEST(SoundCard, ASuspendedOutputIsResumedOrPreparedAfresh)
{
    // A suspended PCM is either resumed or prepared again. Both blocks are heard, no sound is
    // lost, and the PCM is never reopened.
    for (const bool resumes : {true, false}) {
        SCOPED_TRACE(resumes ? "resumed" : "prepared afresh");
        SinkOverFakePcm out;
        out.pcm->resumes = resumes;
        out.sink->restart(1);
        ASSERT_EQ(out.write(1, 1), AudioSink::WriteResult::Written);
        out.pcm->now = State::Suspended;
        ASSERT_EQ(out.write(1, 2), AudioSink::WriteResult::Written);
        EXPECT_FALSE(out.sink->soundLost());
        EXPECT_EQ(out.heardFrames(), 2 * 588u);
        EXPECT_EQ(out.pcm->resumed, resumes ? 1 : 0);
        EXPECT_EQ(out.pcm->opens, 1);
    }
}

// drain returns whatever state the PCM is left in; a stream it can no longer
// hear out ends on the silent output.
TEST(SoundCard, DrainEndsOnEveryStateOfThePcm)
{
    // Each row holds the state forced on the PCM before drain, the fake's resume and server
    // settings, and the soundLost expected afterwards.
    struct Row {
        State state;
        bool resumes;  // when suspended
        bool serverUp; // so the PCM can be prepared
        bool lost;
    };
    // Open, Setup, Paused, Disconnected, and a suspended PCM that can neither resume nor be
    // prepared, are the rows expected to end with the sound lost.
    const Row rows[] = {
        {State::Open, false, true, true},         {State::Setup, false, true, true},
        {State::Prepared, false, true, false},    {State::Running, false, true, false},
        {State::Xrun, false, true, false},        {State::Draining, false, true, false},
        {State::Paused, false, true, true},       {State::Suspended, true, true, false},
        {State::Suspended, false, true, false},   {State::Suspended, false, false, true},
        {State::Disconnected, false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(tableRow(rows, row));
        SinkOverFakePcm out;
        out.sink->restart(1);
        ASSERT_EQ(out.write(1, 1), AudioSink::WriteResult::Written);
        out.pcm->now = row.state;
        out.pcm->resumes = row.resumes;
        out.pcm->serverUp = row.serverUp;
        // drain runs on another thread so that a drain that never returns fails within 2 s instead
        // of hanging the test. In every row drain must return true.
        auto draining = std::async(std::launch::async, [&] { return out.sink->drain(1); });
        const bool ended = draining.wait_for(2s) == std::future_status::ready;
        if (!ended)
            out.sink->restart(2); // lets a drain that loops go
        EXPECT_TRUE(ended);
        EXPECT_TRUE(draining.get());
        EXPECT_EQ(out.sink->soundLost(), row.lost);
    }
}

} // namespace
