// The device's milliseconds and the track starts read from the drive, as
// frames that give the disc's CDDB identifier.
#include "discinfo/cddb/disc_id.h"
#include "engine/device_commands.h"
#include "engine/device_strings.h"
#include "engine/disc_frames.h"
#include "state/player_state.h"
#include "testsupport/fake_drives.h"
#include "testsupport/qt_print.h"
#include "testsupport/scripted_device.h"

#include <gtest/gtest.h>

TEST(DiscId, DeviceMillisecondsComeBackToTheirFrame)
{
    for (long frame = 0; frame < 75L * 80 * 60; ++frame)
        ASSERT_EQ(frameOfMilliseconds((frame * 1000 + 74) / 75), frame) << frame;
}

TEST(DiscId, ReadFromTheDevice)
{
    ScriptedDevice device;
    PlayerState state;
    FakeDrives drives;
    DeviceCommands media(device, state, drives);
    // Starts of the Ska Island disc in device milliseconds, rounded up.
    const long frames[] = {150,    21052,  43715,  58057,  71430,  92865,  117600, 131987,
                           150625, 163292, 181490, 195685, 210197, 233230, 249257};
    for (int t = 1; t <= 15; ++t)
        device.setTrackStartMs(t, (frames[t - 1] * 1000 + 74) / 75);
    device.answer("status cd_1 length track 15", "03:37:42"); // 3541 s lead-out, one frame short

    const std::optional<DiscFrames> read = readDiscFrames(media, 15);
    ASSERT_TRUE(read);
    const DiscIdentity identity = discIdFromFrames(read->starts, read->lastTrackLength);
    EXPECT_EQ(identity.id, "d50dd30f");
    // As a real client sent it for this disc to a real server.
    EXPECT_EQ(queryLine(identity), "cddb query d50dd30f 15 150 21052 43715 58057 71430 92865 117600 131987 150625 "
                                   "163292 181490 195685 210197 233230 249257 3541\r\n");
    EXPECT_EQ(device.sent.front(), device_strings::kTimeFormatMs.toStdString());
    EXPECT_EQ(device.sent[device.sent.size() - 2], device_strings::kTimeFormatTmsf.toStdString());

    EXPECT_FALSE(readDiscFrames(media, 0));
}
