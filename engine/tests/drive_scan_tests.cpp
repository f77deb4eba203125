// The drive scan of every detection pass over the real drive table, with
// physical drives plugged in and out between passes.
#include "engine/device_commands.h"
#include "platform/cdaudio/testing/plugged_drives.h"
#include "platform/cdaudio/volume_serial.h"
#include "testsupport/qt_print.h"
#include "testsupport/scripted_device.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(DriveScan, EveryScanFindsTheDrivesPresentNowWithImagesAfterThem)
{
    PluggedDrives machine;
    DriveTable drives(machine.source());
    auto image = FakeCdDrive::withTrackFrames({400, 500});
    drives.addDrive(image);
    const auto imageSerial = static_cast<int32_t>(audioDiscSerial(*image->toc()));
    ScriptedDevice device;
    PlayerState state;
    DeviceCommands media{device, state, drives};
    ScannedDriveTable table;

    ASSERT_TRUE(media.scanDrives(table));
    EXPECT_EQ(state.driveCount, 1);
    EXPECT_EQ(table[1].letter, QChar('D'));
    EXPECT_EQ(table[1].serial, imageSerial);

    // A USB drive plugged in after start.
    machine.present = {machine.node("sr1")};
    ASSERT_TRUE(media.scanDrives(table));
    EXPECT_EQ(state.driveCount, 2);
    EXPECT_EQ(table[1].letter, QChar('D'));
    EXPECT_EQ(table[1].serial, static_cast<int32_t>(audioDiscSerial(*machine.opened("sr1")->toc())));
    EXPECT_EQ(table[2].letter, QChar('E'));
    EXPECT_EQ(table[2].serial, imageSerial);

    // ... and pulled out again.
    QFile::remove(machine.node("sr1"));
    ASSERT_TRUE(media.scanDrives(table));
    EXPECT_EQ(state.driveCount, 1);
    EXPECT_EQ(table[1].letter, QChar('D'));
    EXPECT_EQ(table[1].serial, imageSerial);
}

} // namespace
