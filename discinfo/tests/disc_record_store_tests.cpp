#include "discinfo/tests/disc_test_support.h"

#include "discinfo/disc_record_store.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

PlayerState discState(int32_t serial, int trackCount)
{
    PlayerState state;
    state.DiscSerial = serial;
    state.TrackCount = trackCount;
    return state;
}

void expectDefaultRecord(const DiscRecord& record, int32_t key, int trackCount)
{
    EXPECT_EQ(record.Key, key);
    EXPECT_EQ(record.Title.trimmed(), QStringLiteral("UNTITLED"));
    EXPECT_EQ(record.Title.text().size(), 255);
    EXPECT_EQ(record.Artist.text(), QString(100, QLatin1Char(' ')));
    for (int k = 1; k <= 70; ++k)
        EXPECT_EQ(record.TrackNames[k].trimmed(), QStringLiteral("TRACK%1").arg(k));
    for (int i = 1; i <= 100; ++i)
        EXPECT_EQ(record.ProgramList[i], i <= trackCount ? i : 0) << i;
}

TEST(LoadDiscRecordTest, AFirstDiscWithoutDataCdGetsTheDefaultRecordAndAnEmptyFile)
{
    DiscDirectory d;
    PlayerState state = discState(0x1234, 12);
    state.DiscKnown = true;
    DiscRecord record;
    record.TrackNames[40] = QStringLiteral("from an earlier disc");

    EXPECT_TRUE(LoadDiscRecord(state, record, d.database));
    EXPECT_FALSE(state.DiscKnown);
    expectDefaultRecord(record, 0x1234, 12);
    EXPECT_TRUE(QFileInfo::exists(d.path("data.cd")));
    EXPECT_EQ(QFileInfo(d.path("data.cd")).size(), 0);
    EXPECT_TRUE(d.notices.empty());
}

TEST(LoadDiscRecordTest, CdTextNamesADiscThatDataCdAndCdPlayerIniDoNotKnow)
{
    DiscDirectory d;
    d.writeFile("data.cd", recordsBytes({{.key = 5, .title = "Stored five"}}));
    d.writeFile("cdplayer.ini", "[6]\r\nEntryType=1\r\ntitle=From ini\r\nnumtracks=2\r\n0=A\r\n1=B\r\n");
    DiscText text;
    text.title = QStringLiteral("Night Songs");
    text.performer = QString(120, QLatin1Char('p'));
    text.trackTitles = QStringList{QStringLiteral("Opening"), QString(), QStringLiteral("Third")};

    // Unknown to both: the disc's own names, defaults where it has none.
    PlayerState state = discState(7, 3);
    DiscRecord record;
    EXPECT_TRUE(LoadDiscRecord(state, record, d.database, text));
    EXPECT_FALSE(state.DiscKnown);
    EXPECT_EQ(record.Title.trimmed(), QStringLiteral("Night Songs"));
    EXPECT_EQ(record.Artist.text(), QString(100, QLatin1Char('p'))); // cut to the field
    EXPECT_EQ(record.TrackNames[1].trimmed(), QStringLiteral("Opening"));
    EXPECT_EQ(record.TrackNames[2].trimmed(), QStringLiteral("TRACK2"));
    EXPECT_EQ(record.TrackNames[3].trimmed(), QStringLiteral("Third"));
    EXPECT_EQ(record.TrackNames[4].trimmed(), QStringLiteral("TRACK4"));
    EXPECT_EQ(record.ProgramList[3], 3);
    // Built only: nothing is stored until the user saves.
    EXPECT_EQ(QFileInfo(d.path("data.cd")).size(), 18309);

    // data.cd and then cdplayer.ini go before the disc's own names.
    PlayerState stored = discState(5, 3);
    LoadDiscRecord(stored, record, d.database, text);
    EXPECT_EQ(record.Title.trimmed(), QStringLiteral("Stored five"));
    PlayerState inIni = discState(6, 2);
    LoadDiscRecord(inIni, record, d.database, text);
    EXPECT_EQ(record.Title.trimmed(), QStringLiteral("From ini"));
    EXPECT_EQ(record.TrackNames[1].trimmed(), QStringLiteral("A"));
    EXPECT_EQ(record.TrackNames[3].trimmed(), QStringLiteral("TRACK3"));

    // Saved, the record is found in data.cd from then on.
    PlayerState again = discState(7, 3);
    LoadDiscRecord(again, record, d.database, text);
    ASSERT_TRUE(SaveDiscRecord(again, record, d.database));
    PlayerState later = discState(7, 3);
    DiscRecord reloaded;
    LoadDiscRecord(later, reloaded, d.database);
    EXPECT_TRUE(later.DiscKnown);
    EXPECT_EQ(reloaded.Title.trimmed(), QStringLiteral("Night Songs"));
}

