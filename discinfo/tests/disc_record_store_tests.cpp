/*
 * Tests for loadDiscRecord, saveDiscRecord and reloadDiscRecord, which tie a detected disc to its
 * record in data.cd. A load looks in data.cd first, then cdplayer.ini, then the disc's own text,
 * and otherwise builds the default record. It returns whether the store was readable and a
 * RecordPlace that is known only when data.cd holds the key. Saving at an unknown place appends
 * and returns the new place; saving at a known place overwrites that record.
 */
#include "discinfo/tests/disc_test_support.h"

#include "discinfo/disc_record_store.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The default record: UNTITLED padded to 255, a blank artist, TRACKk in all 70 name slots, and a
// program of 1 up to trackCount followed by zeros up to slot 100.
void expectDefaultRecord(const DiscRecord& record, int32_t key, int trackCount)
{
    EXPECT_EQ(record.key, key);
    EXPECT_EQ(record.title.trimmed(), QStringLiteral("UNTITLED"));
    EXPECT_EQ(record.title.text().size(), 255);
    EXPECT_EQ(record.artist.text(), QString(100, QLatin1Char(' ')));
    for (int k = 1; k <= 70; ++k)
        EXPECT_EQ(record.trackNames[k].trimmed(), QStringLiteral("TRACK%1").arg(k));
    for (int i = 1; i <= 100; ++i)
        EXPECT_EQ(record.programList[i], i <= trackCount ? i : 0) << i;
}

TEST(LoadDiscRecordTest, AFirstDiscWithoutDataCdGetsTheDefaultRecordAndAnEmptyFile)
{
    DiscDirectory d;
    DiscRecord record;
    // A leftover name from an earlier disc, which the load must replace with TRACK40.
    record.trackNames[40] = QStringLiteral("from an earlier disc");

    const LoadedRecord loaded = loadDiscRecord({0x1234, 12}, record, d.database);
    EXPECT_TRUE(loaded.readable);
    EXPECT_FALSE(loaded.place.known);
    expectDefaultRecord(record, 0x1234, 12);
    // With no data.cd present, the load creates it empty rather than failing or reporting
    // anything.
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
    // An empty second title gives no name, so slot 2 keeps TRACK2. The 120-character performer is
    // cut to the 100-wide artist field.
    text.trackTitles = QStringList{QStringLiteral("Opening"), QString(), QStringLiteral("Third")};

    // Unknown to both: the disc's own names, defaults where it has none.
    DiscRecord record;
    const LoadedRecord unknown = loadDiscRecord({7, 3}, record, d.database, text);
    EXPECT_TRUE(unknown.readable);
    EXPECT_FALSE(unknown.place.known);
    EXPECT_EQ(record.title.trimmed(), QStringLiteral("Night Songs"));
    EXPECT_EQ(record.artist.text(), QString(100, QLatin1Char('p'))); // cut to the field
    EXPECT_EQ(record.trackNames[1].trimmed(), QStringLiteral("Opening"));
    EXPECT_EQ(record.trackNames[2].trimmed(), QStringLiteral("TRACK2"));
    EXPECT_EQ(record.trackNames[3].trimmed(), QStringLiteral("Third"));
    EXPECT_EQ(record.trackNames[4].trimmed(), QStringLiteral("TRACK4"));
    EXPECT_EQ(record.programList[3], 3);
    // Built only: nothing is stored until the user saves.
    EXPECT_EQ(QFileInfo(d.path("data.cd")).size(), 18309);

    // data.cd and then cdplayer.ini go before the disc's own names.
    loadDiscRecord({5, 3}, record, d.database, text);
    EXPECT_EQ(record.title.trimmed(), QStringLiteral("Stored five"));
    // Disc 6 has only two ini names, so slot 3 takes its default even though the disc's text has a
    // third title.
    loadDiscRecord({6, 2}, record, d.database, text);
    EXPECT_EQ(record.title.trimmed(), QStringLiteral("From ini"));
    EXPECT_EQ(record.trackNames[1].trimmed(), QStringLiteral("A"));
    EXPECT_EQ(record.trackNames[3].trimmed(), QStringLiteral("TRACK3"));

    // Saved, the record is found in data.cd from then on.
    const RecordPlace place = loadDiscRecord({7, 3}, record, d.database, text).place;
    ASSERT_TRUE(saveDiscRecord(place, record, d.database, nullptr));
    DiscRecord reloaded;
    EXPECT_TRUE(loadDiscRecord({7, 3}, reloaded, d.database).place.known);
    EXPECT_EQ(reloaded.title.trimmed(), QStringLiteral("Night Songs"));
}

