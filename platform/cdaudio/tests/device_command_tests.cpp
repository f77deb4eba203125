// The command strings of the device, one table per situation: each row is
// sent in order and must give exactly this code and reply.
#include "platform/cdaudio/mci_error.h"
#include "platform/cdaudio/testing/test_cd_device.h"

#include <gtest/gtest.h>

namespace {

// One step of a command table: the text sent, the code send must return (0 on success, otherwise
// an mci error constant), and the exact reply read straight after it, empty for failures and for
// commands that answer nothing.
struct Row {
    const char* command;
    int code;
    const char* reply;
};

// Track 1 at frame 150 for 750 frames, track 2 at 900 for 1537, track 3 at
// 2437 for 300; lead-out at 2737.
std::vector<long> kLayout = {750, 1537, 300};

// Rows run in order on one device, so each row sees every state change the rows before it made.
// EXPECT rather than ASSERT lets later rows still run after a mismatch, and tagging both checks
// with the command makes a failure name its row.
void runTable(TestCdDevice& cd, const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        const int code = cd.send(row.command);
        EXPECT_EQ(code, row.code) << row.command;
        // reply() is read after each send, so it holds this command's answer; every failing row in
        // these tables expects it empty.
        EXPECT_EQ(cd.reply(), row.reply) << row.command;
    }
}

TEST(DeviceCommands, BeforeOpenEveryCommandFailsWithAnEmptyReply)
{
    TestCdDevice cd(FakeCdDrive::withTrackFrames(kLayout));
    // Before any open, every known command to cd_1 fails with kInvalidDeviceName, while an empty
    // string and a command with no device name get codes of their own. Only drive D: exists here,
    // so opening E: fails, and so does an open of type waveaudio. The first good open returns 0;
    // opening the same alias again gives kDuplicateAlias, and opening the same drive under a
    // second alias gives kDeviceOpen.
    runTable(cd, {
                     {"status cd_1 mode", mci::kInvalidDeviceName, ""},
                     {"status cd_1 number of tracks", mci::kInvalidDeviceName, ""},
                     {"status cd_1 position", mci::kInvalidDeviceName, ""},
                     {"play cd_1 from 1", mci::kInvalidDeviceName, ""},
                     {"close cd_1", mci::kInvalidDeviceName, ""},
                     {"set  cd_1 door  open", mci::kInvalidDeviceName, ""},
                     {"", mci::kMissingCommandString, ""},
                     {"status", mci::kMissingDeviceName, ""},
                     {"open E: type cdaudio alias cd_1", mci::kInvalidDeviceName, ""},
                     {"open D: type waveaudio alias cd_1", mci::kInvalidDeviceName, ""},
                     {"open D: type cdaudio alias cd_1", 0, ""},
                     {"open D: type cdaudio alias cd_1", mci::kDuplicateAlias, ""},
                     {"open D: type cdaudio alias cd_2", mci::kDeviceOpen, ""},
                 });
}

TEST(DeviceCommands, StatusInBothTimeFormats)
{
    TestCdDevice cd(FakeCdDrive::withTrackFrames(kLayout));
    // A fresh device answers in tmsf, and command words and aliases match whatever their case or
    // spacing. Track lengths are track frames, but the last track counts one frame fewer: track 3
    // has 300 frames, is reported as 299, which is 3 s 74 frames, or 3987 ms (299 × 1000 / 75 =
    // 3986.67, rounded up). The disc length 00:34:37 is all 2587 frames, 750 + 1537 + 300.
    // Millisecond positions count from frame 0 of the disc, so track 1 at frame 150 is 2000 ms.
    // "ms" and "milliseconds" select the same format.
    runTable(cd, {
                     {"open D: type cdaudio alias cd_1", 0, ""},
                     {"status cd_1 time format", 0, "tmsf"},
                     {"status cd_1 mode", 0, "stopped"},
                     {"STATUS CD_1 MODE", 0, "stopped"},
                     {"  status   cd_1    mode  ", 0, "stopped"},
                     {"status cd_1 number of tracks", 0, "3"},
                     {"status cd_1 current track", 0, "1"},
                     {"status cd_1 position", 0, "01:00:00:00"},
                     {"status cd_1 length track 1", 0, "00:10:00"},
                     {"status cd_1 length track 2", 0, "00:20:37"},
                     {"status cd_1 length track 3", 0, "00:03:74"}, // one frame short of the lead-out
                     {"status cd_1 length", 0, "00:34:37"},
                     {"status cd_1 position track 2", 0, "02:00:00:00"},
                     {"set cd_1 time format ms", 0, ""},
                     {"status cd_1 time format", 0, "milliseconds"},
                     {"status cd_1 position", 0, "2000"},
                     {"status cd_1 position track 2", 0, "12000"},
                     {"status cd_1 position track 3", 0, "32494"}, // 2437 frames, rounded up
                     {"status cd_1 length track 2", 0, "20494"},
                     {"status cd_1 length track 3", 0, "3987"},
                     {"set cd_1 time format milliseconds", 0, ""},
                     {"status cd_1 position", 0, "2000"},
                     {"set cd_1 time format tmsf", 0, ""},
                     {"status cd_1 position", 0, "01:00:00:00"},
                     {"status cd_1 media present", 0, "true"},
                     {"status cd_1 ready", 0, "true"},
                 });
}

