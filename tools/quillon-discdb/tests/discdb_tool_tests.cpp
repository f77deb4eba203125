// Runs the quillon-discdb program on data.cd files made by hand from the
// record layout and checks what it prints, byte for byte.
#include "discinfo/disc_database.h"
#include "discinfo/discinfo_messages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

// exitCode stays -1 when the process did not exit normally, for example when it crashed or did not
// finish within the wait.
struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Builds one 18309-byte record, filled with spaces, from these offsets: key at 0 (4 bytes), artist
// at 4 (100 bytes), title at 104 (255 bytes), 70 track names of 255 bytes from 359 (359 + 70 × 255
// = 18209), and a 100-byte program at 18209. Each field must fit its width, because the copies are
// not checked. Names map track numbers from 1.
QByteArray handRecord(int32_t key, const QByteArray& artist, const QByteArray& title,
                      const std::map<int, QByteArray>& names, const QByteArray& program)
{
    QByteArray bytes(18309, ' ');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((uint32_t(key) >> (8 * i)) & 0xFF);
    std::memcpy(bytes.data() + 4, artist.constData(), size_t(artist.size()));
    std::memcpy(bytes.data() + 104, title.constData(), size_t(title.size()));
    for (const auto& [track, name] : names)
        std::memcpy(bytes.data() + 359 + qsizetype(track - 1) * 255, name.constData(), size_t(name.size()));
    // The program area is zeroed rather than left as spaces, so its unused slots read as 0, which
    // show skips.
    std::memset(bytes.data() + 18209, 0, 100);
    std::memcpy(bytes.data() + 18209, program.constData(), size_t(program.size()));
    return bytes;
}

class DiscDbToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Windows-1252: ö F6, é E9, € 80, … 85, ’ 92.
        writeFile("data.cd", handRecord(-1234, "  Bj\xf6rk  ", "Homog\xe9nic", {{1, "J\xf3ga"}, {2, "Hunter \x85"}},
                                        QByteArray("\x03\x01\x02", 3))
                                 + handRecord(77, "", "", {}, QByteArray())
                                 + handRecord(-1234, "Duplicate", "Never shown", {}, QByteArray("\x01", 1))
                                 + QByteArray(500, 'x')); // a torn record at the end is no record
        // The first run moves that tail aside and says so; later runs are quiet.
        const ToolRun first = run({QStringLiteral("list")});
        // After this first run the tail sits in data.cd.torn and data.cd holds three whole
        // records. Every test therefore starts from a quiet database, and the ASSERT ends the test
        // early if the cut message differs.
        ASSERT_EQ(
            first.err,
            "quillon-discdb: "
                + discinfo_messages::kDataCdTornTailCut.arg(path("data.cd")).arg(500).arg(path("data.cd.torn")).toUtf8()
                + "\n");
    }

    // The temporary directory path has no trailing '/'; the parser adds one when this path is
    // passed with --dir.
    QString path(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }

    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // A missing or unreadable file reads as empty, so size checks on it fail rather than throw.
    QByteArray readFile(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Each run gets --dir pointing at the test's temporary directory, so the player's own data.cd
    // and cdplayer.ini are never read. QUILLON_DISCDB_PATH must name the built tool.
    ToolRun run(QStringList arguments) const
    {
        arguments.prepend(dir_.path());
        arguments.prepend(QStringLiteral("--dir"));
        QProcess process;
        process.start(QStringLiteral(QUILLON_DISCDB_PATH), arguments);
        process.waitForFinished(30000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

    // Removed with its files when the test ends, so each test starts from the SetUp files alone.
    QTemporaryDir dir_;
};

TEST_F(DiscDbToolTest, ListsEveryWholeRecordInUtf8)
{
    const ToolRun r = run({QStringLiteral("list")});
    EXPECT_EQ(r.exitCode, 0);
    // The Windows-1252 bytes F6 and E9 come out as UTF-8 C3 B6 and C3 A9. The artist's padding is
    // trimmed, record 77's blank fields leave only the tabs, and the duplicate key still gets its
    // own line.
    EXPECT_EQ(r.out, QByteArray("1\t-1234\tBj\xc3\xb6rk\tHomog\xc3\xa9nic\n"
                                "2\t77\t\t\n"
                                "3\t-1234\tDuplicate\tNever shown\n"));
    EXPECT_EQ(r.err, QByteArray());
}

TEST_F(DiscDbToolTest, ShowsTheFirstRecordWithTheKey)
{
    QByteArray expected = "key=-1234\nartist=Bj\xc3\xb6rk\ntitle=Homog\xc3\xa9nic\n"
                          "track1=J\xc3\xb3ga\ntrack2=Hunter \xe2\x80\xa6\n";
    // The hand record leaves slots 3 to 70 as spaces, which trim to empty values.
    for (int k = 3; k <= 70; ++k)
        expected += "track" + QByteArray::number(k) + "=\n";
    expected += "program=3,1,2\n";

    const ToolRun r = run({QStringLiteral("show"), QStringLiteral("-1234")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, expected);

    const ToolRun empty = run({QStringLiteral("show"), QStringLiteral("77")});
    EXPECT_TRUE(empty.out.endsWith("track70=\nprogram=\n"));
}

TEST_F(DiscDbToolTest, AMissingKeyOrFileFailsWithAMessage)
{
    const ToolRun missing = run({QStringLiteral("show"), QStringLiteral("5")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, QByteArray());
    // Nothing goes to out, and the message names the data.cd that was searched.
    EXPECT_EQ(missing.err, "quillon-discdb: no disc with key 5 in " + path("data.cd").toUtf8() + "\n");

    const ToolRun noEntry =
        run({QStringLiteral("import"), QStringLiteral("5"), QStringLiteral("--tracks"), QStringLiteral("3")});
    EXPECT_EQ(noEntry.exitCode, 1);
    EXPECT_TRUE(noEntry.err.contains("no entry [5] for disc 5 in")) << noEntry.err.constData();

    QProcess process;
    // Called directly instead of through run, so --dir points at a directory that does not exist.
    process.start(QStringLiteral(QUILLON_DISCDB_PATH),
                  {QStringLiteral("--dir"), path("no/such/dir"), QStringLiteral("list")});
    process.waitForFinished(30000);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().startsWith("quillon-discdb: Cannot open the disc database "));
}

TEST_F(DiscDbToolTest, ExportsAndImportsThroughCdPlayerIni)
{
    ToolRun r =
        run({QStringLiteral("export"), QStringLiteral("-1234"), QStringLiteral("--tracks"), QStringLiteral("4")});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    const QByteArray ini = readFile("cdplayer.ini");
    // -1234 is the section FFFFFB2E. The ini uses CRLF line ends, and the artist is written with
    // its stored padding.
    EXPECT_TRUE(ini.startsWith("[FFFFFB2E]\r\nEntryType=1\r\nartist=  Bj\xf6rk  "));
    EXPECT_TRUE(ini.contains("\r\nnumtracks=4\r\n"));
    // Entry keys count from 0, so "3=" is the fourth track's name.
    EXPECT_TRUE(ini.contains("\r\n3=")); // the fourth track's name, although the program has three entries
    EXPECT_TRUE(ini.contains("\r\norder=3 1 2 \r\n"));

    // The entry comes back under another disc key, as a new record.
    writeFile("cdplayer.ini",
              ini + "[2A]\r\nEntryType=1\r\ntitle=Vespertine\r\nnumtracks=12\r\n0=Track 1\r\n1=Cocoon\r\n");
    r = run({QStringLiteral("import"), QStringLiteral("42"), QStringLiteral("--tracks"), QStringLiteral("10")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QByteArray("saved disc 42 as record 4\n"));
    EXPECT_EQ(r.err, QByteArray("quillon-discdb: Invalid number of tracks from MS CDPlayer's INI file\n"));
    // Three records remain after SetUp cut the tail, and the new disc adds a fourth.
    EXPECT_EQ(readFile("data.cd").size(), 4 * 18309);

    r = run({QStringLiteral("show"), QStringLiteral("42")});
    EXPECT_TRUE(r.out.startsWith("key=42\nartist=\ntitle=Vespertine\ntrack1=TRACK 1\ntrack2=Cocoon\ntrack3=TRACK3\n"));
    // Names the entry did not give keep the defaults, TRACK3 to TRACK70, and the new record's
    // program is 1 to 10.
    EXPECT_TRUE(r.out.endsWith("track70=TRACK70\nprogram=1,2,3,4,5,6,7,8,9,10\n"));
}

TEST_F(DiscDbToolTest, FullNamesShowInUtf8AndExportAsWindows1252)
{
    DiscDatabase database(dir_.path() + QLatin1Char('/'), {});
    DiscRecord record;
    setDefaultNames(record);
    record.key = 42;
    record.artist = QStringLiteral("Кино");
    record.title = QStringLiteral("Ωμέγα Łódź");
    record.trackNames[1] = QStringLiteral("夜明け");
    // Written through the library itself, because these names cannot be expressed in the hand
    // record's single-byte layout; 0 asks for a new record, which becomes record 4.
    ASSERT_EQ(database.writeRecord(0, record), 4);

    ToolRun r = run({QStringLiteral("show"), QStringLiteral("42")});
    EXPECT_TRUE(r.out.startsWith("key=42\nartist=\xd0\x9a\xd0\xb8\xd0\xbd\xd0\xbe\n"
                                 "title=\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1 \xc5\x81\xc3\xb3\x64\xc5\xba\n"
                                 "track1=\xe5\xa4\x9c\xe6\x98\x8e\xe3\x81\x91\ntrack2=TRACK2\n"))
        << r.out.constData();

    r = run({QStringLiteral("export"), QStringLiteral("42"), QStringLiteral("--tracks"), QStringLiteral("2")});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    const QByteArray ini = readFile("cdplayer.ini");
    // Characters that Windows-1252 lacks become '?'. The field is padded with spaces to its full
    // width.
    EXPECT_TRUE(ini.contains("\r\nartist=????  ")); // the whole width, as every export writes it
    // ó exists in Windows-1252 and is kept as F3, while Ω, Ł and ź become '?'.
    EXPECT_TRUE(ini.contains("\r\ntitle=????? ?\xf3" "d?  "));
}

TEST_F(DiscDbToolTest, ImportIntoAStoredRecordKeepsWhatTheEntryDoesNotName)
{
    writeFile("cdplayer.ini", "[FFFFFB2E]\r\nEntryType=1\r\ntitle=Post\r\nnumtracks=1\r\n0=Army of Me\r\n");
    ToolRun r =
        run({QStringLiteral("import"), QStringLiteral("-1234"), QStringLiteral("--tracks"), QStringLiteral("5")});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    // The stored record is rewritten in place, so data.cd keeps three records and the cut tail in
    // data.cd.torn is left alone.
    EXPECT_EQ(r.out, QByteArray("saved disc -1234 as record 1\n"));
    EXPECT_EQ(readFile("data.cd").size(), 3 * 18309);
    EXPECT_EQ(readFile("data.cd.torn"), QByteArray(500, 'x'));

    r = run({QStringLiteral("show"), QStringLiteral("-1234")});
    EXPECT_TRUE(
        r.out.startsWith("key=-1234\nartist=\ntitle=Post\ntrack1=Army of Me\ntrack2=Hunter \xe2\x80\xa6\ntrack3=\n"))
        << r.out.constData();
    EXPECT_TRUE(r.out.endsWith("track70=\nprogram=3,1,2\n")) << r.out.constData();
}

TEST_F(DiscDbToolTest, WrongArgumentsShowTheUsage)
{
    // In order: no command, an unknown command, a missing key, a key that is not a number, import
    // and export without --tracks, --tracks with list, and a track count below 1.
    const QStringList cases[] = {
        {},
        {QStringLiteral("drop")},
        {QStringLiteral("show")},
        {QStringLiteral("show"), QStringLiteral("12x")},
        {QStringLiteral("import"), QStringLiteral("5")},
        {QStringLiteral("export"), QStringLiteral("5")},
        {QStringLiteral("list"), QStringLiteral("--tracks"), QStringLiteral("3")},
        {QStringLiteral("export"), QStringLiteral("5"), QStringLiteral("--tracks"), QStringLiteral("0")},
    };
    for (const QStringList& arguments : cases) {
        const ToolRun r = run(arguments);
        // Every case must fail with exit code 2 and print the usage on err; the joined arguments
        // identify any case that does not.
        EXPECT_EQ(r.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("Usage: quillon-discdb")) << arguments.join(' ').toStdString();
    }
}

} // namespace
