#include "engine/tests/engine_fixture.h"

namespace {

using RemoteKeypadTest = EngineTest;

std::vector<int> litTrackKeys(const RemoteKeys& keys)
{
    std::vector<int> lit;
    for (int n = 0; n < deck::kRemoteTrackKeys; ++n)
        if (keys.track[n])
            lit.push_back(n);
    return lit;
}

std::vector<int> range(int first, int last)
{
    std::vector<int> keys;
    for (int n = first; n <= last; ++n)
        keys.push_back(n);
    return keys;
}

TEST_F(RemoteKeypadTest, KeysAskTheDriveForItsTrackCountOnlyWithADisc)
{
    device.answer("status cd_1 number of tracks", "25");
    EXPECT_TRUE(sentBy([&] { engine.UpdateRemoteKeys(); }).empty());
    EXPECT_EQ(engine.Keypad().Keys(), RemoteKeys{});

    loadDisc(12);
    EXPECT_EQ(sentBy([&] { engine.UpdateRemoteKeys(); }), (Strings{"status cd_1 number of tracks"}));
    EXPECT_EQ(state.TrackCount, 25);
    EXPECT_TRUE(engine.Keypad().Keys().transport);
    EXPECT_EQ(litTrackKeys(engine.Keypad().Keys()), range(1, 20));
    EXPECT_TRUE(engine.Keypad().Keys().tens);
}

TEST_F(RemoteKeypadTest, TensEntryAddsItsTensToTheNextKeyAndEnds)
{
    loadDisc(25);
    device.answer("status cd_1 number of tracks", "25");
    engine.UpdateRemoteKeys();

    const RemoteKeys& entry = engine.PressRemoteTens(20);
    EXPECT_EQ(litTrackKeys(entry), range(0, 9));
    EXPECT_FALSE(entry.tens);
    EXPECT_EQ(engine.Keypad().TensOffset(), 20);

    EXPECT_EQ(sentBy([&] { engine.PressRemoteTrack(5); }),
              (Strings{"status cd_1 number of tracks", "stop cd_1", "status cd_1 current track", "status cd_1 mode",
                       "play cd_1 from 25"}));
    EXPECT_EQ(state.CurrentTrack, 25);
    EXPECT_EQ(remoteLcd.caption, "25");
    EXPECT_EQ(engine.Keypad().TensOffset(), 0);
    EXPECT_TRUE(engine.Keypad().Keys().tens);

    // Past the disc's last track: the key is ignored and the entry still ends.
    engine.PressRemoteTens(50);
    engine.PressRemoteTrack(3);
    EXPECT_EQ(state.CurrentTrack, 25);
    EXPECT_EQ(remoteLcd.caption, "25");
    EXPECT_EQ(engine.Keypad().TensOffset(), 0);
    EXPECT_EQ(litTrackKeys(engine.Keypad().Keys()), range(1, 20));
}

} // namespace
