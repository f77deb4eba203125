/*
 * Tests for the cdplayer.ini bridge. importCdPlayerEntry reads a disc's section into a DiscRecord,
 * exportCdPlayerEntry writes one out, and loadDiscRecord falls back to the ini when data.cd has no
 * record for the key. Each test builds a DiscDirectory, writes raw ini bytes with CRLF line ends,
 * then checks the record fields, the returned result and the notices the database collected.
 * cdPlayerSectionName turns a disc key into the section header that import looks up and export
 * writes. Export output is compared line by line.
 */
#include "discinfo/tests/disc_test_support.h"

#include "discinfo/cdplayer_ini.h"
#include "discinfo/disc_record_store.h"
#include "discinfo/discinfo_messages.h"
#include "testsupport/table_row.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The one notice a bad numtracks value should raise. It is compared by value against d.notices.
const Notice kTrackCountWarning{UserNoticeIcon::Warning, discinfo_messages::kInvalidTrackCount};

// Splits on '\n' only, so every line keeps its trailing '\r'. A file that ends in CRLF also yields
// an empty last element, as the expected lists show.
QByteArrayList fileLines(const DiscDirectory& d)
{
    return d.readFile("cdplayer.ini").split('\n');
}

TEST(CdPlayerIniTest, SectionNamesAreUpperCaseHexWithNegativeKeysAsTwosComplement)
{
    // Negative keys print as their 32-bit unsigned form: -1234 is FFFFFB2E and INT32_MIN is
    // 80000000. Zero prints as a single "0", and no leading zeros are kept.
    const std::pair<int32_t, const char*> cases[] = {
        {0x12AB, "12AB"}, {-1234, "FFFFFB2E"}, {0, "0"}, {0x00ABCDEF, "ABCDEF"}, {INT32_MIN, "80000000"},
    };
    for (const auto& [serial, name] : cases)
        EXPECT_EQ(cdPlayerSectionName(serial), QLatin1String(name)) << name;
}

TEST(CdPlayerIniTest, ImportsNamesWithMicrosoftDefaultsUpperCasedAndEmptyOnesNumbered)
{
    DiscDirectory d;
    // The [other] section comes first, so the lookup must match by name rather than take the first
    // section. The title has blanks around it and key 2 is empty.
    d.writeFile("cdplayer.ini", "[other]\r\nEntryType=1\r\n"
                                "[FFFFFB2E]\r\nEntryType=1\r\nartist=Bj\xf6rk\r\ntitle=  Post  \r\nnumtracks=4\r\n"
                                "0=Track 1\r\n1=Army of Me\r\n2=\r\n3=track 4\r\n");
    const LoadedDisc disc{-1234, 4};
    DiscRecord record;
    // Slot 5 lies past numtracks=4, so the import must leave it unchanged.
    record.trackNames[5] = QStringLiteral("untouched");

    const CdPlayerImport result = importCdPlayerEntry(disc, record, d.database);
    EXPECT_TRUE(result.found);
    EXPECT_EQ(record.artist.trimmed(), QStringLiteral("Bj\u00f6rk"));
    EXPECT_EQ(record.title.trimmed(), QStringLiteral("Post"));
    // The default name "Track 1" comes back upper-cased. An empty name becomes TRACK3 with no
    // blank.
    EXPECT_EQ(record.trackNames[1].trimmed(), QStringLiteral("TRACK 1"));
    EXPECT_EQ(record.trackNames[2].trimmed(), QStringLiteral("Army of Me"));
    EXPECT_EQ(record.trackNames[3].trimmed(), QStringLiteral("TRACK3"));
    EXPECT_EQ(record.trackNames[4].trimmed(), QStringLiteral("track 4")); // only "Track" exactly
    EXPECT_EQ(record.trackNames[5].trimmed(), QStringLiteral("untouched"));
    EXPECT_EQ(result.title, record.title.text());
    EXPECT_EQ(result.artist, record.artist.text());
    EXPECT_EQ(result.firstTrackName, record.trackNames[1].text());
    // Names are full-width fields, so the returned first track name is padded to 255 characters
    // rather than trimmed.
    EXPECT_EQ(result.firstTrackName.size(), 255);
    EXPECT_TRUE(d.notices.empty());
}