TEST(LoadDiscRecordTest, AStoredDiscIsLoadedExactlyAsStored)
{
    DiscDirectory d;
    // The program names tracks the disc does not have; it stays as stored.
    d.writeFile(
        "data.cd",
        recordsBytes({{.key = 1},
                      {.key = -77, .artist = "Art", .title = "Stored", .names = {{2, "Two"}}, .program = {9, 2, 14}}}));
    DiscRecord record;
    // Disc -77 is the second record, so the place is recordNo 2 and the fields come back verbatim.
    const LoadedRecord loaded = loadDiscRecord({-77, 3}, record, d.database);
    EXPECT_TRUE(loaded.readable);
    EXPECT_TRUE(loaded.place.known);
    EXPECT_EQ(loaded.place.recordNo, 2);
    EXPECT_EQ(record.title.trimmed(), QStringLiteral("Stored"));
    EXPECT_EQ(record.trackNames[1].trimmed(), QString()); // no default names for a stored disc
    EXPECT_EQ(record.trackNames[2].trimmed(), QStringLiteral("Two"));
    EXPECT_EQ(record.programList[1], 9);
    EXPECT_EQ(record.programList[3], 14);
    EXPECT_EQ(record.programList[4], 0);
}

TEST(SaveDiscRecordTest, ANewDiscIsAppendedOnceAndThenOverwritten)
{
    DiscDirectory d;
    const QByteArray existing = recordsBytes({{.key = 1}, {.key = 2}});
    d.writeFile("data.cd", existing);
    DiscRecord record;
    // Disc 3 is not stored, so the first save appends it as record 3 after the two existing ones.
    const RecordPlace place = loadDiscRecord({3, 5}, record, d.database).place;

    record.title = QStringLiteral("New");
    const std::optional<RecordPlace> saved = saveDiscRecord(place, record, d.database, nullptr);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->known);
    EXPECT_EQ(saved->recordNo, 3);
    QByteArray file = d.readFile("data.cd");
    ASSERT_EQ(file.size(), existing.size() + 18309);
    EXPECT_EQ(file.left(existing.size()), existing);
    // The title starts at byte 104 of the third record.
    EXPECT_EQ(file.mid(2 * 18309 + 104, 3), QByteArray("New"));

    record.title = QStringLiteral("Renamed");
    // Saving at the returned place overwrites record 3, so the file size stays the same.
    EXPECT_TRUE(saveDiscRecord(*saved, record, d.database, nullptr));
    file = d.readFile("data.cd");
    EXPECT_EQ(file.size(), existing.size() + 18309);
    EXPECT_EQ(file.mid(2 * 18309 + 104, 7), QByteArray("Renamed"));

    // The next detection finds it.
    DiscRecord loaded;
    EXPECT_EQ(loadDiscRecord({3, 5}, loaded, d.database).place.recordNo, 3);
    // What the next detection loads equals what was saved.
    EXPECT_EQ(loaded, record);
}

TEST(SaveDiscRecordTest, TheFirstOfTwoRecordsWithTheSameKeyIsTheOneOverwritten)
{
    DiscDirectory d;
    const HandRecord second{.key = 7, .title = "second"};
    d.writeFile("data.cd", recordsBytes({{.key = 5}, {.key = 7, .title = "first"}, second}));
    DiscRecord record;
    // The place points to the first record with key 7. The save must leave the later one
    // unchanged, byte for byte.
    const RecordPlace place = loadDiscRecord({7, 4}, record, d.database).place;
    EXPECT_EQ(place.recordNo, 2);
    EXPECT_EQ(record.title.trimmed(), QStringLiteral("first"));

    record.title = QStringLiteral("changed");
    saveDiscRecord(place, record, d.database, nullptr);
    const QByteArray file = d.readFile("data.cd");
    ASSERT_EQ(file.size(), 3 * 18309);
    EXPECT_EQ(file.mid(18309 + 104, 7), QByteArray("changed"));
    EXPECT_EQ(file.mid(qsizetype{2} * 18309), second.bytes());
}

