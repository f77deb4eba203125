// data.cd and cdplayer.ini as users' disks deliver them: each row is a file
// in a bad state; the operation must say clearly what is wrong and lose
// nothing that was there.
#include "discinfo/cdplayer_ini.h"
#include "discinfo/data_cd_layout.h"
#include "discinfo/discinfo_messages.h"
#include "discinfo/tests/disc_test_support.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace msg = discinfo_messages;

namespace {

// Each row sets up a broken data.cd, tries one operation, and checks both the single warning it
// reports and what is left on disk afterwards.
TEST(BadDataCd, EachBrokenFileIsReportedAndKeepsWhatItHeld)
{
    // Two records, with keys 5 and 6, give the bytes the rows cut and copy.
    const QByteArray two = recordsBytes({{.key = 5, .title = "five"}, {.key = 6, .title = "six"}});
    DiscRecord saved;
    saved.key = 9;
    saved.title = QStringLiteral("new");
    struct Row {
        const char* what;
        std::function<void(DiscDirectory&)> make;
        // What is then tried; true when it must succeed.
        std::function<bool(DiscDirectory&)> act;
        bool succeeds;
        QString noticeStart; // empty: no notice
        std::function<void(DiscDirectory&)> check;
    };
    // Checks that data.cd holds exactly the given bytes, unchanged by the failed save.
    const auto fileIs = [](const QByteArray& bytes) {
        return [bytes](DiscDirectory& d) { EXPECT_EQ(d.readFile("data.cd"), bytes); };
    };
    const Row rows[] = {
        {"truncated inside its first record", [&](DiscDirectory& d) { d.writeFile("data.cd", two.left(10)); },
         [](DiscDirectory& d) { return d.database.findFirst(5, &d.failure) == 0; }, true,
         QStringLiteral("The disc database "),
         [&](DiscDirectory& d) {
             // A file cut inside its first record is moved whole to data.cd.torn, leaving an empty
             // data.cd, and the search still succeeds.
             EXPECT_EQ(d.readFile("data.cd"), QByteArray());
             EXPECT_EQ(d.readFile("data.cd.torn"), two.left(10));
         }},
        {"not a whole number of records", [&](DiscDirectory& d) { d.writeFile("data.cd", two.left(18309 + 12000)); },
         [](DiscDirectory& d) { return d.database.findFirst(5, &d.failure) == 1; }, true,
         QStringLiteral("The disc database "),
         [&](DiscDirectory& d) {
             // The first 18309 bytes stay in data.cd, and the 12000 bytes after them go to
             // data.cd.torn.
             EXPECT_EQ(d.readFile("data.cd"), two.left(18309));
             EXPECT_EQ(d.readFile("data.cd.torn"), two.mid(18309, 12000));
         }},
        {"a directory in its place, searched", [](DiscDirectory& d) { QDir().mkpath(d.path("data.cd/kept")); },
         [](DiscDirectory& d) { return d.database.findFirst(5, &d.failure).has_value(); }, false,
         QStringLiteral("Cannot open the disc database "),
         [](DiscDirectory& d) { EXPECT_TRUE(QDir(d.path("data.cd/kept")).exists()); }},
        {"a directory in its place, saved to", [](DiscDirectory& d) { QDir().mkpath(d.path("data.cd/kept")); },
         [&](DiscDirectory& d) { return d.database.writeRecord(0, saved, &d.failure).has_value(); }, false,
         QStringLiteral("Cannot open the disc database "),
         [](DiscDirectory& d) { EXPECT_TRUE(QDir(d.path("data.cd/kept")).exists()); }},
        {"a full disk, appending", [&](DiscDirectory& d) { d.writeFile("data.cd", two); },
         [&](DiscDirectory& d) {
             // The disk limit lasts only while full exists, that is, during this write.
             FullDisk full(two.size() + 5000); // half a record fits
             return d.database.writeRecord(0, saved, &d.failure).has_value();
         },
         false, QStringLiteral("Cannot save this disc's information in the disc database "), fileIs(two)},
        {"a full disk, overwriting past its end", [&](DiscDirectory& d) { d.writeFile("data.cd", two); },
         [&](DiscDirectory& d) {
             FullDisk full(two.size());
             // Slot 3 lies past the two records on file, so this write must grow the file and
             // finds no room.
             return d.database.writeRecord(3, saved, &d.failure).has_value();
         },
         false, QStringLiteral("Cannot save this disc's information in the disc database "), fileIs(two)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        DiscDirectory d;
        row.make(d);
        EXPECT_EQ(row.act(d), row.succeeds);
        if (!d.failure.isEmpty())
            d.tell(d.failure);
        if (row.noticeStart.isEmpty()) {
            EXPECT_TRUE(d.notices.empty());
        } else {
            ASSERT_EQ(d.notices.size(), 1u);
            EXPECT_EQ(d.notices[0].icon, UserNoticeIcon::Warning);
            // Every warning starts with its fixed phrase followed by data.cd's full path.
            EXPECT_TRUE(d.notices[0].text.startsWith(row.noticeStart + d.path("data.cd")))
                << d.notices[0].text.toStdString();
        }
        row.check(d);
    }
}

TEST(BadCdPlayerIni, OddEntriesImportWhatTheyHoldAndChangeNothing)
{
    const QByteArray huge(1 << 20, 'x');
    // Titles compare by length first, so a failure does not print a megabyte.
    struct Row {
        const char* what;
        QByteArray file;
        bool found;
        QString title;     // trimmed, when found
        bool trackWarning; // "numtracks" outside the disc's tracks
    };
    const Row rows[] = {
        {"garbage", QByteArray("\x01\x02 not an ini file \xff\xfe\n==\n[[[]\n", 29), false, {}, false},
        {"without sections", "EntryType=1\ntitle=Loose\nnumtracks=2\n", false, {}, false},
        {"a 1 MB title", "[1234ABCD]\nEntryType=1\nnumtracks=2\ntitle=" + huge + "\n0=one\n", true,
         QString(127, QLatin1Char('x')), false}, // values are read 127 characters at most
        {"a 1 MB track count", "[1234ABCD]\nEntryType=1\ntitle=T\nnumtracks=" + huge + "\n", true, QStringLiteral("T"),
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        DiscDirectory d;
        d.writeFile("cdplayer.ini", row.file);
        // The disc's identifier matches the "[1234ABCD]" section, and the disc has 2 tracks.
        const LoadedDisc disc{0x1234ABCD, 2};
        DiscRecord record;
        // The default names give "UNTITLED", which a failed import must leave in place.
        setDefaultNames(record);
        const CdPlayerImport result = importCdPlayerEntry(disc, record, d.database);
        EXPECT_EQ(result.found, row.found);
        const QString expected = row.found ? row.title : QStringLiteral("UNTITLED");
        ASSERT_EQ(record.title.trimmed().size(), expected.size());
        EXPECT_TRUE(record.title.trimmed() == expected);
        EXPECT_EQ(d.notices.size(), row.trackWarning ? 1u : 0u);
        if (row.trackWarning) {
            EXPECT_EQ(d.notices[0].text, msg::kInvalidTrackCount);
        }
        // Importing only reads cdplayer.ini and never changes it.
        EXPECT_EQ(d.readFile("cdplayer.ini"), row.file);
    }
}

} // namespace
