/*
 * Checks how the engine lights the remote's keypad from the drive's track count, and how a tens
 * press followed by a digit key picks a track. Each test works through the shared engine fixture
 * and reads back the lit keys through keypad() and the commands through sentBy.
 */
#include "engine/tests/engine_fixture.h"

namespace {

using RemoteKeypadTest = EngineTest;

// Collects the indices of lit track keys in ascending order, so comparing with range() checks both
// which keys light and that no others do.
std::vector<int> litTrackKeys(const RemoteKeys& keys)
{
    std::vector<int> lit;
    for (int n = 0; n < deck::kRemoteTrackKeys; ++n)
        if (keys.track[n])
            lit.push_back(n);
    return lit;
}

// Inclusive at both ends: range(1, 20) gives the twenty numbers 1 through 20, and first greater
// than last gives an empty list.
std::vector<int> range(int first, int last)
{
    std::vector<int> keys;
    for (int n = first; n <= last; ++n)
        keys.push_back(n);
    return keys;
}

TEST_F(RemoteKeypadTest, KeysAskTheDriveForItsTrackCountOnlyWithADisc)
{
    device_.answer("status cd_1 number of tracks", "25");
    // With no disc the drive is not asked at all, even though an answer is queued, and every key
    // stays dark.
    EXPECT_TRUE(sentBy([&] { engine_.updateRemoteKeys(); }).empty());
    EXPECT_EQ(engine_.keypad().keys(), RemoteKeys{});

    loadDisc(12);
    EXPECT_EQ(sentBy([&] { engine_.updateRemoteKeys(); }), (Strings{"status cd_1 number of tracks"}));
    EXPECT_EQ(state_.trackCount, 25);
    EXPECT_TRUE(engine_.keypad().keys().transport);
    // With 25 tracks reported, keys 1 through 20 light and key 0 stays dark.
    EXPECT_EQ(litTrackKeys(engine_.keypad().keys()), range(1, 20));
    EXPECT_TRUE(engine_.keypad().keys().tens);
}

TEST_F(RemoteKeypadTest, TensEntryAddsItsTensToTheNextKeyAndEnds)
{
    loadDisc(25);
    device_.answer("status cd_1 number of tracks", "25");
    engine_.updateRemoteKeys();

    // A tens press of 20 switches the keypad to digits 0 to 9, hides the tens key and holds the
    // offset for the next digit.
    const RemoteKeys& entry = engine_.pressRemoteTens(20);
    EXPECT_EQ(litTrackKeys(entry), range(0, 9));
    EXPECT_FALSE(entry.tens);
    EXPECT_EQ(engine_.keypad().tensOffset(), 20);

    // Digit 5 plus the held 20 gives track 25, started with the same stop, status and play
    // sequence as any other track change.
    EXPECT_EQ(sentBy([&] { engine_.pressRemoteTrack(5); }),
              (Strings{"status cd_1 number of tracks", "stop cd_1", "status cd_1 current track", "status cd_1 mode",
                       "play cd_1 from 25"}));
    EXPECT_EQ(state_.currentTrack, 25);
    EXPECT_EQ(remoteLcd_.caption, "25");
    EXPECT_EQ(engine_.keypad().tensOffset(), 0);
    EXPECT_TRUE(engine_.keypad().keys().tens);

    // Past the disc's last track: the key is ignored and the entry still ends.
    engine_.pressRemoteTens(50);
    // 50 + 3 = 53 is past the 25 tracks, so nothing plays, yet the offset clears and keys 1 to 20
    // light again.
    engine_.pressRemoteTrack(3);
    EXPECT_EQ(state_.currentTrack, 25);
    EXPECT_EQ(remoteLcd_.caption, "25");
    EXPECT_EQ(engine_.keypad().tensOffset(), 0);
    EXPECT_EQ(litTrackKeys(engine_.keypad().keys()), range(1, 20));
}

} // namespace
