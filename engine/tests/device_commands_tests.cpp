#include "engine/device_commands.h"
#include "testsupport/fake_drives.h"
#include "testsupport/qt_print.h"
#include "testsupport/scripted_device.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Strings = std::vector<std::string>;

class DeviceLayer : public ::testing::Test {
protected:
    ScriptedDevice device_;
    PlayerState state_;
    FakeDrives drives_;
    DeviceCommands commands_{device_, state_, drives_};
    // A program of track numbers for formatTime; it stays all zero unless a test fills it.
    std::array<uint8_t, 100> program_{};

    DeviceLayer() { drives_.otherDrives.insert(QStringLiteral("C:\\")); }

    // A 4-track disc in tmsf: lengths 3:20, 4:10, 4:10, 2:05; playing at 1:05.
    void scriptDisc(const std::string& position = "03:01:05:40")
    {
        // Lengths are mm:ss:ff and the position is tt:mm:ss:ff. Frames are dropped, so 04:10:74
        // counts as 250 s.
        state_.trackCount = 4;
        device_.answer("status cd_1 length track 1", "03:20:10");
        device_.answer("status cd_1 length track 2", "04:10:00");
        device_.answer("status cd_1 length track 3", "04:10:74");
        device_.answer("status cd_1 length track 4", "02:05:01");
        device_.answer("status cd_1 position", position);
    }
};

TEST_F(DeviceLayer, SendCommandKeepsReplyAndError)
{
    // Leading spaces are trimmed from the reply. A failure empties the reply and returns the same
    // error code it stores in deviceError.
    device_.answer("status cd_1 mode", "   playing");
    EXPECT_EQ(commands_.sendCommand("status cd_1 mode"), 0);
    EXPECT_EQ(state_.deviceReply, "playing");
    EXPECT_EQ(state_.deviceError, 0);

    device_.failAlways("status cd_1 mode", 263);
    EXPECT_EQ(commands_.sendCommand("status cd_1 mode"), 263);
    EXPECT_EQ(state_.deviceReply, "");
    EXPECT_EQ(state_.deviceError, 263);
}

TEST_F(DeviceLayer, OpenDeviceSetsTmsfOnlyAfterOpening)
{
    // The time-format command follows only a successful open, so a failed open sends a single
    // command.
    EXPECT_EQ(commands_.openDevice("E"), 0);
    EXPECT_EQ(device_.sent, (Strings{"open E: type cdaudio alias cd_1", "set cd_1 time format tmsf"}));

    device_.sent.clear();
    device_.failAlways("open F: type cdaudio alias cd_1", 275);
    EXPECT_EQ(commands_.openDevice("F"), 275);
    EXPECT_EQ(device_.sent, (Strings{"open F: type cdaudio alias cd_1"}));
}

TEST_F(DeviceLayer, NumberQueriesReadTheLeadingNumber)
{
    // Only the leading number counts: " 12" reads as 12 and "3x" as 3. A failed query gives -1.
    device_.answer("status cd_1 number of tracks", " 12");
    device_.answer("status cd_1 current track", "3x");
    EXPECT_EQ(commands_.getTrackCount(), 12);
    EXPECT_EQ(commands_.getCurrentTrack(), 3);
    device_.failAlways("status cd_1 number of tracks");
    device_.failAlways("status cd_1 current track");
    EXPECT_EQ(commands_.getTrackCount(), -1);
    EXPECT_EQ(commands_.getCurrentTrack(), -1);
}

TEST_F(DeviceLayer, PositionAndLengthLeaveValuesAloneOnError)
{
    scriptDisc("02:03:07:74");
    int m = -1, s = -1;
    // The track field and the frames are dropped, so 02:03:07:74 reads as 3 minutes 7 seconds.
    EXPECT_EQ(commands_.getPosition(m, s), 0);
    EXPECT_EQ(std::pair(m, s), std::pair(3, 7));
    EXPECT_EQ(commands_.getTrackLength(2, m, s), 0);
    EXPECT_EQ(std::pair(m, s), std::pair(4, 10));
    device_.failAlways("status cd_1 position");
    device_.failAlways("status cd_1 length track 2");
    EXPECT_NE(commands_.getPosition(m, s), 0);
    EXPECT_NE(commands_.getTrackLength(2, m, s), 0);
    EXPECT_EQ(std::pair(m, s), std::pair(4, 10));
}