TEST(DeviceCommands, SeeksInBothFormats)
{
    TestCdDevice cd(FakeCdDrive::withTrackFrames(kLayout));
    // Every table below assumes cd_1 is already open; ASSERT ends the test here instead of failing
    // each row after it.
    ASSERT_EQ(cd.openCd1(), 0);
    // 13000 ms is frame 975, 75 frames into track 2, and a seek leaves the device stopped. 500 ms
    // lies before track 1's frame 150, so the position goes to 2000. 36480 ms is frame 2736, the
    // last before the lead-out at 2737, while 36494 ms reaches 2737 and is refused. In tmsf a bare
    // number seeks to that track's start and "end" to the last frame, 03:00:03:74; a seconds field
    // of 60, a track past the last, a word or no target are refused with the codes shown.
    runTable(cd, {
                     {"set cd_1 time format ms", 0, ""},
                     {"seek cd_1 to 13000", 0, ""},
                     {"status cd_1 position", 0, "13000"},
                     {"status cd_1 current track", 0, "2"},
                     {"status cd_1 mode", 0, "stopped"},
                     {"seek cd_1 to 500", 0, ""}, // inside the lead-in: the start of track 1
                     {"status cd_1 position", 0, "2000"},
                     {"seek cd_1 to 36480", 0, ""}, // the last frame before the lead-out
                     {"status cd_1 position", 0, "36480"},
                     {"seek cd_1 to 36494", mci::kOutOfRange, ""},
                     {"status cd_1 position", 0, "36480"}, // a refused seek leaves the position
                     {"seek cd_1 to start", 0, ""},
                     {"status cd_1 position", 0, "2000"},
                     {"set cd_1 time format tmsf", 0, ""},
                     {"seek cd_1 to 3", 0, ""},
                     {"status cd_1 position", 0, "03:00:00:00"},
                     {"seek cd_1 to 2:00:01:05", 0, ""},
                     {"status cd_1 position", 0, "02:00:01:05"},
                     {"seek cd_1 to end", 0, ""},
                     {"status cd_1 position", 0, "03:00:03:74"},
                     {"seek cd_1 to 4", mci::kOutOfRange, ""},
                     {"seek cd_1 to 2:00:60", mci::kOutOfRange, ""},
                     {"seek cd_1 to two", mci::kBadInteger, ""},
                     {"seek cd_1", mci::kMissingParameter, ""},
                 });
}

TEST(DeviceCommands, RefusesWhatItDoesNotKnow)
{
    TestCdDevice cd(FakeCdDrive::withTrackFrames(kLayout));
    ASSERT_EQ(cd.openCd1(), 0);
    // Each unknown or malformed command has its own code: an unknown verb or keyword, a trailing
    // extra word, a missing or non-numeric track, track 0 or one past the last, and "msf", which
    // this device does not take as a time format. A play range must end after its start, so from 2
    // to 2 and from 3 to 2 are out of range. The mode row shows that no refused play started
    // anything, and an unclosed quote in an open gives kBadConstant.
    runTable(cd, {
                     {"frobnicate cd_1", mci::kUnrecognizedCommand, ""},
                     {"status cd_1 colour", mci::kUnrecognizedKeyword, ""},
                     {"status cd_1", mci::kMissingParameter, ""},
                     {"status cd_1 mode please", mci::kUnrecognizedKeyword, ""},
                     {"status cd_1 length track", mci::kMissingParameter, ""},
                     {"status cd_1 length track x", mci::kBadInteger, ""},
                     {"status cd_1 length track 4", mci::kOutOfRange, ""},
                     {"status cd_1 length track 0", mci::kOutOfRange, ""},
                     {"status cd_2 mode", mci::kInvalidDeviceName, ""},
                     {"set cd_1 time format msf", mci::kBadTimeFormat, ""},
                     {"set cd_1 door ajar", mci::kMissingParameter, ""},
                     {"set cd_1 volume 10", mci::kUnrecognizedKeyword, ""},
                     {"play cd_1 from 4", mci::kOutOfRange, ""},
                     {"play cd_1 from 2 to 2", mci::kOutOfRange, ""},
                     {"play cd_1 from 3 to 2", mci::kOutOfRange, ""},
                     {"play cd_1 to 4", mci::kOutOfRange, ""},
                     {"play cd_1 from", mci::kMissingParameter, ""},
                     {"play cd_1 backwards", mci::kUnrecognizedKeyword, ""},
                     {"status cd_1 mode", 0, "stopped"}, // none of these started anything
                     {"open \"D: type cdaudio alias x", mci::kBadConstant, ""},
                 });
}