TEST(LoadDiscRecordTest, AStoredDiscIsLoadedExactlyAsStored)
{
    DiscDirectory d;
    // The program names tracks the disc does not have; it stays as stored.
    d.writeFile(
        "data.cd",
        recordsBytes({{.key = 1},
                      {.key = -77, .artist = "Art", .title = "Stored", .names = {{2, "Two"}}, .program = {9, 2, 14}}}));
    PlayerState state = discState(-77, 3);
    DiscRecord record;
    EXPECT_TRUE(LoadDiscRecord(state, record, d.database));
    EXPECT_TRUE(state.DiscKnown);
    EXPECT_EQ(state.DiscRecordNo, 2);
    EXPECT_EQ(record.Title.trimmed(), QStringLiteral("Stored"));
    EXPECT_EQ(record.TrackNames[1].trimmed(), QString()); // no default names for a stored disc
    EXPECT_EQ(record.TrackNames[2].trimmed(), QStringLiteral("Two"));
    EXPECT_EQ(record.ProgramList[1], 9);
    EXPECT_EQ(record.ProgramList[3], 14);
    EXPECT_EQ(record.ProgramList[4], 0);
}

TEST(SaveDiscRecordTest, ANewDiscIsAppendedOnceAndThenOverwritten)
{
    DiscDirectory d;
    const QByteArray existing = recordsBytes({{.key = 1}, {.key = 2}});
    d.writeFile("data.cd", existing);
    PlayerState state = discState(3, 5);
    DiscRecord record;
    LoadDiscRecord(state, record, d.database);

    record.Title = QStringLiteral("New");
    EXPECT_TRUE(SaveDiscRecord(state, record, d.database));
    EXPECT_TRUE(state.DiscKnown);
    EXPECT_EQ(state.DiscRecordNo, 3);
    QByteArray file = d.readFile("data.cd");
    ASSERT_EQ(file.size(), existing.size() + 18309);
    EXPECT_EQ(file.left(existing.size()), existing);
    EXPECT_EQ(file.mid(2 * 18309 + 104, 3), QByteArray("New"));

    record.Title = QStringLiteral("Renamed");
    EXPECT_TRUE(SaveDiscRecord(state, record, d.database));
    file = d.readFile("data.cd");
    EXPECT_EQ(file.size(), existing.size() + 18309);
    EXPECT_EQ(file.mid(2 * 18309 + 104, 7), QByteArray("Renamed"));

    // The next detection finds it.
    PlayerState again = discState(3, 5);
    DiscRecord loaded;
    LoadDiscRecord(again, loaded, d.database);
    EXPECT_EQ(again.DiscRecordNo, 3);
    EXPECT_EQ(loaded, record);
}

TEST(SaveDiscRecordTest, TheFirstOfTwoRecordsWithTheSameKeyIsTheOneOverwritten)
{
    DiscDirectory d;
    const HandRecord second{.key = 7, .title = "second"};
    d.writeFile("data.cd", recordsBytes({{.key = 5}, {.key = 7, .title = "first"}, second}));
    PlayerState state = discState(7, 4);
    DiscRecord record;
    LoadDiscRecord(state, record, d.database);
    EXPECT_EQ(state.DiscRecordNo, 2);
    EXPECT_EQ(record.Title.trimmed(), QStringLiteral("first"));

    record.Title = QStringLiteral("changed");
    SaveDiscRecord(state, record, d.database);
    const QByteArray file = d.readFile("data.cd");
    ASSERT_EQ(file.size(), 3 * 18309);
    EXPECT_EQ(file.mid(18309 + 104, 7), QByteArray("changed"));
    EXPECT_EQ(file.mid(2 * 18309), second.bytes());
}