TEST(CdPlayerIniTest, ATrackCountOutsideTheDiscWarnsAndTheNamesAreStillRead)
{
    struct Case {
        const char* numtracks;
        int trackCount;
        int namesRead;
        bool warned;
    };
    // A numtracks value outside 1 to the disc's track count, or one that does not parse, warns,
    // yet the names are still read. "12" reads keys 0 to 11 while warning. "3.7" acts as 3 with no
    // warning. "1e12" warns even on a 99-track disc.
    const Case cases[] = {
        {"12", 10, 12, true}, // keys 0 to 11
        {"0", 10, 0, true},     {"abc", 10, 0, true},
        {"3.7", 10, 3, false},  {"99", 99, 70, false}, // the record has 70 slots
        {"1e12", 99, 70, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tableRow(cases, c));
        DiscDirectory d;
        QByteArray ini = QByteArray("[5]\r\nEntryType=1\r\nnumtracks=") + c.numtracks + "\r\n";
        // 75 keys are written, so in the "99" and "1e12" rows it is the record's 70 slots that
        // stop the count, not the file.
        for (int i = 0; i < 75; ++i)
            ini += QByteArray::number(i) + "=n" + QByteArray::number(i + 1) + "\r\n";
        d.writeFile("cdplayer.ini", ini);
        const LoadedDisc disc{5, c.trackCount};
        DiscRecord record;
        setDefaultNames(record);

        EXPECT_TRUE(importCdPlayerEntry(disc, record, d.database).found);
        int read = 0;
        // Counts how many leading slots hold the ini's nN names. setDefaultNames fills every other
        // slot with a default, which ends the count.
        while (read < 70 && record.trackNames[read + 1].trimmed() == QStringLiteral("n%1").arg(read + 1))
            ++read;
        EXPECT_EQ(read, c.namesRead) << c.numtracks;
        EXPECT_EQ(d.notices, c.warned ? std::vector<Notice>{kTrackCountWarning} : std::vector<Notice>{}) << c.numtracks;
    }
}

TEST(CdPlayerIniTest, ValuesArriveThroughA128CharacterBuffer)
{
    DiscDirectory d;
    // A 200-character title comes back as 127 characters, one short of the 128 in the test's name.
    d.writeFile("cdplayer.ini", "[5]\r\nEntryType=1\r\nnumtracks=1\r\ntitle=" + QByteArray(200, 'x') + "\r\n");
    const LoadedDisc disc{5, 1};
    DiscRecord record;
    importCdPlayerEntry(disc, record, d.database);
    EXPECT_EQ(record.title.trimmed(), QString(127, QLatin1Char('x')));
}

TEST(CdPlayerIniTest, NoEntryTypeMeansNoEntryAndChangesNothing)
{
    // Three ways an entry is absent: no file at all, a section with no EntryType key, and an
    // EntryType with an empty value.
    for (const char* ini : {"", "[5]\r\ntitle=Ghost\r\nnumtracks=1\r\n", "[5]\r\nEntryType=\r\ntitle=Ghost\r\n"}) {
        DiscDirectory d;
        if (*ini)
            d.writeFile("cdplayer.ini", ini);
        const LoadedDisc disc{5, 1};
        DiscRecord record;
        record.title = QStringLiteral("Before");
        // A copy taken so that equality can show the import left the record as it was.
        const DiscRecord before = record;
        const CdPlayerImport result = importCdPlayerEntry(disc, record, d.database);
        EXPECT_FALSE(result.found);
        EXPECT_TRUE(result.title.isEmpty());
        EXPECT_EQ(record, before);
        EXPECT_TRUE(d.notices.empty());
    }
}

TEST(CdPlayerIniTest, ANewDiscTakesItsEntryAndNoNamesOfAnEarlierDisc)
{
    DiscDirectory d;
    // Disc 1 in data.cd names tracks 4 and 9. Disc 2 exists only in the ini, with three names.
    d.writeFile("data.cd", recordsBytes({{.key = 1, .title = "Earlier", .names = {{4, "Old four"}, {9, "Old nine"}}}}));
    d.writeFile("cdplayer.ini", "[2]\r\nEntryType=1\r\ntitle=Fresh\r\nnumtracks=3\r\n0=A\r\n1=B\r\n2=C\r\n");
    DiscRecord record;
    loadDiscRecord({1, 9}, record, d.database);
    ASSERT_EQ(record.trackNames[4].trimmed(), QStringLiteral("Old four"));

    // The same record object is reused, so loading disc 2 must reset slots past the ini's three
    // names to defaults. Otherwise "Old four" and "Old nine" would remain.
    const LoadedRecord loaded = loadDiscRecord({2, 10}, record, d.database);
    EXPECT_TRUE(loaded.readable);
    EXPECT_FALSE(loaded.place.known);
    EXPECT_EQ(record.key, 2);
    EXPECT_EQ(record.title.trimmed(), QStringLiteral("Fresh"));
    EXPECT_EQ(record.artist.trimmed(), QString());
    EXPECT_EQ(record.trackNames[3].trimmed(), QStringLiteral("C"));
    EXPECT_EQ(record.trackNames[4].trimmed(), QStringLiteral("TRACK4"));
    EXPECT_EQ(record.trackNames[9].trimmed(), QStringLiteral("TRACK9"));
    // The program list is the identity order for the disc's 10 tracks, then zero up to slot 100.
    for (int i = 1; i <= 100; ++i)
        EXPECT_EQ(record.programList[i], i <= 10 ? i : 0);
}