TEST(SaveDiscRecordTest, ATrailingFragmentIsCutOffAndTheNewRecordFollowsTheLastWholeOne)
{
    // Short or long, a fragment is what an interrupted save left: it is
    // moved aside when the disc is looked up, never kept as a record.
    for (const int fragment : {100, 12000}) {
        DiscDirectory d;
        const HandRecord torn{.key = 9, .title = "torn"};
        d.writeFile("data.cd", recordsBytes({{.key = 1}}) + torn.bytes().left(fragment));
        DiscRecord record;
        // The lookup moves the fragment to data.cd.torn with one notice, so disc 9 inside the
        // fragment is not found.
        const RecordPlace place = loadDiscRecord({9, 2}, record, d.database).place;
        EXPECT_FALSE(place.known);
        const std::optional<RecordPlace> saved = saveDiscRecord(place, record, d.database, nullptr);
        ASSERT_TRUE(saved);
        // The save appends right after the single whole record, as record 2.
        EXPECT_EQ(saved->recordNo, 2);
        EXPECT_EQ(d.readFile("data.cd").size(), 2 * 18309) << fragment;
        EXPECT_EQ(d.readFile("data.cd.torn"), torn.bytes().left(fragment));
        EXPECT_EQ(d.notices.size(), 1u);
    }
}

TEST(ReloadDiscRecordTest, ReadsTheStoredRecordBackOnlyForAStoredDisc)
{
    DiscDirectory d;
    d.writeFile("data.cd", recordsBytes({{.key = 4, .title = "Stored", .program = {2, 1}}}));
    DiscRecord record;
    RecordPlace place = loadDiscRecord({4, 2}, record, d.database).place;
    const DiscRecord stored = record;
    record.title = QStringLiteral("Unsaved");
    record.programList[3] = 1;
    // A known place rereads the stored record, dropping both the unsaved title and the program
    // change.
    EXPECT_TRUE(reloadDiscRecord(place, record, d.database, nullptr));
    EXPECT_EQ(record, stored);

    // An unknown place makes reload succeed while leaving the record untouched.
    place.known = false;
    record.title = QStringLiteral("Unsaved");
    EXPECT_TRUE(reloadDiscRecord(place, record, d.database, nullptr));
    EXPECT_EQ(record.title.trimmed(), QStringLiteral("Unsaved"));
}

TEST(LoadDiscRecordTest, AnUnreadableStoreIsReportedAndTheDiscCanStillBePlayed)
{
    DiscDirectory d;
    DiscDatabase nowhere(d.path("missing/"), [&](UserNoticeIcon icon, const QString& text) {
        d.notices.push_back({icon, text});
    });
    DiscRecord record;
    // An unreadable store still yields the default record, so the disc can be played. readable is
    // false and there is one notice.
    const LoadedRecord loaded = loadDiscRecord({11, 3}, record, nowhere);
    EXPECT_FALSE(loaded.readable);
    EXPECT_EQ(d.notices.size(), 1u);
    EXPECT_FALSE(loaded.place.known);
    expectDefaultRecord(record, 11, 3);

    QString error;
    EXPECT_FALSE(saveDiscRecord(loaded.place, record, nowhere, &error));
    d.tell(error);
    EXPECT_EQ(d.notices.size(), 2u);
}

TEST(SaveDiscRecordTest, AWriteThatFailsIsReportedAndNotTakenAsSaved)
{
    DiscDirectory d;
    // Every write to /dev/full fails for lack of space, so the save must return no place and
    // report its error.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), d.path("data.cd")));
    DiscRecord record;
    const RecordPlace place = loadDiscRecord({11, 3}, record, d.database).place;
    QString error;
    EXPECT_FALSE(saveDiscRecord(place, record, d.database, &error));
    d.tell(error);
    ASSERT_EQ(d.notices.size(), 1u);
    EXPECT_TRUE(d.notices[0].text.startsWith(QStringLiteral("Cannot save this disc's information in the disc database ")
                                             + d.path("data.cd")));
}

} // namespace
