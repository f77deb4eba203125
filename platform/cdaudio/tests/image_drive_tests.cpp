// Disc images through libcdio: the generated image of known layout, and
// libcdio's own test images when they are beside the checkout.
#include "platform/cdaudio/drive_table.h"
#include "platform/cdaudio/image_cd_drive.h"
#include "platform/cdaudio/mci_error.h"
#include "platform/cdaudio/testing/test_cd_device.h"
#include "platform/cdaudio/volume_serial.h"
#include "testsupport/qt_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The generated image whose table the next test checks.
const QString kLayout = QStringLiteral(TEST_IMAGES "/layout.cue");

// The path of a shared image, or an empty string when it is not there, which callers use to skip.
QString shared(const char* name)
{
    const QString path = QStringLiteral(SHARED_DISC_IMAGES "/") + QLatin1String(name);
    return QFile::exists(path) ? path : QString();
}

TEST(ImageDrive, TableOfContentsOfTheGeneratedImage)
{
    QString error;
    auto drive = ImageCdDrive::open(kLayout, &error);
    ASSERT_TRUE(drive) << error.toStdString();
    const std::optional<DiscToc> toc = drive->toc();
    ASSERT_TRUE(toc);
    ASSERT_EQ(toc->tracks.size(), 3u);
    EXPECT_EQ(toc->firstTrack(), 1);
    // Image addresses count from the first sector, so these are frames 150, 900 and 2437 and
    // lead-out 2737 less 150: track 3 starts at 750 + 1537 = 2287, and the lead-out 300 frames
    // later.
    EXPECT_EQ(toc->tracks[0].startLsn, 0);
    EXPECT_EQ(toc->tracks[1].startLsn, 750);
    EXPECT_EQ(toc->tracks[2].startLsn, 2287);
    EXPECT_EQ(toc->leadOutLsn, 2587);
    EXPECT_TRUE(toc->tracks[2].audio);
}

TEST(ImageDrive, CdTextComesWithTheTableAndAnImageWithoutItHasNone)
{
    // The generated two-track image under a cue that names the disc and
    // its first track only.
    QTemporaryDir dir;
    // The sheet titles the disc and track 1 only; track 2 comes back as an empty string, keeping
    // one title per track.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_IMAGES "/two.bin"), dir.filePath("named.bin")));
    QFile cue(dir.filePath("named.cue"));
    ASSERT_TRUE(cue.open(QIODevice::WriteOnly));
    cue.write("TITLE \"Night Songs\"\nPERFORMER \"The Quills\"\nFILE \"named.bin\" BINARY\n"
              "  TRACK 01 AUDIO\n    TITLE \"Opening\"\n    INDEX 01 00:00:00\n"
              "  TRACK 02 AUDIO\n    INDEX 01 00:05:25\n");
    cue.close();

    QString error;
    auto drive = ImageCdDrive::open(cue.fileName(), &error);
    ASSERT_TRUE(drive) << error.toStdString();
    const std::optional<DiscToc> toc = drive->toc();
    ASSERT_TRUE(toc);
    EXPECT_EQ(toc->text.title, "Night Songs");
    EXPECT_EQ(toc->text.performer, "The Quills");
    EXPECT_EQ(toc->text.trackTitles, QStringList({"Opening", ""}));

    DriveTable drives;
    // Mounted, the image is D:; E: has no drive, and its disc text is empty rather than an error.
    ASSERT_TRUE(drives.mountImage(cue.fileName(), &error)) << error.toStdString();
    EXPECT_EQ(drives.discText("D:\\").title, "Night Songs");
    EXPECT_TRUE(drives.discText("E:\\").isEmpty());

    // With no error string the plain image still opens, and its table carries no text.
    auto plain = ImageCdDrive::open(kLayout, nullptr);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->toc()->text.isEmpty());

    // Runs only when the shared images are present.
    if (const QString shared = ::shared("cdda.cue"); !shared.isEmpty()) {
        auto cdda = ImageCdDrive::open(shared, nullptr);
        ASSERT_TRUE(cdda);
        EXPECT_EQ(cdda->toc()->text.title, "Join us now we have the software");
        EXPECT_EQ(cdda->toc()->text.trackTitles, QStringList({"Soft"}));
    }
}