TEST(DeviceCommands, CloseForgetsTheAliasAndOpenWorksAgain)
{
    TestCdDevice cd(FakeCdDrive::withTrackFrames(kLayout));
    ASSERT_EQ(cd.openCd1(), 0);
    // "close wait" while playing returns 0 and forgets the alias, so a second close or any status
    // gives kInvalidDeviceName. Reopening with a lowercase drive letter and an uppercase alias
    // works, and the reopened device starts again in tmsf, not in the ms format set before the
    // close. An open naming only the device type takes the first drive.
    runTable(cd, {
                     {"set cd_1 time format ms", 0, ""},
                     {"play cd_1 from 3000", 0, ""},
                     {"close cd_1 wait", 0, ""},
                     {"status cd_1 mode", mci::kInvalidDeviceName, ""},
                     {"close cd_1", mci::kInvalidDeviceName, ""},
                     {"open d: type cdaudio alias CD_1", 0, ""},
                     {"status cd_1 mode", 0, "stopped"},
                     {"status cd_1 time format", 0, "tmsf"}, // the format belongs to the opened device
                     {"close CD_1", 0, ""},
                     {"open cdaudio alias cd_1 shareable", 0, ""}, // the device type alone: the first drive
                     {"status cd_1 number of tracks", 0, "3"},
                 });
}

TEST(DeviceCommands, TrackPositionQueryGivesStartsInMilliseconds)
{
    TestCdDevice cd(FakeCdDrive::withTrackFrames(kLayout));
    long ms = -1;
    // trackPositionMs is the direct call behind track starts: it returns the mci code and writes
    // into ms the track's start counted from frame 0. Track 3 at frame 2437 gives 32494 (2437 ×
    // 1000 / 75 = 32493.33, rounded up). With the tray open the alias still exists, yet the call
    // gives kDeviceNotReady.
    EXPECT_EQ(cd.device().trackPositionMs("cd_1", 1, ms), mci::kInvalidDeviceName);
    ASSERT_EQ(cd.openCd1(), 0);
    EXPECT_EQ(cd.device().trackPositionMs("cd_1", 1, ms), 0);
    EXPECT_EQ(ms, 2000);
    EXPECT_EQ(cd.device().trackPositionMs("cd_1", 3, ms), 0);
    EXPECT_EQ(ms, 32494);
    EXPECT_EQ(cd.device().trackPositionMs("cd_1", 4, ms), mci::kOutOfRange);
    EXPECT_EQ(cd.device().trackPositionMs("cd_2", 1, ms), mci::kInvalidDeviceName);
    cd.fakeDrive()->setTrayState(TrayState::Open);
    EXPECT_EQ(cd.device().trackPositionMs("cd_1", 1, ms), mci::kDeviceNotReady);
}

TEST(DeviceCommands, ADiscWhoseFirstTrackIsNotOneIsNumberedFromOne)
{
    // The disc's tracks 4 and 5: 150 frames at 00:02:00, 152 at 00:04:00.
    TestCdDevice cd(FakeCdDrive::withTrackFrames({150, 152}, 4));
    ASSERT_EQ(cd.openCd1(), 0);
    // The disc's tracks 4 and 5 are reported as 1 and 2, so numbers 3 and 4 are out of range.
    // Track 2's length 00:02:01 is 151 frames, one short of its 152, as the last track always
    // counts.
    runTable(cd, {
                     {"status cd_1 number of tracks", 0, "2"},
                     {"status cd_1 current track", 0, "1"},
                     {"status cd_1 position", 0, "01:00:00:00"},
                     {"status cd_1 position track 2", 0, "02:00:00:00"},
                     {"status cd_1 length track 2", 0, "00:02:01"},
                     {"status cd_1 length track 4", mci::kOutOfRange, ""},
                     {"play cd_1 from 3", mci::kOutOfRange, ""},
                     {"play cd_1 from 1", 0, ""},
                     {"status cd_1 mode", 0, "playing"},
                     {"status cd_1 current track", 0, "1"},
                     {"play cd_1 from 2", 0, ""},
                 });
    // One second after "play from 2" is 75 frames into track 2, shown as 02:00:01:00; track 2
    // starts at frame 300, which is 4000 ms.
    cd.advance(1000);
    runTable(cd, {
                     {"status cd_1 current track", 0, "2"},
                     {"status cd_1 position", 0, "02:00:01:00"},
                     {"set cd_1 time format ms", 0, ""},
                     {"status cd_1 position track 2", 0, "4000"},
                 });
    // The direct call uses the same numbering: track 2 is 4000 ms and the disc's own number 4 is
    // refused. The serial still sums the disc's starts, 00:02:00 and 00:04:00 as minute, second
    // and frame bytes, plus 302 frames because the disc has fewer than three tracks.
    long ms = -1;
    EXPECT_EQ(cd.device().trackPositionMs("cd_1", 2, ms), 0);
    EXPECT_EQ(ms, 4000);
    EXPECT_EQ(cd.device().trackPositionMs("cd_1", 4, ms), mci::kOutOfRange);
    // The volume serial still comes from the disc's own table.
    EXPECT_EQ(cd.drives().rows().at(0).serial, 0x0200u + 0x0400u + 302u);
}

} // namespace