TEST_F(DeviceLayer, PlayCommands)
{
    // Only "play from 9" fails here. The end track adds "to" only when it is non-zero, "wait" is
    // added when asked for, and the failure's code lands in deviceError.
    device_.failAlways("play cd_1 from 9");
    EXPECT_EQ(commands_.playRange(5, 0, false), 0);
    EXPECT_EQ(commands_.playRange(5, 6, false), 0);
    EXPECT_EQ(commands_.playRange(1, 0, true), 0);
    EXPECT_EQ(commands_.playRange(9, 0, false), 0);
    EXPECT_EQ(state_.deviceError, 263);
    EXPECT_EQ(commands_.playDisc(false), 0);
    EXPECT_EQ(commands_.playDisc(true), 0);
    EXPECT_EQ(device_.sent, (Strings{"play cd_1 from 5", "play cd_1 from 5 to 6", "play cd_1 from 1 wait",
                                     "play cd_1 from 9", "play cd_1", "play cd_1 wait"}));
}

TEST_F(DeviceLayer, DoorCommandsAndFlag)
{
    // The door flag follows the request even when the command fails. The doubled spaces are part
    // of the command strings.
    device_.failAlways("set  cd_1 door  open", 276);
    EXPECT_EQ(commands_.setDoor(true), 276);
    EXPECT_TRUE(state_.doorOpen);
    EXPECT_EQ(commands_.setDoor(false), 0);
    EXPECT_FALSE(state_.doorOpen);
    EXPECT_EQ(device_.sent, (Strings{"set  cd_1 door  open", "set  cd_1 door  closed"}));
}

TEST_F(DeviceLayer, FormatTimeInEveryMode)
{
    scriptDisc();
    struct Case {
        int track;
        TimeMode mode;
        const char* expected;
    };
    // Track 3 at 1:05. Lengths in whole seconds: 200, 250, 250, 125; total 825.
    const Case cases[] = {
        {3, TimeMode::TrackElapsed, "01:05"},   {3, TimeMode::DiscElapsed, "08:35"}, // 200 + 250 + 65
        {3, TimeMode::TrackRemaining, "03:05"},                                      // 250 - 65
        {3, TimeMode::DiscRemaining, "05:10"},                                       // 825 - 450 - 65
        {1, TimeMode::DiscElapsed, "01:05"},
    };
    // The position's own track field is not used; the lengths of the tracks before the given track
    // are summed. So track 1 in DiscElapsed shows just 1:05, even though the position names track
    // 3.
    for (const Case& c : cases)
        EXPECT_EQ(commands_.formatTime(c.track, c.mode, program_), c.expected) << int(c.mode);
}

TEST_F(DeviceLayer, FormatTimeSumsTheProgramInProgramModes)
{
    scriptDisc();
    program_ = {4, 1, 4, 2};
    // Both program modes sum program entries rather than disc order, and only the entries before
    // programPos minus runLength count as played. 1-0 and 2-1 leave none, while 4-1 leaves entries
    // 1 and 2.
    for (PlayMode mode : {PlayMode::Program, PlayMode::RepeatProgram}) {
        state_.playMode = mode;
        state_.programPos = 1; // nothing started yet
        state_.runLength = 0;
        EXPECT_EQ(commands_.formatTime(4, TimeMode::DiscElapsed, program_), "01:05");
        state_.programPos = 2; // entry 1 playing, a run of one track
        state_.runLength = 1;
        EXPECT_EQ(commands_.formatTime(4, TimeMode::DiscElapsed, program_), "01:05");
        state_.programPos = 4; // entry 3 playing: entries 1 and 2 played, 125 + 200
        EXPECT_EQ(commands_.formatTime(4, TimeMode::DiscElapsed, program_), "06:30");
        // total 125 + 200 + 125 + 250 = 700; 700 - 325 - 65 = 310
        EXPECT_EQ(commands_.formatTime(4, TimeMode::DiscRemaining, program_), "05:10");
    }
}