TEST(ImageDrive, SheetTextsComeThroughInTheirOwnEncoding)
{
    // Each row pairs the bytes written into the sheet with the title expected; the sheet names no
    // encoding, so the reader has to tell UTF-8 from single-byte text.
    const struct {
        QByteArray written; // the bytes in the sheet
        QString title;
    } cases[] = {
        {"\xd0\x96\xd1\x91\xd0\xbb\xd1\x82\xd1\x8b\xd0\xb9", QStringLiteral("Жёлтый")}, // UTF-8
        {"\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1", QStringLiteral("Ωμέγα")},
        {"\xe5\xa4\x9c\xe6\x98\x8e\xe3\x81\x91", QStringLiteral("夜明け")},
        {"Caf\xc3\xa9", QStringLiteral("Café")},
        {"Caf\xe9 na\xefve", QStringLiteral("Café naïve")}, // ISO 8859-1
    };
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_IMAGES "/two.bin"), dir.filePath("named.bin")));
    // One sheet is rewritten for each row, and both the disc title and track 1's title must match.
    for (const auto& c : cases) {
        QFile cue(dir.filePath("named.cue"));
        ASSERT_TRUE(cue.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cue.write("TITLE \"" + c.written + "\"\nFILE \"named.bin\" BINARY\n  TRACK 01 AUDIO\n    TITLE \"" + c.written
                  + "\"\n    INDEX 01 00:00:00\n");
        cue.close();
        auto drive = ImageCdDrive::open(cue.fileName(), nullptr);
        ASSERT_TRUE(drive && drive->toc());
        EXPECT_EQ(drive->toc()->text.title, c.title);
        EXPECT_EQ(drive->toc()->text.trackTitles.value(0), c.title);
    }
}

TEST(ImageDrive, ReadsStopAtTheLeadOutAndTheTrayIsKeptInMemory)
{
    auto drive = ImageCdDrive::open(kLayout, nullptr);
    ASSERT_TRUE(drive);
    // Two sectors from 2585 end at 2586, the last before the lead-out at 2587; from 2586 the
    // second would be the lead-out itself, so the whole read is refused, as is a negative address.
    std::vector<std::uint8_t> buffer(std::size_t{2} * cdframes::kBytesPerSector);
    EXPECT_EQ(drive->readAudio(2585, 2, buffer.data(), 0), ReadStatus::Ok);
    EXPECT_EQ(drive->readAudio(2586, 2, buffer.data(), 0), ReadStatus::OutOfRange);
    EXPECT_EQ(drive->readAudio(-1, 1, buffer.data(), 0), ReadStatus::OutOfRange);

    // The image drive's tray exists only in memory: open, it has no table and reads give NoDisc;
    // closed, the disc is back.
    ASSERT_TRUE(drive->openTray(nullptr));
    EXPECT_EQ(drive->trayState(), TrayState::Open);
    EXPECT_FALSE(drive->toc());
    EXPECT_EQ(drive->readAudio(0, 1, buffer.data(), 0), ReadStatus::NoDisc);
    ASSERT_TRUE(drive->closeTray(nullptr));
    EXPECT_EQ(drive->trayState(), TrayState::ClosedWithDisc);
    EXPECT_EQ(drive->readAudio(0, 1, buffer.data(), 0), ReadStatus::Ok);
}