TEST(CdPlayerIniTest, ExportsANeverNamedDiscAtFullWidth)
{
    DiscDirectory d;
    const LoadedDisc disc{-1234, 3};
    DiscRecord record;
    loadDiscRecord(disc, record, d.database);
    // With no record in data.cd, the load leaves the defaults, and the export writes those.
    EXPECT_TRUE(exportCdPlayerEntry(disc, record, d.database, nullptr));

    // The artist is padded to 100 and the title and names to 255. Name keys are the zero-based
    // track index, and the order line lists one-based tracks, each followed by a blank.
    const QByteArrayList expected = {
        "[FFFFFB2E]\r",
        "EntryType=1\r",
        "artist=" + QByteArray(100, ' ') + "\r",
        "title=" + QByteArray("UNTITLED").leftJustified(255, ' ') + "\r",
        "numtracks=3\r",
        "0=" + QByteArray("TRACK1").leftJustified(255, ' ') + "\r",
        "1=" + QByteArray("TRACK2").leftJustified(255, ' ') + "\r",
        "2=" + QByteArray("TRACK3").leftJustified(255, ' ') + "\r",
        "order=1 2 3 \r",
        "numplay=1\r",
        "",
    };
    EXPECT_EQ(fileLines(d), expected);
}

TEST(CdPlayerIniTest, ExportsTheOrderOfTheDiscsTracksOnlyAndKeepsOtherKeys)
{
    DiscDirectory d;
    // A section that already holds keys the export does not write. Key 5 and custom must survive,
    // while numplay is replaced.
    d.writeFile("cdplayer.ini", "[7]\r\nnumplay=4\r\n5=from before\r\ncustom=x\r\n");
    const LoadedDisc disc{7, 3};
    DiscRecord record;
    setDefaultNames(record);
    record.artist = QStringLiteral("Bj\u00f6rk");
    // A name containing CR LF and a fake section header, to check that a line break cannot start a
    // new ini line on export.
    record.trackNames[2] = QStringLiteral("line\r\n[8]\r\nEntryType=1");
    // Five entries for a three-track disc. The export writes only "order=3 1 2 ".
    const uint8_t program[] = {3, 1, 2, 3, 3};
    for (int i = 0; i < 5; ++i)
        record.programList[i + 1] = program[i];
    EXPECT_TRUE(exportCdPlayerEntry(disc, record, d.database, nullptr));

    const QByteArrayList lines = fileLines(d);
    EXPECT_TRUE(lines.contains("order=3 1 2 \r"));
    EXPECT_TRUE(lines.contains("numplay=1\r"));
    EXPECT_TRUE(lines.contains("5=from before\r"));
    EXPECT_TRUE(lines.contains("custom=x\r"));
    EXPECT_TRUE(lines.contains("artist=" + QByteArray("Bj\xf6rk").leftJustified(100, ' ') + "\r"));
    EXPECT_EQ(lines.count("[8]\r"), 0); // a line break in a name does not open a section

    // What was exported imports again.
    DiscRecord imported;
    EXPECT_TRUE(importCdPlayerEntry(disc, imported, d.database).found);
    EXPECT_EQ(imported.artist, record.artist);
    EXPECT_EQ(imported.trackNames[1].trimmed(), QStringLiteral("TRACK1"));
    // CR and LF each became a blank, so the name imports with two blanks where the line break was.
    EXPECT_EQ(imported.trackNames[2].trimmed(), QStringLiteral("line  [8]  EntryType=1"));
}

TEST(CdPlayerIniTest, ADiscOfMoreThan70TracksExportsDefaultNamesPastTheRecord)
{
    DiscDirectory d;
    // 75 tracks but only 70 record slots. Keys 70 to 74 still get the defaults TRACK71 to TRACK75,
    // and no key is written past the disc's last track.
    const LoadedDisc disc{9, 75};
    DiscRecord record;
    loadDiscRecord(disc, record, d.database);
    EXPECT_TRUE(exportCdPlayerEntry(disc, record, d.database, nullptr));
    const QByteArrayList lines = fileLines(d);
    EXPECT_TRUE(lines.contains("numtracks=75\r"));
    EXPECT_TRUE(lines.contains("74=" + QByteArray("TRACK75").leftJustified(255, ' ') + "\r"));
    EXPECT_FALSE(lines.contains("75=" + QByteArray("TRACK76").leftJustified(255, ' ') + "\r"));
}

TEST(CdPlayerIniTest, AFailedExportIsReported)
{
    DiscDirectory d;
    // A database rooted in a missing directory, so writing cdplayer.ini there fails. Notices reach
    // d.notices through the callback.
    DiscDatabase nowhere(d.path("missing/"), [&](UserNoticeIcon icon, const QString& text) {
        d.notices.push_back({icon, text});
    });
    const LoadedDisc disc{9, 2};
    DiscRecord record;
    QString error;
    // The failure comes back as false plus text in the out parameter. Passed to tell, it should
    // give a single warning naming the ini path.
    EXPECT_FALSE(exportCdPlayerEntry(disc, record, nowhere, &error));
    d.tell(error);
    EXPECT_EQ(d.notices, (std::vector<Notice>{{UserNoticeIcon::Warning, discinfo_messages::kCdPlayerIniWriteFailed.arg(
                                                                            nowhere.cdPlayerIniPath())}}));
}

} // namespace
