// Drive letters, drive types and volume information.
#include "platform/cdaudio/drive_table.h"
#include "platform/cdaudio/fake_cd_drive.h"
#include "platform/cdaudio/testing/plugged_drives.h"
#include "platform/cdaudio/volume_serial.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(DriveTable, LettersFollowTheOrderOfTheDrives)
{
    DriveTable table;
    auto first = FakeCdDrive::withTrackFrames({750, 1537, 300});
    auto second = FakeCdDrive::withTrackFrames({400, 500});
    table.addDrive(first);
    table.addDrive(second);
    // Drives take letters from D in the order added, matched in either case; letters before D or
    // past the last drive give null. Fake drives are not physical.
    EXPECT_FALSE(table.hasPhysicalDrives());
    EXPECT_EQ(table.drive(QLatin1Char('D')), first);
    EXPECT_EQ(table.drive(QLatin1Char('e')), second);
    EXPECT_EQ(table.drive(QLatin1Char('F')), nullptr);
    EXPECT_EQ(table.drive(QLatin1Char('C')), nullptr);

    struct Case {
        const char* root;
        DriveType type;
    } cases[] = {
        {"D:\\", DriveType::CdRom},   {"E:\\", DriveType::CdRom},   {"e:", DriveType::CdRom},
        {"C:\\", DriveType::NoDrive}, {"F:\\", DriveType::NoDrive}, {"D:/", DriveType::NoDrive},
        {"", DriveType::NoDrive},
    };
    // A root is a letter and a colon, with or without a backslash; a forward slash or an empty
    // string gives NoDrive.
    for (const Case& c : cases)
        EXPECT_EQ(table.driveType(QString::fromLatin1(c.root)), c.type) << c.root;
}

TEST(DriveTable, VolumeInformationOfAudioDiscsOnly)
{
    DriveTable table;
    auto audio = FakeCdDrive::withTrackFrames({400, 500});
    auto data = FakeCdDrive::withTrackFrames({4000});
    data->markDataTrack(1);
    table.addDrive(audio);
    table.addDrive(data);

    // serial and label start as marker values so the failed queries below can be shown to write
    // neither.
    std::uint32_t serial = 7;
    QString label = QStringLiteral("untouched");
    ASSERT_TRUE(table.volumeInformation(QStringLiteral("D:\\"), serial, label));
    EXPECT_EQ(serial, audioDiscSerial(*audio->toc()));
    EXPECT_EQ(label, QStringLiteral("Audio CD"));

    serial = 7;
    label = QStringLiteral("untouched");
    // E:, holding a data track, fails, and so does D: with its tray open or closed on no disc, and
    // a letter with no drive.
    EXPECT_FALSE(table.volumeInformation(QStringLiteral("E:\\"), serial, label));
    audio->setTrayState(TrayState::Open);
    EXPECT_FALSE(table.volumeInformation(QStringLiteral("D:\\"), serial, label));
    audio->setTrayState(TrayState::ClosedNoDisc);
    EXPECT_FALSE(table.volumeInformation(QStringLiteral("D:\\"), serial, label));
    EXPECT_FALSE(table.volumeInformation(QStringLiteral("Q:\\"), serial, label));
    EXPECT_EQ(serial, 7u);
    EXPECT_EQ(label, QStringLiteral("untouched"));

    // rows() still lists every drive: D:, with no disc now, has serial 0, and E:, the data disc,
    // has an empty label.
    const std::vector<DriveRow> rows = table.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].letter, QLatin1Char('D'));
    EXPECT_EQ(rows[0].serial, 0u); // tray not closed on a disc
    EXPECT_EQ(rows[1].letter, QLatin1Char('E'));
    EXPECT_EQ(rows[1].label, QString());
}