TEST(ImageDrive, TheDevicePlaysTheImageSampleForSample)
{
    // A device built on an image path can fail to open it; ok() checks that and error() says why.
    TestCdDevice cd(kLayout);
    ASSERT_TRUE(cd.ok()) << cd.error().toStdString();
    ASSERT_EQ(cd.openCd1(), 0);
    cd.clock().keepSamples(true);
    ASSERT_EQ(cd.send("play cd_1 from 2"), 0);
    // 1.5 s is 66150 stereo frames of 4 bytes each, compared byte for byte with the .bin from
    // track 2's first sector, 750.
    cd.advance(1'500);
    EXPECT_EQ(cd.ask("status cd_1 position"), "02:00:01:37");

    QFile bin(QStringLiteral(TEST_IMAGES "/layout.bin"));
    ASSERT_TRUE(bin.open(QIODevice::ReadOnly));
    ASSERT_TRUE(bin.seek(750L * cdframes::kBytesPerSector));
    const QByteArray expected = bin.read(qint64{66'150} * 4);
    const std::vector<std::int16_t> heard = cd.clock().takePlayedSamples();
    ASSERT_EQ(heard.size() * 2, static_cast<std::size_t>(expected.size()));
    EXPECT_EQ(std::memcmp(heard.data(), expected.constData(), static_cast<std::size_t>(expected.size())), 0);
    EXPECT_GT(cd.clock().peak(), 3'000) << "music, not silence";
}

TEST(ImageDrive, LibcdioImagesPlayToTheirEnd)
{
    // Each row gives the image, its track count, first position, last track's length (one frame
    // short) and serial; for p1.cue, 227 frames from its first start to the lead-out are added.
    struct Case {
        const char* name;
        const char* tracks;
        const char* firstPosition;
        const char* lastLength;
        std::uint32_t serial;
    } cases[] = {
        // One track of 302 frames at 00:02:00.
        {"cdda.cue", "1", "01:00:00:00", "00:04:01", 0x0200u + 302u},
        // The disc's tracks 4 and 5, at 00:02:00 and 00:04:00, played as 1 and 2.
        {"cdda_4_5.cue", "2", "01:00:00:00", "00:02:01", 0x0200u + 0x0400u + 302u},
        // Pregaps: track 1 at 00:03:00, track 2 at 00:05:00.
        {"p1.cue", "2", "01:00:00:00", "00:01:01", 0x0300u + 0x0500u + 227u},
    };
    int played = 0;
    // Missing images are passed over, and if none played the test is reported skipped; a waited
    // play from track 1 must end in the last track.
    for (const Case& c : cases) {
        const QString path = shared(c.name);
        if (path.isEmpty())
            continue;
        SCOPED_TRACE(c.name);
        TestCdDevice cd(path);
        ASSERT_TRUE(cd.ok()) << cd.error().toStdString();
        ASSERT_EQ(cd.openCd1(), 0);
        EXPECT_EQ(cd.ask("status cd_1 number of tracks"), c.tracks);
        EXPECT_EQ(cd.ask("status cd_1 position"), c.firstPosition);
        const int last = std::stoi(c.tracks);
        EXPECT_EQ(cd.ask("status cd_1 length track " + std::to_string(last)), c.lastLength);
        const std::vector<DriveRow> rows = cd.drives().rows();
        EXPECT_EQ(rows.at(0).serial, c.serial);
        EXPECT_EQ(rows.at(0).label, QStringLiteral("Audio CD"));

        ASSERT_EQ(cd.send("play cd_1 from 1 wait"), 0);
        EXPECT_EQ(cd.ask("status cd_1 mode"), "stopped");
        EXPECT_EQ(cd.ask("status cd_1 current track"), std::to_string(last));
        ++played;
    }
    if (played == 0)
        GTEST_SKIP() << "libcdio's test images are not beside the checkout";
}

TEST(ImageDrive, TocFilesNeverHangOrCrash)
{
    // A .toc may be refused, but only with a message; one that opens needs a consistent table and
    // a first sector that reads Ok or Unreadable.
    const QString dir = QStringLiteral(SHARED_DISC_IMAGES);
    const QStringList tocs = QDir(dir).entryList({QStringLiteral("*.toc")}, QDir::Files);
    if (tocs.isEmpty())
        GTEST_SKIP() << "libcdio's test images are not beside the checkout";
    for (const QString& name : tocs) {
        SCOPED_TRACE(name.toStdString());
        QString error;
        auto drive = ImageCdDrive::open(dir + QLatin1Char('/') + name, &error);
        if (!drive) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        const std::optional<DiscToc> toc = drive->toc();
        ASSERT_TRUE(toc && toc->isConsistent());
        std::vector<std::uint8_t> sector(cdframes::kBytesPerSector);
        const ReadStatus status = drive->readAudio(toc->tracks.front().startLsn, 1, sector.data(), 0);
        EXPECT_TRUE(status == ReadStatus::Ok || status == ReadStatus::Unreadable);
    }
}

TEST(ImageDrive, BrokenImagesAreRefusedWithTheirNameAndAReason)
{
    QTemporaryDir dir;
    const QString cue = dir.filePath("disc.cue");
    // Creates or truncates the file and writes the bytes.
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    struct Row {
        const char* what;
        QByteArray sheet;
        int binSectors; // -1: no .bin at all
    };
    // Each sheet is refused: its .bin is missing, or is 20 sectors while track 2 starts at
    // 05:00:00, frame 22500, or is empty.
    const Row rows[] = {
        {"a missing .bin", "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n", -1},
        {"a .bin shorter than its second track's start",
         "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
         "  TRACK 02 AUDIO\n    INDEX 01 05:00:00\n",
         20},
        {"an empty .bin", "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The previous row's .bin is removed first, so each row sees only its own.
        QFile::remove(dir.filePath("disc.bin"));
        write(cue, row.sheet);
        if (row.binSectors >= 0)
            write(dir.filePath("disc.bin"), QByteArray(qsizetype{row.binSectors} * cdframes::kBytesPerSector, '\0'));
        QString error;
        EXPECT_FALSE(ImageCdDrive::open(cue, &error));
        // The message begins with the sheet's path, a colon and a space, and has a reason after
        // it.
        EXPECT_TRUE(error.startsWith(cue + ": ")) << error.toStdString();
        EXPECT_GT(error.size(), cue.size() + 2);
    }
}

// libcdio's sheet parsers write past their track table when a sheet lists
// more than 99 tracks, so such a sheet is refused before they see it, in any
// of the ways libcdio would come to read it.
TEST(ImageDrive, ASheetListingMoreThan99TracksIsRefusedBeforeLibcdioReadsIt)
{
    // Formats a frame count as MM:SS:FF, 4500 frames a minute and 75 a second: frame 1000 is
    // 00:13:25.
    const auto msf = [](int frame) {
        const auto two = [](int n) { return QByteArray::number(n).rightJustified(2, '0'); };
        return two(frame / 4500) + ':' + two(frame / 75 % 60) + ':' + two(frame % 75);
    };
    // Each track starts 10 frames after the one before. lineEnd ends only the TRACK lines, so in
    // the CR row each track's TRACK and INDEX lines are split by a CR alone, and the 120 tracks
    // must still be counted.
    const auto cueSheet = [&](int tracks, const char* lineEnd) {
        QByteArray sheet = "FILE \"disc.bin\" BINARY\n";
        for (int t = 1; t <= tracks; ++t)
            sheet += QByteArray("  TRACK ") + QByteArray::number(t).rightJustified(2, '0') + " AUDIO" + lineEnd
                     + "    INDEX 01 " + msf(10 * (t - 1)) + "\n";
        return sheet;
    };
    // Each track is a TRACK AUDIO entry reading 00:02:00 of disc.bin from its start.
    const auto tocSheet = [](int tracks) {
        QByteArray sheet = "CD_DA\n";
        for (int t = 1; t <= tracks; ++t)
            sheet += "TRACK AUDIO\nFILE \"disc.bin\" 0 00:02:00\n";
        return sheet;
    };
    struct Row {
        const char* what;
        const char* sheetName;
        QByteArray sheet;
        const char* binName;
        const char* opened; // the path handed to the drive
        bool refused;
    };
    // "opened" may be the .bin, so the track count must also be checked on the sheet that goes
    // with it, under upper-case and dotless names too.
    const Row rows[] = {
        {"a .cue of 99 tracks", "disc.cue", cueSheet(99, "\n"), "disc.bin", "disc.cue", false},
        {"a .cue of 100 tracks", "disc.cue", cueSheet(100, "\n"), "disc.bin", "disc.cue", true},
        {"a .cue whose lines end in CR", "disc.cue", cueSheet(120, "\r"), "disc.bin", "disc.cue", true},
        {"a .toc of 101 tracks", "disc.toc", tocSheet(101), "disc.bin", "disc.toc", true},
        {"a .bin whose .cue lists 101 tracks", "disc.cue", cueSheet(101, "\n"), "disc.bin", "disc.bin", true},
        // libcdio reads DISC.CUE for DISC.BIN, and disccue for discbin.
        {"a .BIN whose .CUE lists 101 tracks", "DISC.CUE", cueSheet(101, "\n"), "DISC.BIN", "DISC.BIN", true},
        {"a name ending in bin with no dot", "disccue", cueSheet(101, "\n"), "discbin", "discbin", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QTemporaryDir dir;
        QFile sheet(dir.filePath(row.sheetName));
        ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
        sheet.write(row.sheet);
        sheet.close();
        QFile bin(dir.filePath(row.binName));
        ASSERT_TRUE(bin.open(QIODevice::WriteOnly));
        // 1000 sectors give each of up to 100 tracks its 10 frames.
        bin.write(QByteArray(qsizetype{1000} * cdframes::kBytesPerSector, '\0')); // 10 frames a track
        bin.close();

        const QString path = dir.filePath(row.opened);
        QString error;
        const auto drive = ImageCdDrive::open(path, &error);
        if (row.refused) {
            EXPECT_FALSE(drive);
            EXPECT_EQ(error, path + ": it lists more than 99 tracks");
        } else {
            ASSERT_TRUE(drive) << error.toStdString();
            // The 99-track sheet opens with every track.
            EXPECT_EQ(drive->toc()->tracks.size(), 99u);
        }
    }
}

// The image's .bin changes under an open drive: cut short, or taken away.
// What is gone must read as an error and stop playing where it went, never
// come back as the last buffer's sound.
TEST(ImageDrive, ABinThatShrinksOrGoesAwayAfterOpeningIsAReadError)
{
    struct Row {
        const char* what;
        long keptSectors;    // -1: the .bin is removed
        const char* stopsAt; // where playing from track 1 ends
    };
    const Row rows[] = {
        {"cut inside track 1", 400, "01:00:05:25"},
        {"cut to nothing", 0, "01:00:00:00"},
        {"removed", -1, "01:00:00:00"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QTemporaryDir dir;
        const QString bin = dir.filePath("layout.bin");
        ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_IMAGES "/layout.bin"), bin));
        // Working on copies lets the test shrink or delete the .bin without touching the generated
        // image.
        ASSERT_TRUE(QFile::copy(kLayout, dir.filePath("layout.cue")));

        TestCdDevice cd(dir.filePath("layout.cue"));
        ASSERT_TRUE(cd.ok()) << cd.error().toStdString();
        ASSERT_EQ(cd.openCd1(), 0);
        auto drive = cd.drives().drive(QLatin1Char('D'));
        std::vector<std::uint8_t> buffer(std::size_t{2} * cdframes::kBytesPerSector);
        // The read succeeds before the change, so the failure below comes from the change alone.
        ASSERT_EQ(drive->readAudio(1000, 2, buffer.data(), 0), ReadStatus::Ok);

        if (row.keptSectors < 0)
            ASSERT_TRUE(QFile::remove(bin));
        else
            ASSERT_TRUE(QFile::resize(bin, row.keptSectors * cdframes::kBytesPerSector));

        // The same read is now Unreadable. With 400 sectors kept, two from 398 end on the last
        // kept one, 399, and read; two from 399 run past it and fail.
        EXPECT_EQ(drive->readAudio(1000, 2, buffer.data(), 0), ReadStatus::Unreadable);
        if (row.keptSectors > 0) {
            EXPECT_EQ(drive->readAudio(row.keptSectors - 2, 2, buffer.data(), 0), ReadStatus::Ok);
            EXPECT_EQ(drive->readAudio(row.keptSectors - 1, 2, buffer.data(), 0), ReadStatus::Unreadable);
        }

        cd.clock().keepSamples(true);
        // Playing from track 1 stops where the data ends: 400 sectors is 5 s 25 frames,
        // 01:00:05:25, and with no data it stops at the start.
        ASSERT_EQ(cd.send("play cd_1 from 1"), 0);
        cd.advance(20'000);
        EXPECT_EQ(cd.ask("status cd_1 mode"), "stopped");
        EXPECT_EQ(cd.ask("status cd_1 position"), row.stopsAt);
        // The sound heard is kept sectors × sample frames per sector × 2 channels, and none when
        // nothing is left, so no earlier buffer is played again.
        const long played = std::max(row.keptSectors, 0L);
        EXPECT_EQ(cd.clock().takePlayedSamples().size(),
                  static_cast<std::size_t>(played) * cdframes::kSampleFramesPerSector * 2);
        // A waited play meets the same error and returns kHardware.
        EXPECT_EQ(cd.send("play cd_1 from 1 wait"), mci::kHardware);
    }
}

} // namespace