TEST(SaveDiscRecordTest, ATrailingFragmentIsCutOffAndTheNewRecordFollowsTheLastWholeOne)
{
    // Short or long, a fragment is what an interrupted save left: it is
    // moved aside when the disc is looked up, never kept as a record.
    for (const int fragment : {100, 12000}) {
        DiscDirectory d;
        const HandRecord torn{.key = 9, .title = "torn"};
        d.writeFile("data.cd", recordsBytes({{.key = 1}}) + torn.bytes().left(fragment));
        PlayerState state = discState(9, 2);
        DiscRecord record;
        LoadDiscRecord(state, record, d.database);
        EXPECT_FALSE(state.DiscKnown);
        EXPECT_TRUE(SaveDiscRecord(state, record, d.database));
        EXPECT_EQ(state.DiscRecordNo, 2);
        EXPECT_EQ(d.readFile("data.cd").size(), 2 * 18309) << fragment;
        EXPECT_EQ(d.readFile("data.cd.torn"), torn.bytes().left(fragment));
        EXPECT_EQ(d.notices.size(), 1u);
    }
}

TEST(ReloadDiscRecordTest, ReadsTheStoredRecordBackOnlyForAStoredDisc)
{
    DiscDirectory d;
    d.writeFile("data.cd", recordsBytes({{.key = 4, .title = "Stored", .program = {2, 1}}}));
    PlayerState state = discState(4, 2);
    DiscRecord record;
    LoadDiscRecord(state, record, d.database);
    const DiscRecord stored = record;
    record.Title = QStringLiteral("Unsaved");
    record.ProgramList[3] = 1;
    EXPECT_TRUE(ReloadDiscRecord(state, record, d.database));
    EXPECT_EQ(record, stored);

    state.DiscKnown = false;
    record.Title = QStringLiteral("Unsaved");
    EXPECT_TRUE(ReloadDiscRecord(state, record, d.database));
    EXPECT_EQ(record.Title.trimmed(), QStringLiteral("Unsaved"));
}

TEST(LoadDiscRecordTest, AnUnreadableStoreIsReportedAndTheDiscCanStillBePlayed)
{
    DiscDirectory d;
    DiscDatabase nowhere(d.path("missing/"), [&](UserNoticeIcon icon, const QString& text) {
        d.notices.push_back({icon, text});
    });
    PlayerState state = discState(11, 3);
    DiscRecord record;
    EXPECT_FALSE(LoadDiscRecord(state, record, nowhere));
    EXPECT_EQ(d.notices.size(), 1u);
    EXPECT_FALSE(state.DiscKnown);
    expectDefaultRecord(record, 11, 3);

    EXPECT_FALSE(SaveDiscRecord(state, record, nowhere));
    EXPECT_EQ(d.notices.size(), 2u);
    EXPECT_FALSE(state.DiscKnown);
}

TEST(SaveDiscRecordTest, AWriteThatFailsIsReportedAndNotTakenAsSaved)
{
    DiscDirectory d;
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), d.path("data.cd")));
    PlayerState state = discState(11, 3);
    DiscRecord record;
    LoadDiscRecord(state, record, d.database);
    EXPECT_FALSE(SaveDiscRecord(state, record, d.database));
    EXPECT_FALSE(state.DiscKnown);
    ASSERT_EQ(d.notices.size(), 1u);
    EXPECT_TRUE(d.notices[0].text.startsWith(QStringLiteral("Cannot save this disc's information in the disc database ")
                                             + d.path("data.cd")));
}

} // namespace
