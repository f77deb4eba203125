/*
 * Tests for the fixed-width text fields, the byte layout of one data.cd record, and DiscDatabase,
 * which counts, finds, reads, appends to and locks data.cd. datacd::encode and datacd::decode
 * convert between DiscRecord and an 18309-byte record, and the tests read the title at byte 104
 * for 255 bytes. On open, DiscDatabase moves a trailing partial record into data.cd.torn and
 * reports it once. Key lookups go through DiscKeyIndex, whose copy in data.cd.keys is reused only
 * while it matches the file. The last tests use flock and two threads to check that appends by
 * separate writers are serialized and none is lost.
 */
#include "discinfo/tests/disc_test_support.h"

#include "discinfo/data_cd_layout.h"
#include "discinfo/disc_record.h"
#include "discinfo/discinfo_messages.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <set>
#include <string>
#include <thread>

namespace {

const QString kBjork = QStringLiteral("Bj\u00f6rk \u20ac\u2026"); // ö € …
// The bytes that kBjork should decode from and encode to in the record's single-byte text.
const QByteArray kBjorkBytes = QByteArray("Bj\xf6rk \x80\x85");

TEST(FixedTextTest, StoringPadsOrCutsAndReadingYieldsTheFullWidth)
{
    struct Case {
        QString stored;
        QString expected;
    };
    // One character stored as a surrogate pair, so cutting at 5 units would split it.
    const QString pair = QStringLiteral("\U0001D11E"); // two UTF-16 units
    // FixedText<5> pads short text with blanks and cuts long text at 5. Empty text becomes 5
    // blanks. A pair that would straddle the end is dropped and padded instead.
    const Case cases[] = {
        {QStringLiteral("abc"), QStringLiteral("abc  ")},
        {QStringLiteral("abcdefgh"), QStringLiteral("abcde")},
        {QString(), QStringLiteral("     ")},
        {QStringLiteral("abcd") + pair, QStringLiteral("abcd ")}, // no half pair left behind
    };
    for (const Case& c : cases) {
        FixedText<5> field;
        field = c.stored;
        EXPECT_EQ(field.text(), c.expected) << c.stored.toStdString();
    }
    // Exactly 8 units fill the field, so no padding is added. trimmed() then drops only the final
    // ASCII space, keeping the tab and the no-break space.
    FixedText<8> name = QStringLiteral("\t a b \u00a0 ");
    EXPECT_EQ(name.trimmed(), QStringLiteral("\t a b \u00a0")); // only blanks are trimmed
}

TEST(FixedTextTest, LongNamesAreCutToTheirFields)
{
    DiscRecord record;
    // The title field is 255 wide and the artist field 100 wide, and assignment cuts longer text
    // to those widths.
    record.title = QString(300, QLatin1Char('t'));
    record.artist = QString(120, QLatin1Char('a'));
    EXPECT_EQ(record.title.text(), QString(255, QLatin1Char('t')));
    EXPECT_EQ(record.artist.text(), QString(100, QLatin1Char('a')));
}

TEST(DataCdLayoutTest, DecodesAHandMadeRecordAndEncodesItBackByteForByte)
{
    // Key -1234 checks signed decoding. Names at slots 1 and 70 reach both ends of the track name
    // slots. The program fills only the first three entries.
    HandRecord hand;
    hand.key = -1234;
    hand.artist = kBjorkBytes;
    hand.title = "Homog\xe9nic";
    hand.names = {{1, "J\xf3ga"}, {70, "Last"}};
    hand.program = {3, 1, 2};
    const QByteArray bytes = hand.bytes();

    DiscRecord record;
    datacd::decode(bytes.constData(), record);
    EXPECT_EQ(record.key, -1234);
    EXPECT_EQ(record.artist.trimmed(), kBjork);
    EXPECT_EQ(record.artist.text().size(), 100);
    EXPECT_EQ(record.title.trimmed(), QStringLiteral("Homog\u00e9nic"));
    EXPECT_EQ(record.trackNames[1].trimmed(), QStringLiteral("J\u00f3ga"));
    // An unnamed slot decodes to 255 blanks, not to an empty string.
    EXPECT_EQ(record.trackNames[2].text(), QString(255, QLatin1Char(' ')));
    EXPECT_EQ(record.trackNames[70].trimmed(), QStringLiteral("Last"));
    EXPECT_EQ(record.programList[1], 3);
    EXPECT_EQ(record.programList[3], 2);
    EXPECT_EQ(record.programList[4], 0);

    // Re-encoding the decoded record gives back the exact input bytes, padding included.
    EXPECT_EQ(datacd::encode(record), bytes);
}

TEST(DataCdLayoutTest, CharactersTheCodePageLacksAreStoredAsTheirNearestLetterOrQuestionMarks)
{
    // A character the code page holds maps to its own byte. A letter with marks maps to the
    // nearest letter there is, such as a plain L or a ü. Anything else becomes one '?' per
    // character, even a surrogate pair.
    const struct {
        QString title;
        QByteArray stored;
    } cases[] = {
        {QStringLiteral("\u03a9 \U0001D11E!"), "? ?!"},                     // Greek, a pair: '?' each
        {QStringLiteral("\u0141\u00f3d\u017a"), "L\xf3" "dz"},              // a stroke and an accent
        {QStringLiteral("Dvo\u0159\u00e1k \u01d6"), "Dvor\xe1k \xfc"},       // the nearest letter there is
        {QStringLiteral("a\u2010b \u0416\u65e5"), "a-b ??"},                 // a dash; Cyrillic and CJK
        {QStringLiteral("\u0160\u017d\u20ac"), "\x8a\x8e\x80"},               // the code page's own
    };
    for (const auto& c : cases) {
        DiscRecord record;
        record.title = c.title;
        const QByteArray bytes = datacd::encode(record);
        // Any title encodes to a full 18309-byte record, and the title field spans bytes 104 to
        // 358.
        EXPECT_EQ(bytes.size(), 18309);
        EXPECT_EQ(bytes.mid(104, 255), c.stored.leftJustified(255, ' ')) << c.title.toStdString();
    }
}

TEST(DiscDatabaseTest, TheFirstRecordOfADuplicatedKeyIsFound)
{
    DiscDirectory d;
    // Keys 5, 7, 7. findFirst returns one-based record numbers, the earlier record for a repeated
    // key, and 0 for a missing key.
    d.writeFile("data.cd", recordsBytes({{.key = 5}, {.key = 7, .title = "first"}, {.key = 7, .title = "second"}}));
    EXPECT_EQ(d.database.findFirst(7), 2);
    EXPECT_EQ(d.database.findFirst(5), 1);
    EXPECT_EQ(d.database.findFirst(9), 0);
    EXPECT_TRUE(d.notices.empty());
}

TEST(DiscDatabaseTest, ATrailingFragmentIsNeverReadAsARecord)
{
    DiscDirectory d;
    HandRecord torn{.key = 42};
    // A 5000-byte fragment after one whole record. Neither the count nor a lookup treats it as a
    // record.
    d.writeFile("data.cd", recordsBytes({{.key = 5}}) + torn.bytes().left(5000));
    EXPECT_EQ(d.database.recordCount(), 1);
    EXPECT_EQ(d.database.findFirst(42), 0);
}

TEST(DiscDatabaseTest, AnInterruptedAppendIsCutBackAtTheNextOpenAndReportedOnce)
{
    const QByteArray whole = recordsBytes({{.key = 5}, {.key = 6}});
    const QByteArray torn = HandRecord{.key = 42, .title = "torn"}.bytes();
    // Short and long fragments alike: neither is a record anybody saved.
    for (const int fragment : {1, 5000, 9155, 18308}) {
        DiscDirectory d;
        d.writeFile("data.cd", whole + torn.left(fragment));
        // The first lookup opens the file. That cuts the tail back, saves it to data.cd.torn and
        // raises the single notice checked below.
        EXPECT_EQ(d.database.findFirst(42), 0) << fragment;
        EXPECT_EQ(d.readFile("data.cd"), whole) << fragment;
        EXPECT_EQ(d.readFile("data.cd.torn"), torn.left(fragment)) << fragment;
        ASSERT_EQ(d.notices.size(), 1u) << fragment;
        EXPECT_EQ(
            d.notices[0].text,
            discinfo_messages::kDataCdTornTailCut.arg(d.path("data.cd")).arg(fragment).arg(d.path("data.cd.torn")));

        // Later calls see the cut file: the append becomes record 3, and no second notice follows.
        EXPECT_EQ(d.database.recordCount(), 2);
        EXPECT_EQ(d.database.writeRecord(0, DiscRecord{}), 3) << fragment;
        EXPECT_EQ(d.database.findFirst(6), 2);
        EXPECT_EQ(d.notices.size(), 1u) << fragment;
    }
}

TEST(DiscDatabaseTest, AnAppendOverATornTailStartsAtTheLastWholeRecord)
{
    DiscDirectory d;
    // 15000 bytes of a partial record follow one whole record, more than half a record. The append
    // must still land at record 2.
    d.writeFile("data.cd", recordsBytes({{.key = 5}}) + HandRecord{.key = 42}.bytes().left(15000));
    DiscRecord record;
    record.key = 7;
    EXPECT_EQ(d.database.writeRecord(0, record), 2);
    EXPECT_EQ(d.readFile("data.cd").size(), 2 * 18309);
    EXPECT_EQ(d.readFile("data.cd.torn").size(), 15000);
    EXPECT_EQ(d.notices.size(), 1u);
}

TEST(DiscDatabaseTest, AppendPositionRoundsTheFractionalCountPlusOneToNearest)
{
    const int64_t r = 18309;
    // appendPosition is length / r + 1 rounded to nearest. 2r + 9154 gives about 3.49997, so 3. 2r
    // + 9155 gives about 3.50003, so 4.
    const std::pair<int64_t, int> cases[] = {
        {0, 1}, {r, 2}, {3 * r, 4}, {2 * r + 100, 3}, {2 * r + 9154, 3}, {2 * r + 9155, 4}, {2 * r + r - 1, 4},
    };
    for (const auto& [length, position] : cases)
        EXPECT_EQ(DiscDatabase::appendPosition(length), position) << length;
}

TEST(DiscDatabaseTest, FindingFollowsChangesMadeByOtherWriters)
{
    DiscDirectory d;
    d.writeFile("data.cd", recordsBytes({{.key = 5}, {.key = 7}}));
    EXPECT_EQ(d.database.findFirst(7), 2);
    EXPECT_EQ(d.database.findFirst(8), 0);

    // Another program appends disc 8.
    d.writeFile("data.cd", recordsBytes({{.key = 5}, {.key = 7}, {.key = 8}}));
    // After another program appends, the new key is found without any reopen on the test's side.
    EXPECT_EQ(d.database.findFirst(8), 3);

    // The file is replaced by one of the same length with other keys.
    d.writeFile("data.cd", recordsBytes({{.key = 8}, {.key = 9}, {.key = 7}}));
    // A replacement of the same length still refreshes the lookup, so keys are not taken from the
    // earlier file.
    EXPECT_EQ(d.database.findFirst(8), 1);
    EXPECT_EQ(d.database.findFirst(7), 3);
}

// The keys a run read are what the next run starts from, as long as data.cd
// is the file they were read from: the index is given a file whose keys
// differ from the copy's, so which of the two it used shows.
TEST(DiscKeyIndexTest, TheNextRunStartsFromTheKeptKeysOnlyWhileTheyMatchTheFile)
{
    DiscDirectory d;
    const QString copyPath = d.path("data.cd.keys");
    d.writeFile("data.cd", recordsBytes({{.key = 5}, {.key = 7}}));
    RecordFile file;
    ASSERT_TRUE(file.open(d.path("data.cd"), RecordFile::Access::Read));
    FileIdentity now;
    ASSERT_TRUE(file.identity(now));
    {
        DiscKeyIndex first(copyPath);
        ASSERT_TRUE(first.refresh(file, now, nullptr));
    }
    const QByteArray copy = d.readFile("data.cd.keys");
    ASSERT_FALSE(copy.isEmpty());
    d.writeFile("data.cd", recordsBytes({{.key = 8}, {.key = 9}}));

    // A modification time one nanosecond later stands for a data.cd changed since the copy was
    // kept.
    FileIdentity later = now;
    later.modifiedNs += 1;
    // Only the first case may use the copy, which finds 5 at 1 and does not find 8. Every other
    // case must read data.cd, which now holds 8 and 9.
    const struct {
        const char* what;
        QByteArray copy;
        FileIdentity identity;
        int foundAt5, foundAt8; // where keys 5 and 8 are found
    } cases[] = {
        {"the copy of this very file", copy, now, 1, 0},
        {"a copy of the file before a change", copy, later, 0, 1},
        {"a copy cut short", copy.left(copy.size() - 3), now, 0, 1},
        {"a copy with a key changed", QByteArray(copy).replace(56, 1, "\x06"), now, 0, 1},
        {"no copy", QByteArray(), now, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        d.writeFile("data.cd.keys", c.copy);
        DiscKeyIndex index(copyPath);
        ASSERT_TRUE(index.refresh(file, c.identity, nullptr));
        EXPECT_EQ(index.firstRecordWith(5), c.foundAt5);
        EXPECT_EQ(index.firstRecordWith(8), c.foundAt8);
        if (c.foundAt8 != 0) { // read from the file, and kept anew for the run after
            const QByteArray kept = d.readFile("data.cd.keys");
            // The rewritten copy has the same size, since the key count is unchanged, but its
            // content differs.
            EXPECT_EQ(kept.size(), copy.size());
            EXPECT_NE(kept, c.copy);
        }
    }
}

// Whether some process or opening waits for a flock lock on the file with
// this inode, as the kernel lists it ("1: -> FLOCK ... 00:2d:INODE 0 EOF").
bool someoneWaitsForTheLock(ino_t inode)
{
    std::ifstream locks("/proc/locks");
    // The inode is matched with a leading ':' and a trailing blank, so a longer inode that merely
    // contains it does not match.
    const std::string device = ":" + std::to_string(inode) + " ";
    for (std::string line; std::getline(locks, line);) {
        // Only lines for blocked requests carry " -> " in /proc/locks, so the holder's own lock
        // line never matches.
        if (line.find(" -> FLOCK") != std::string::npos && line.find(device) != std::string::npos)
            return true;
    }
    return false;
}

TEST(DiscDatabaseTest, AnAppendWaitsWhileAnotherWriterHoldsTheFileLocked)
{
    DiscDirectory d;
    d.writeFile("data.cd", recordsBytes({{.key = 5}}));
    const QByteArray name = QFile::encodeName(d.path("data.cd"));

    // Another program (the tool, say) takes the lock and reads where its
    // new record goes; the player saves a new disc before it writes.
    const int other = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    struct stat st {};
    ASSERT_EQ(::fstat(other, &st), 0);
    // The other writer reads its append offset under its lock, before the database can write.
    const off_t otherOffset = st.st_size;

    DiscRecord mine;
    mine.key = 7;
    // The append runs on another thread and should block on the lock.
    auto append = std::async(std::launch::async, [&] { return d.database.writeRecord(0, mine); });
    // Yields until the append shows in /proc/locks as waiting. If the append finished without
    // waiting, the loop ends and the checks below fail.
    while (append.wait_for(std::chrono::seconds(0)) != std::future_status::ready && !someoneWaitsForTheLock(st.st_ino))
        std::this_thread::yield();

    const QByteArray theirs = HandRecord{.key = 8}.bytes();
    // Writes record 8 at the end it saw while still holding the lock.
    ASSERT_EQ(::pwrite(other, theirs.constData(), size_t(theirs.size()), otherOffset), theirs.size());
    ::close(other); // releases the lock

    // Once unblocked, the append places 7 after record 8, as record 3.
    EXPECT_EQ(append.get(), 3);
    EXPECT_EQ(d.readFile("data.cd").size(), 3 * 18309);
    EXPECT_EQ(d.database.findFirst(8), 2);
    EXPECT_EQ(d.database.findFirst(7), 3);
}

TEST(DiscDatabaseTest, TwoWritersAppendingAtOnceLoseNoRecord)
{
    DiscDirectory d;
    constexpr int kEach = 25;
    // Each thread opens its own DiscDatabase on the same directory with no notice callback, then
    // appends 25 records with keys from its own range.
    auto writer = [&](int32_t firstKey) {
        DiscDatabase database(d.dir.path() + QLatin1Char('/'), {});
        for (int32_t key = firstKey; key < firstKey + kEach; ++key) {
            DiscRecord record;
            record.key = key;
            EXPECT_TRUE(database.writeRecord(0, record));
        }
    };
    std::thread first(writer, 1000);
    std::thread second(writer, 2000);
    first.join();
    second.join();

    const std::optional<int> count = d.database.recordCount();
    // All 50 appends landed as whole records with distinct keys, so no append overwrote another.
    ASSERT_EQ(count, 2 * kEach);
    std::set<int32_t> keys;
    for (int n = 1; n <= *count; ++n) {
        DiscRecord record;
        ASSERT_TRUE(d.database.readRecord(n, record));
        keys.insert(record.key);
    }
    EXPECT_EQ(keys.size(), size_t(2 * kEach));
}

TEST(DiscDatabaseTest, OpenReadAndWriteFailuresAreReported)
{
    DiscDirectory d;
    DiscDatabase nowhere(d.path("missing/"), [&](UserNoticeIcon icon, const QString& text) {
        d.notices.push_back({icon, text});
    });
    QString error;
    // With no directory, findFirst gives nullopt and fills error. The notice begins with the
    // open-failed text, its reason argument left empty and the result trimmed.
    EXPECT_EQ(nowhere.findFirst(1, &error), std::nullopt);
    d.tell(error);
    ASSERT_EQ(d.notices.size(), 1u);
    EXPECT_EQ(d.notices[0].icon, UserNoticeIcon::Warning);
    EXPECT_TRUE(d.notices[0].text.startsWith(
        discinfo_messages::kDataCdOpenFailed.arg(nowhere.dataCdPath(), QString()).trimmed()));

    EXPECT_EQ(nowhere.writeRecord(0, DiscRecord{}, &error), std::nullopt);
    d.tell(error);
    EXPECT_EQ(d.notices.size(), 2u);

    d.writeFile("data.cd", recordsBytes({{.key = 5}}));
    DiscRecord record;
    record.title = QStringLiteral("kept");
    // Record 2 lies past the single record, so readRecord fails and leaves the record as it was.
    EXPECT_FALSE(d.database.readRecord(2, record, &error));
    d.tell(error);
    EXPECT_EQ(record.title.trimmed(), QStringLiteral("kept"));
    ASSERT_EQ(d.notices.size(), 3u);
    EXPECT_TRUE(d.notices[2].text.startsWith(QStringLiteral("Cannot read the disc database ") + d.path("data.cd")));
}

} // namespace