TEST(DriveTable, ImagesThatCannotBeMountedSayWhy)
{
    DriveTable table;
    QString error;
    // A missing sheet fails, the error names its path, and no drive is added.
    EXPECT_FALSE(table.mountImage(QStringLiteral("/nonexistent/disc.cue"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("/nonexistent/disc.cue"))) << error.toStdString();
    EXPECT_EQ(table.count(), 0);
}

TEST(DriveTable, StopsAtZ)
{
    DriveTable table;
    // Of kMaxDrives + 2 drives only kMaxDrives are kept, the last of them on Z.
    for (int i = 0; i < DriveTable::kMaxDrives + 2; ++i)
        table.addDrive(FakeCdDrive::withTrackFrames({400}));
    EXPECT_EQ(table.count(), DriveTable::kMaxDrives);
    EXPECT_NE(table.drive(QLatin1Char('Z')), nullptr);
}

TEST(DriveTable, RescansFollowDrivesPluggedInAndOutWithImagesBehind)
{
    // machine supplies the device paths the table sees; physical drives appear only at rescan, so
    // the image added first holds D: until then.
    PluggedDrives machine;
    DriveTable table(machine.source());
    auto image = FakeCdDrive::withTrackFrames({500});
    table.addDrive(image);
    EXPECT_EQ(table.drive(QLatin1Char('D')), image);

    // Two names for one drive give it one letter.
    machine.present = {machine.node("cdrom"), machine.node("sr0"), machine.node("missing")};
    // cdrom and sr0 name one drive and missing does not exist, so two drives result: the physical
    // one at D: and the image moved to E:.
    table.rescan();
    ASSERT_EQ(table.count(), 2);
    const auto first = machine.opened("sr0");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(table.drive(QLatin1Char('D')), first);
    EXPECT_EQ(table.drive(QLatin1Char('E')), image);

    // Plugged in later: a letter before the image; the first drive is kept.
    machine.present.push_back(machine.node("sr1"));
    // The new drive goes after the one already there and before the image, and rescan keeps the
    // same object for sr0, which the pointer checks prove.
    table.rescan();
    ASSERT_EQ(table.count(), 3);
    EXPECT_EQ(table.drive(QLatin1Char('D')), first);
    EXPECT_EQ(table.drive(QLatin1Char('E')), machine.opened("sr1"));
    EXPECT_EQ(table.drive(QLatin1Char('F')), image);
    EXPECT_EQ(table.driveType(QStringLiteral("F:\\")), DriveType::CdRom);

    // Unplugged: its node is gone, and only the link to it is still listed.
    QFile::remove(machine.node("sr0"));
    machine.present = {machine.node("cdrom"), machine.node("sr1")};
    // With sr0's node removed, the cdrom link leads nowhere and adds no drive; sr1 moves to D:,
    // and the image at E: still answers with its own serial.
    table.rescan();
    ASSERT_EQ(table.count(), 2);
    EXPECT_EQ(table.drive(QLatin1Char('D')), machine.opened("sr1"));
    EXPECT_EQ(table.drive(QLatin1Char('E')), image);
    EXPECT_EQ(table.driveType(QStringLiteral("F:\\")), DriveType::NoDrive);
    std::uint32_t serial = 0;
    QString label;
    ASSERT_TRUE(table.volumeInformation(QStringLiteral("E:\\"), serial, label));
    EXPECT_EQ(serial, audioDiscSerial(*image->toc()));

    machine.present.clear();
    // With no physical drive left, the image goes back to D:.
    table.rescan();
    EXPECT_FALSE(table.hasPhysicalDrives());
    EXPECT_EQ(table.drive(QLatin1Char('D')), image);
}

TEST(DriveTable, TwoNodesOfOneDeviceGetOneLetterLinksOrNot)
{
    // Device nodes are told apart by device number, everything else by its path.
    EXPECT_NE(driveIdentity(QStringLiteral("/dev/null")), driveIdentity(QStringLiteral("/dev/zero")));
    // A path that does not exist gives an empty identity.
    EXPECT_TRUE(driveIdentity(QStringLiteral("/dev/no-such-node")).isEmpty());

    QTemporaryDir dir;
    struct stat null {};
    ASSERT_EQ(::stat("/dev/null", &null), 0);
    const QString sr0 = dir.filePath(QStringLiteral("sr0"));
    const QString alias = dir.filePath(QStringLiteral("cdrw"));
    // Two character nodes made with /dev/null's device number stand for a drive and a second name
    // for it; making nodes needs privileges, so the test is skipped without them.
    for (const QString& node : {sr0, alias})
        if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0600, null.st_rdev) != 0)
            GTEST_SKIP() << "making device nodes needs privileges";
    EXPECT_EQ(driveIdentity(sr0), driveIdentity(alias));

    int opened = 0;
    // The source lists both nodes and counts each open; they share an identity, so one rescan
    // opens one drive.
    DriveTable table(PhysicalDriveSource{[&] {
                                             return std::vector<QString>{sr0, alias};
                                         },
                                         [&](const QString&) -> std::shared_ptr<CdDrive> {
                                             ++opened;
                                             return FakeCdDrive::withTrackFrames({400});
                                         },
                                         {}});
    table.rescan();
    EXPECT_EQ(table.count(), 1);
    EXPECT_EQ(opened, 1);
}

} // namespace