TEST_F(DeviceLayer, FormatTimeReusesThePreviousQueryWhenOneFails)
{
    scriptDisc();
    device_.failAlways("status cd_1 length track 2");
    // Track 2's length counts as track 1's 3:20: 200 + 200 + 65.
    EXPECT_EQ(commands_.formatTime(3, TimeMode::DiscElapsed, program_), "07:45");
    device_.failAlways("status cd_1 position");
    // The position counts as the last length read, track 2's failed → track 1's 3:20.
    EXPECT_EQ(commands_.formatTime(3, TimeMode::DiscElapsed, program_), "10:00");
    // First query failing with nothing before it counts as 0:00.
    EXPECT_EQ(commands_.formatTime(3, TimeMode::TrackElapsed, program_), "00:00");
}

TEST_F(DeviceLayer, FormatTimeEdges)
{
    // No device at all.
    for (auto mode : {TimeMode::TrackElapsed, TimeMode::DiscElapsed, TimeMode::TrackRemaining, TimeMode::DiscRemaining})
        EXPECT_EQ(commands_.formatTime(1, mode, program_), "00:00");
    // Three-digit minutes; a remaining time below zero shows as 00:00.
    device_.answer("status cd_1 position", "01:99:59:00");
    device_.answer("status cd_1 length track 1", "99:00:00");
    state_.trackCount = 1;
    // Track 2 adds track 1's 5940 s to the position's 5999 s, giving 11939 s, which shows as
    // 198:59 because minutes are not capped at two digits.
    EXPECT_EQ(commands_.formatTime(2, TimeMode::DiscElapsed, program_), "198:59");
    EXPECT_EQ(commands_.formatTime(1, TimeMode::TrackRemaining, program_), "00:00");
}

TEST_F(DeviceLayer, ScanDrivesFillsRowsFromOne)
{
    // Rows start at 1 and follow letter order, so adding D: moves E: to row 2. A drive with no
    // disc still gets a row, with serial 0 and an empty label, and with no CD drive at all the
    // scan returns false.
    drives_.cdroms["E:\\"] = {0x1234ABCD, "Audio CD"};
    ScannedDriveTable table;
    EXPECT_TRUE(commands_.scanDrives(table));
    EXPECT_EQ(state_.driveCount, 1);
    EXPECT_EQ(table[1].letter, QChar('E'));
    EXPECT_EQ(table[1].serial, 0x1234ABCD);
    EXPECT_EQ(table[1].label, "Audio CD");

    drives_.cdroms["D:\\"] = {}; // no disc in it
    EXPECT_TRUE(commands_.scanDrives(table));
    EXPECT_EQ(state_.driveCount, 2);
    EXPECT_EQ(table[1].letter, QChar('D'));
    EXPECT_EQ(table[1].serial, 0);
    EXPECT_EQ(table[1].label, "");
    EXPECT_EQ(table[2].letter, QChar('E'));

    drives_.cdroms.clear();
    EXPECT_FALSE(commands_.scanDrives(table));
    EXPECT_EQ(state_.driveCount, 0);
}

TEST_F(DeviceLayer, VolumeSerialIsSignedAndZeroWithoutDisc)
{
    // A serial with its top bit set comes back as a negative int32. An unknown drive gives 0 and
    // clears the label that was passed in.
    drives_.cdroms["D:\\"] = {0xF00DBEEF, "Audio CD"};
    QString label = "stale";
    EXPECT_EQ(commands_.getVolumeSerial("D:\\", label), static_cast<int32_t>(0xF00DBEEF));
    EXPECT_EQ(label, "Audio CD");
    EXPECT_EQ(commands_.getVolumeSerial("Q:\\", label), 0);
    EXPECT_EQ(label, "");
}

} // namespace
