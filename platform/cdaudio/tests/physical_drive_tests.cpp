// The physical drive's logic over a recording fake of the drive calls.
#include "platform/cdaudio/physical_cd_drive.h"
#include "platform/cdaudio/testing/recording_drive_io.h"
#include "platform/cdaudio/testing/test_cd_device.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <linux/cdrom.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Status the cases use for a closed tray holding a disc; every case that expects a table read
// reaches it with this status.
constexpr int kWith = CDS_DISC_OK;

// Builds a recording fake holding a three-track audio disc (tracks start at 0, 1000 and 2500, disc
// ends at 4000) and a drive on /dev/sr0 over it. With the default Manual monitor nothing polls on
// its own, so each test advances the drive only through check() or checkOnce(); Thread lets the
// drive poll by itself, which is why those tests wait with eventually().
struct Rig {
    explicit Rig(PhysicalCdDrive::Monitor monitor = PhysicalCdDrive::Monitor::Manual)
    {
        io = std::make_shared<RecordingDriveIo>();
        io->setToc(RecordingDriveIo::audioDisc({0, 1000, 2500}, 4000));
        drive = std::make_unique<PhysicalCdDrive>(QStringLiteral("/dev/sr0"), io, monitor);
    }
    // The status is set before the check because checkOnce reads whatever status the fake holds at
    // that moment.
    void check(int status)
    {
        io->setStatus(status);
        drive->checkOnce();
    }

    // Shared so tests can still inspect the call log and handle counts after the drive is reset or
    // moved into a device.
    std::shared_ptr<RecordingDriveIo> io;
    std::unique_ptr<PhysicalCdDrive> drive;
};

// Polls a condition the monitor thread brings about, with a generous bound.
template <typename Condition>
bool eventually(Condition condition)
{
    // The 10 s bound makes a state the monitor never reaches fail the test instead of hanging it;
    // the loop yields rather than sleeps so it sees the change as soon as it happens.
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Wall-clock time of one call, truncated to whole milliseconds; used to bound calls that must not
// wait on the drive.
template <typename Call>
std::chrono::milliseconds timed(Call call)
{
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

} // namespace

// Each case starts a fresh rig, puts it into the before state with one check, then compares a
// second check against it. The transient answers (not ready, no info, EIO, EBUSY) keep the
// previous state and generation, while EACCES and ENOENT count as firm answers and empty the tray
// with a new generation.
TEST(PhysicalDrive, StatusAgainstThePreviousStateGivesTrayGenerationAndTableReads)
{
    enum Before { Disc, Open, Empty };
    struct Case {
        const char* name;
        Before before;
        int status;
        bool mediaChanged;
        TrayState tray;
        bool newGeneration;
        bool readsTable;
    };
    const Case cases[] = {
        {"disc arrives", Empty, kWith, false, TrayState::ClosedWithDisc, true, true},
        {"disc arrives at a closed tray", Open, kWith, false, TrayState::ClosedWithDisc, true, true},
        {"same disc", Disc, kWith, false, TrayState::ClosedWithDisc, false, false},
        {"swap between two checks", Disc, kWith, true, TrayState::ClosedWithDisc, true, true},
        {"tray opened", Disc, CDS_TRAY_OPEN, false, TrayState::Open, true, false},
        {"disc gone", Disc, CDS_NO_DISC, false, TrayState::ClosedNoDisc, true, false},
        {"still open", Open, CDS_TRAY_OPEN, false, TrayState::Open, false, false},
        {"closed empty", Open, CDS_NO_DISC, false, TrayState::ClosedNoDisc, false, false},
        {"not ready keeps the disc", Disc, CDS_DRIVE_NOT_READY, false, TrayState::ClosedWithDisc, false, false},
        {"no info keeps the disc", Disc, CDS_NO_INFO, false, TrayState::ClosedWithDisc, false, false},
        {"EIO keeps the disc", Disc, -EIO, false, TrayState::ClosedWithDisc, false, false},
        {"EBUSY keeps the disc", Disc, -EBUSY, false, TrayState::ClosedWithDisc, false, false},
        {"not ready keeps the open tray", Open, CDS_DRIVE_NOT_READY, false, TrayState::Open, false, false},
        {"no access", Disc, -EACCES, false, TrayState::ClosedNoDisc, true, false},
        {"drive unplugged", Disc, -ENOENT, false, TrayState::ClosedNoDisc, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        // Disc maps to kWith, Open to CDS_TRAY_OPEN and Empty to CDS_NO_DISC.
        rig.check(c.before == Disc ? kWith : c.before == Open ? CDS_TRAY_OPEN : CDS_NO_DISC);
        const unsigned generation = rig.drive->discGeneration();
        // Clearing the log here means only the second check's calls are counted below.
        rig.io->clearCalls();
        // The media-changed flag lets the drive see a swap even though both checks report kWith;
        // without it the same status reads as the same disc and no table is read.
        if (c.mediaChanged)
            rig.io->setMediaChanged();
        rig.check(c.status);
        EXPECT_EQ(rig.drive->trayState(), c.tray);
        EXPECT_EQ(rig.drive->discGeneration() != generation, c.newGeneration);
        EXPECT_EQ(rig.io->countOf("toc"), c.readsTable ? 1 : 0);
        // A table exists exactly when the tray ends closed with a disc, and it must carry the
        // drive's current generation.
        EXPECT_EQ(rig.drive->toc().has_value(), c.tray == TrayState::ClosedWithDisc);
        if (const auto toc = rig.drive->toc()) {
            EXPECT_EQ(toc->generation, rig.drive->discGeneration());
        }
    }
}

// kTransientChecks not-ready answers in a row still keep the disc; the next transient answer, EIO
// here, is one too many and empties the tray.
TEST(PhysicalDrive, TransientStatesKeepTheLastStateForAFewChecksOnly)
{
    Rig rig;
    rig.check(kWith);
    for (int i = 0; i < PhysicalCdDrive::kTransientChecks; ++i)
        rig.check(CDS_DRIVE_NOT_READY);
    EXPECT_EQ(rig.drive->trayState(), TrayState::ClosedWithDisc);
    rig.check(-EIO);
    EXPECT_EQ(rig.drive->trayState(), TrayState::ClosedNoDisc);
    // A firm answer starts the count again.
    rig.check(kWith);
    // A single transient answer after the firm kWith keeps the disc, which shows the count
    // restarted.
    rig.check(CDS_NO_INFO);
    EXPECT_EQ(rig.drive->trayState(), TrayState::ClosedWithDisc);
}

TEST(PhysicalDrive, PermissionProblemIsReportedWithItsCause)
{
    Rig rig;
    rig.check(-EACCES);
    // The problem text names the device and the cause; the firm disc answer that follows clears it
    // to an empty string.
    EXPECT_EQ(rig.drive->problem(), "no access to /dev/sr0: add your user to the cdrom group");
    rig.check(kWith);
    EXPECT_EQ(rig.drive->problem(), "");
}

// The fake has no readable table, so every check reports a disc but leaves the tray ClosedNoDisc.
// The drive retries the read at checks 1, 2, 4, 8 and 16, so the gap between reads doubles from 1
// to 8 checks.
TEST(PhysicalDrive, UnreadableTableIsRetriedWithGrowingPauses)
{
    Rig rig;
    rig.io->setToc(std::nullopt);
    std::vector<int> readAt;
    for (int check = 1; check <= 20; ++check) {
        rig.io->clearCalls();
        rig.check(kWith);
        if (rig.io->countOf("toc"))
            readAt.push_back(check);
        EXPECT_EQ(rig.drive->trayState(), TrayState::ClosedNoDisc);
    }
    EXPECT_EQ(readAt, (std::vector<int>{1, 2, 4, 8, 16}));
    // A new disc is read at once.
    rig.io->setToc(RecordingDriveIo::audioDisc({0}, 900));
    // The media-changed flag skips the remaining pause, so the new table is read on this very
    // check.
    rig.io->setMediaChanged();
    rig.check(kWith);
    EXPECT_EQ(rig.drive->trayState(), TrayState::ClosedWithDisc);
}

TEST(PhysicalDrive, LastAudioTrackEndsBeforeTheDataSession)
{
    Rig rig;
    // Tracks start at 0, 10000 and 40000, and the third is made a data track in a second session
    // that begins at 40000.
    DriveIoToc extra = RecordingDriveIo::audioDisc({0, 10000, 40000}, 52000);
    extra.tracks[2].audio = false;
    extra.lastSessionLsn = 40000;
    rig.io->setToc(extra);
    rig.check(kWith);
    const auto toc = rig.drive->toc();
    ASSERT_TRUE(toc);
    // The audio ends 11400 sectors before the last session starts: 40000 - 11400 = 28600.
    const long audioEnd = 40000 - 11400;
    EXPECT_EQ(toc->audioEndLsn, audioEnd);
    // End frames are the LSN plus 150, so track 2 ends at 28750 rather than at the data track's
    // 40150, and track 1 ends at 10150, where track 2 starts.
    EXPECT_EQ(toc->endFrame(2), audioEnd + 150);
    EXPECT_EQ(toc->endFrame(1), 10000 + 150);
    EXPECT_EQ(toc->playEndFrame(150), audioEnd + 150);

    // Room for two raw sectors of 2352 bytes each.
    std::vector<std::uint8_t> buffer(std::size_t{2} * 2352);
    const unsigned g = toc->generation;
    // Two sectors from 28598 end at 28599, the last audio sector; starting one later would touch
    // 28600, and the data track at 40000 is refused outright.
    EXPECT_EQ(rig.drive->readAudio(audioEnd - 2, 2, buffer.data(), g), ReadStatus::Ok);
    EXPECT_EQ(rig.drive->readAudio(audioEnd - 1, 2, buffer.data(), g), ReadStatus::OutOfRange);
    EXPECT_EQ(rig.drive->readAudio(40000, 1, buffer.data(), g), ReadStatus::OutOfRange);

    // One session: the data track's start is the audio's end.
    extra.lastSessionLsn = 0;
    rig.io->setToc(extra);
    // Without the media-changed flag, the same status would keep the old table.
    rig.io->setMediaChanged();
    rig.check(kWith);
    // With no second session, audioEndLsn is reported as 0 while endFrame(2) still stops at the
    // data track: 40000 + 150.
    EXPECT_EQ(rig.drive->toc()->audioEndLsn, 0);
    EXPECT_EQ(rig.drive->toc()->endFrame(2), 40000 + 150);
}

// The first check reads the table, then opens the device, the CDDA handle and the paranoia reader
// in that order. A two-sector read seeks once and reads each sector in turn.
TEST(PhysicalDrive, ReaderOpensBehindTheWindowOnceTheTableIsKnown)
{
    Rig rig;
    rig.check(kWith);
    EXPECT_EQ(rig.io->calls(), (std::vector<std::string>{"status", "media_changed", "toc", "open_device", "open_cdda",
                                                         "open_paranoia"}));
    rig.io->clearCalls();
    std::vector<std::uint8_t> buffer(std::size_t{2} * 2352);
    ASSERT_EQ(rig.drive->readAudio(1000, 2, buffer.data(), rig.drive->discGeneration()), ReadStatus::Ok);
    EXPECT_EQ(rig.io->calls(), (std::vector<std::string>{"seek 1000", "read 1000", "read 1001"}));
    // The sample at index 2352 / 2 is the first one of the second sector, which must hold 1001, so
    // sectors land in the buffer in LSN order.
    EXPECT_EQ(reinterpret_cast<std::int16_t*>(buffer.data())[2352 / 2], 1001);
}

// The swap gives the drive a new generation; a read asking for the old one returns NoDisc without
// logging a single call.
TEST(PhysicalDrive, ReadOfAnOlderDiscIsRefusedWithoutTouchingTheDrive)
{
    Rig rig;
    rig.check(kWith);
    const unsigned old = rig.drive->discGeneration();
    rig.io->setMediaChanged();
    rig.check(kWith);
    rig.io->clearCalls();
    std::vector<std::uint8_t> buffer(2352);
    EXPECT_EQ(rig.drive->readAudio(0, 1, buffer.data(), old), ReadStatus::NoDisc);
    EXPECT_TRUE(rig.io->calls().empty());
}

// One bad sector fails only itself: 500 is Unreadable while 501 reads.
TEST(PhysicalDrive, FailedReadsAskTheDriveWhetherTheDiscIsStillThere)
{
    Rig rig;
    rig.check(kWith);
    const unsigned g = rig.drive->discGeneration();
    std::vector<std::uint8_t> buffer(2352);
    rig.io->setUnreadable(500);
    EXPECT_EQ(rig.drive->readAudio(500, 1, buffer.data(), g), ReadStatus::Unreadable);
    EXPECT_EQ(rig.drive->readAudio(501, 1, buffer.data(), g), ReadStatus::Ok);

    // From here the seek keeps failing, so every later read fails. The drive's status answer then
    // decides between Unreadable and NoDisc.
    rig.io->setSeekFails(true);
    EXPECT_EQ(rig.drive->readAudio(700, 1, buffer.data(), g), ReadStatus::Unreadable);

    // A drive too busy to answer still holds the disc.
    rig.io->setStatus(-EIO);
    EXPECT_EQ(rig.drive->readAudio(800, 1, buffer.data(), g), ReadStatus::Unreadable);

    // A pulled disc fails the same way, but the drive says so.
    rig.io->setStatus(CDS_NO_DISC);
    EXPECT_EQ(rig.drive->readAudio(900, 1, buffer.data(), g), ReadStatus::NoDisc);
}

// For each step at which opening the reader can fail, plus no failure, the rig reads once, ejects
// and takes a new disc, then destroys the drive. No handle may stay open and none may be released
// wrongly. The read succeeds only when every open succeeded.
TEST(PhysicalDrive, EveryReaderHandleIsGivenBackOnceOnEveryPath)
{
    using Step = RecordingDriveIo::Step;
    for (Step step : {Step::None, Step::Device, Step::Cdda, Step::Paranoia}) {
        SCOPED_TRACE(static_cast<int>(step));
        Rig rig;
        rig.io->failOpenAt(step);
        rig.check(kWith);
        std::vector<std::uint8_t> buffer(2352);
        const ReadStatus read = rig.drive->readAudio(0, 1, buffer.data(), rig.drive->discGeneration());
        EXPECT_EQ(read, step == Step::None ? ReadStatus::Ok : ReadStatus::Unreadable);
        ASSERT_TRUE(rig.drive->openTray(nullptr));
        rig.drive->checkOnce(); // carries out the eject
        rig.check(kWith);       // the next disc opens a reader again
        rig.drive.reset();
        EXPECT_EQ(rig.io->liveHandles(), 0);
        EXPECT_EQ(rig.io->badReleases(), 0);
    }
}

TEST(PhysicalDrive, EjectShowsTheTrayOpenAtOnceAndClosesTheReaderFirst)
{
    Rig rig;
    rig.check(kWith);
    const unsigned g = rig.drive->discGeneration();
    // openTray changes the visible state at once: the tray shows Open, the table goes away and the
    // generation moves on, before the drive has ejected anything.
    ASSERT_TRUE(rig.drive->openTray(nullptr));
    EXPECT_EQ(rig.drive->trayState(), TrayState::Open);
    EXPECT_FALSE(rig.drive->toc());
    EXPECT_NE(rig.drive->discGeneration(), g);

    rig.io->clearCalls();
    rig.io->setStatus(CDS_TRAY_OPEN);
    // The eject itself runs on the next check. The paranoia reader, CDDA handle and device are
    // released in reverse order of opening before the eject call, and then the status is read.
    rig.drive->checkOnce();
    EXPECT_EQ(rig.io->calls(),
              (std::vector<std::string>{"free_paranoia 3", "close_cdda 2", "close_device 1", "eject", "status"}));
    EXPECT_EQ(rig.drive->trayState(), TrayState::Open);
}

TEST(PhysicalDrive, EjectRefusedByAnotherProgramKeepsTheDiscAndSaysWhy)
{
    // Runs with the polling thread; the fake refuses ejects with EBUSY.
    Rig rig(PhysicalCdDrive::Monitor::Thread);
    rig.io->setEjectResult(EBUSY);
    ASSERT_TRUE(eventually([&] { return rig.drive->trayState() == TrayState::ClosedWithDisc; }));
    QString error;
    // The refused eject makes openTray return false with a message naming the device. The tray,
    // table and generation stay as they were, so the table still matches the current generation.
    EXPECT_FALSE(rig.drive->openTray(&error));
    EXPECT_EQ(error, "/dev/sr0 is in use by another program");
    EXPECT_EQ(rig.drive->trayState(), TrayState::ClosedWithDisc);
    ASSERT_TRUE(rig.drive->toc());
    EXPECT_EQ(rig.drive->toc()->generation, rig.drive->discGeneration());
}

// A 30-sector read is held inside the fake on another thread. trayState, toc and openTray must
// each return within 50 ms meanwhile, and the eject waits until the reader lets go of the drive.
TEST(PhysicalDrive, WindowNeverWaitsForABlockedRead)
{
    Rig rig(PhysicalCdDrive::Monitor::Thread);
    ASSERT_TRUE(eventually([&] { return rig.drive->trayState() == TrayState::ClosedWithDisc; }));
    const unsigned g = rig.drive->discGeneration();
    rig.io->holdReads();
    auto reading = std::async(std::launch::async, [&] {
        std::vector<std::uint8_t> buffer(std::size_t{30} * 2352);
        return rig.drive->readAudio(0, 30, buffer.data(), g);
    });
    ASSERT_TRUE(rig.io->waitForBlockedRead());

    const auto bound = 50ms;
    EXPECT_LT(timed([&] { rig.drive->trayState(); }), bound);
    EXPECT_LT(timed([&] { rig.drive->toc(); }), bound);
    bool opened = false;
    EXPECT_LT(timed([&] { opened = rig.drive->openTray(nullptr); }), bound);
    EXPECT_TRUE(opened);
    EXPECT_EQ(rig.drive->trayState(), TrayState::Open);
    EXPECT_EQ(rig.io->countOf("eject"), 0); // not while the reader holds the drive

    rig.io->setStatus(CDS_TRAY_OPEN);
    rig.io->releaseReads();
    // Once released, the read finishes the sector already in hand, finds the tray open and returns
    // NoDisc without reading sector 1. Only then is the eject issued, exactly once.
    EXPECT_EQ(reading.get(), ReadStatus::NoDisc); // stopped after the sector in hand
    EXPECT_EQ(rig.io->countOf("read 1"), 0);
    EXPECT_TRUE(eventually([&] { return rig.io->countOf("eject") == 1; }));
}

// A drive the rescan no longer finds is let go of on the window thread; its
// monitor, caught in a slow eject, is waited for elsewhere.
TEST(PhysicalDrive, WindowNeverWaitsForTheMonitorOfADroppedDrive)
{
    // A real file stands in for the device node because the drive source is handed a list of
    // paths. present is captured by reference, so clearing it makes the next rescan drop the
    // drive.
    QTemporaryDir dir;
    const QString node = dir.filePath(QStringLiteral("sr0"));
    ASSERT_TRUE(QFile(node).open(QIODevice::WriteOnly));
    std::vector<QString> present{node};
    auto io = std::make_shared<RecordingDriveIo>();
    io->setToc(RecordingDriveIo::audioDisc({0, 1000}, 4000));
    DriveTable table(PhysicalCdDrive::source([&] { return present; }, [&](const QString&) { return io; }));
    table.rescan();
    {
        const auto drive = table.drive(QLatin1Char('D'));
        ASSERT_TRUE(drive);
        ASSERT_TRUE(eventually([&] { return drive->trayState() == TrayState::ClosedWithDisc; }));
        io->holdEjects();
        drive->openTray(nullptr);
        ASSERT_TRUE(io->waitForBlockedEject());
    }

    present.clear();
    auto rescan = std::async(std::launch::async, [&] { table.rescan(); });
    // Ejects are released before the result is checked, so a rescan that did wait still finishes
    // and get() cannot hang.
    const bool returned = rescan.wait_for(2s) == std::future_status::ready;
    io->releaseEjects();
    EXPECT_TRUE(returned) << "the rescan waited for the eject";
    rescan.get();
    EXPECT_EQ(table.count(), 0);
    // The factory captures io by reference, so a use count of 1 means the drive and everything it
    // owns have let go of the fake.
    EXPECT_TRUE(eventually([&] { return io.use_count() == 1; })) << "the drive was never ended";
    EXPECT_EQ(io->liveHandles(), 0);
}

// The device over a physical drive, on the virtual clock.
class PhysicalDevice : public ::testing::Test {
protected:
    // rig_ is declared before cd_, so it is built first and its drive can be moved into the
    // device. rig_.drive is null afterwards, and drive() recovers the drive from the device's
    // table at letter D; io stays reachable through rig_.
    PhysicalDevice() : rig_(), cd_(std::shared_ptr<CdDrive>(std::move(rig_.drive))) {}
    void SetUp() override
    {
        // One check reads the table before cd_1 is opened, and the open must return 0.
        drive().checkOnce();
        ASSERT_EQ(cd_.openCd1(), 0);
    }
    PhysicalCdDrive& drive() { return static_cast<PhysicalCdDrive&>(*cd_.drives().drive(QLatin1Char('D'))); }
    // Scans the call log for "read N" entries, using rfind at position 0 as a prefix test and
    // parsing N from character 5, and reports whether any N is at or past lsn.
    bool readAnySectorFrom(long lsn) const
    {
        for (const std::string& call : rig_.io->calls())
            if (call.rfind("read ", 0) == 0 && std::stol(call.substr(5)) >= lsn)
                return true;
        return false;
    }

    Rig rig_;
    TestCdDevice cd_;
};

TEST_F(PhysicalDevice, CdExtraPlaysItsAudioOnlyAndCountsItsLengthsToTheAudiosEnd)
{
    // The data track starts at 13500, so the audio ends at 13500 - 11400 = 2100. Track 2 spans
    // 1500 to 2100: 600 sectors, which at 75 sectors a second is 8 s, and all the audio is 2100
    // sectors, or 28 s.
    DriveIoToc extra = RecordingDriveIo::audioDisc({0, 1500, 13500}, 20000);
    extra.tracks[2].audio = false;
    extra.lastSessionLsn = 13500; // audio ends at 2100
    rig_.io->setToc(extra);
    rig_.io->setMediaChanged();
    drive().checkOnce();

    EXPECT_EQ(cd_.ask("status cd_1 number of tracks"), "3");
    EXPECT_EQ(cd_.ask("status cd_1 length track 2"), "00:08:00");
    EXPECT_EQ(cd_.ask("status cd_1 length"), "00:28:00");
    cd_.send("play cd_1 from 2");
    // Playing from track 2 lasts 8 s, so it is still playing at 7 s and stopped by 9 s.
    cd_.advance(7'000);
    EXPECT_EQ(cd_.ask("status cd_1 mode"), "playing");
    cd_.advance(2'000);
    EXPECT_EQ(cd_.ask("status cd_1 mode"), "stopped");
    // The stop lands on track 2's last audio sector, 599 sectors in, which is 7 s and 74 frames.
    EXPECT_EQ(cd_.ask("status cd_1 position"), "02:00:07:74");
    EXPECT_FALSE(readAnySectorFrom(2100));
}

TEST_F(PhysicalDevice, DiscSwappedWithoutATrayMoveStopsPlayingAndShowsTheNewDisc)
{
    // Track 2 starts at LSN 1000 of the default disc.
    cd_.send("play cd_1 from 2");
    cd_.advance(1'000);
    EXPECT_EQ(cd_.ask("status cd_1 mode"), "playing");

    rig_.io->setToc(RecordingDriveIo::audioDisc({0, 750}, 1500));
    rig_.io->setMediaChanged();
    drive().checkOnce();
    // Clearing the log after the check means any later read would have to come from playback over
    // the old table.
    rig_.io->clearCalls();
    cd_.advance(1'000);
    EXPECT_FALSE(readAnySectorFrom(0)); // nothing of the old table read from the new disc
    EXPECT_EQ(cd_.ask("status cd_1 mode"), "stopped");
    EXPECT_EQ(cd_.ask("status cd_1 number of tracks"), "2");
    // After the swap the position is the start of the new disc's track 1.
    EXPECT_EQ(cd_.ask("status cd_1 position"), "01:00:00:00");
}
