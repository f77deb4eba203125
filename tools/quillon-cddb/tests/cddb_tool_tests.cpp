// quillon-cddb run as a program against a CDDBP server on 127.0.0.1: what it
// prints on each stream and its exit status for a record, a choice among
// close matches, no match, a refusal, a dead server and the server list; and
// the same lines from MusicBrainz, asked at an HTTP server on 127.0.0.1.
#include "testsupport/fake_cddb_server.h"
#include "testsupport/fake_http_server.h"
#include "testsupport/qt_print.h"

#include <QEventLoop>
#include <QProcess>
#include <QTcpServer>

#include <functional>
#include <gtest/gtest.h>

namespace {

// The generated image: tracks of 10 s, 20 s 37 frames and 4 s, track 1 at
// 00:02:00, so starts 150, 900, 2437 and the lead-out at 2737 (36 s).
const QString kImage = QStringLiteral(QUILLON_LAYOUT_IMAGE);
// The query the tool must send for the image: the disc ID, the track count, the three starts in
// frames and the length in seconds.
const QString kQuery = QStringLiteral("cddb query 0a002203 3 150 900 2437 36");
// The server's answer to the read; EXTT0=live becomes track 1's extended info, and the line
// holding only '.' ends the reply.
const QByteArray kRecord = "210 rock 0a002203 CD database entry follows\r\n"
                           "DISCID=0a002203\r\nDTITLE=The Band / Three Songs\r\n"
                           "TTITLE0=One\r\nTTITLE1=Two\r\nTTITLE2=Three\r\n"
                           "EXTD=\r\nEXTT0=live\r\nEXTT1=\r\nEXTT2=\r\nPLAYORDER=\r\n.\r\n";

// The exit code and both streams, decoded as UTF-8, since the tool writes UTF-8 whatever the
// locale.
struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

// Runs the tool while this thread's event loop serves the fake server, in
// the C locale, which knows no character past ASCII.
ToolRun runTool(const QStringList& arguments)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both variables are set, so names in Greek come out whole only if the tool encodes UTF-8
    // itself rather than through the locale.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    tool.setProcessEnvironment(environment);
    QEventLoop loop;
    // A nested loop rather than waitForFinished, because the fake servers live on this thread and
    // answer only while its event loop runs.
    QObject::connect(&tool, &QProcess::finished, &loop, &QEventLoop::quit);
    tool.start(QStringLiteral(QUILLON_CDDB_PATH), arguments);
    // A program that never started emits no finished signal, so the loop is skipped and the run
    // keeps whatever QProcess holds.
    if (tool.state() != QProcess::NotRunning)
        loop.exec();
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

TEST(CddbTool, PrintsTheRecordOrSaysWhyNotWithItsExitStatus)
{
    struct Case {
        const char* name;
        std::function<void(FakeCddbServer&)> script;
        QStringList extra;
        int status;
        QString out; // nothing unless a record was read
        // Text that must appear somewhere in standard error, such as the query the tool sent or
        // the server's refusal.
        QString errPart;
    };
    const QString recordOut = "0a002203\nrock\nThe Band\nThree Songs\n1\tOne\tlive\n2\tTwo\t\n3\tThree\t\n";
    const Case cases[] = {
        {"exact match",
         [](FakeCddbServer& s) { s.on("cddb query", "200 rock 0a002203 The Band / Three Songs\r\n"); },
         {},
         0,
         recordOut,
         kQuery},
        {"second of two close matches",
         [](FakeCddbServer& s) {
             // Code 211 lists the close matches in order; --choose 2 takes the second, so the read
             // asks for rock 0a002203 and returns the same record.
             s.on("cddb query", "211 close matches\r\nmisc 0a000001 Other / Disc\r\nrock 0a002203 The Band / "
                                "Three Songs\r\n.\r\n");
         },
         {"--choose", "2"},
         0,
         recordOut,
         "match 2: The Band / Three Songs / rock"},
        {"names in Greek at level 6",
         [](FakeCddbServer& s) {
             // Protocol level 6 lets the server send UTF-8; the names must reach standard output
             // unchanged even though the tool runs in the C locale.
             s.on("proto", "201 OK, CDDB protocol level now: 6\r\n");
             s.on("cddb query", "200 rock 0a002203 Greek\r\n");
             // Tracks 2 and 3 have no EXTT line here, so their third column prints empty.
             s.on("cddb read", "210 rock 0a002203 CD database entry follows\r\n"
                               "DTITLE=Μίκης Θεοδωράκης / Ζορμπάς\r\nTTITLE0=Άρνηση\r\nTTITLE1=Δύο\r\n"
                               "TTITLE2=Τρία\r\nEXTT0=ζωντανά\r\n.\r\n");
         },
         {},
         0,
         QString::fromUtf8("0a002203\nrock\nΜίκης Θεοδωράκης\nΖορμπάς\n1\tΆρνηση\tζωντανά\n2\tΔύο\t\n3\tΤρία\t\n"),
         QString::fromUtf8("DTITLE=Μίκης Θεοδωράκης / Ζορμπάς")},
        {"no match",
         [](FakeCddbServer& s) { s.on("cddb query", "202 No match\r\n"); },
         {},
         1,
         "",
         "202 No exact match"},
        {"hello refused",
         [](FakeCddbServer& s) { s.on("cddb hello", "500 Unknown developer email\r\n"); },
         {},
         1,
         "",
         "500 Unknown developer email"},
        {"no greeting",
         [](FakeCddbServer& s) { s.greeting.silent = true; },
         {"--timeout", "100"},
         2,
         "",
         "Timed out waiting to connect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh server for each case, so replies scripted for one case never reach the next.
        FakeCddbServer server;
        // The plain record is scripted first; the Greek case scripts its own read after it.
        server.on("cddb read", kRecord);
        c.script(server);
        // Extra arguments go after the image; --timeout 100, for example, cuts the wait for a
        // silent greeting to a tenth of a second.
        const ToolRun run = runTool(QStringList{"--server", server.address(), "--image", kImage} << c.extra);
        // Standard error is printed on a wrong status, so the failure message shows the tool's own
        // reason.
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        EXPECT_EQ(run.out, c.out);
        EXPECT_TRUE(run.err.contains(c.errPart)) << run.err.toStdString();
    }
}

TEST(CddbTool, ADeadServerIsAConnectionFailure)
{
    // A port that was just free: nothing listens there now.
    QTcpServer probe;
    // Listening and then closing frees a port the system has just handed out, so the connection is
    // refused at once and does not wait for a time-out.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    const ToolRun run = runTool({"--server", QStringLiteral("127.0.0.1:%1").arg(port), "--image", kImage});
    // A refused connection shares status 2 with time-outs and usage errors.
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains("Cannot connect to 127.0.0.1")) << run.err.toStdString();
}

TEST(CddbTool, SitesPrintsTheServersList)
{
    FakeCddbServer server;
    // The second line has a protocol word before its port; the expected output shows only
    // host:port for both lines and drops the fields after them.
    server.on("sites", "210 Ok\r\none.example 8880 N0 W0 One\r\ntwo.example cddbp 888 N0 W0 Two\r\n.\r\n");
    const ToolRun run = runTool({"--server", server.address(), "--sites"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "one.example:8880\ntwo.example:888\n");
}

// The image's MusicBrainz identifier, and its one release there: track 1 by
// a guest, whose name stands where CDDB keeps a track's extended info.
const QByteArray kMusicBrainzPath = "/ws/2/discid/Wi9tp_GHnXSrr8PYJu8XCp7pR4Y-";
// The release lists the disc under the same identifier the path ends with. Only track 1's credit
// differs from the release's artist, so only track 1 gets a third column.
const QByteArray kRelease = R"({"id": "Wi9tp_GHnXSrr8PYJu8XCp7pR4Y-", "releases": [{
    "id": "b84ee12a-09ef-421b-82de-0441a926375b", "title": "Three Songs", "country": "GB", "date": "2001",
    "artist-credit": [{"name": "The Band", "joinphrase": ""}],
    "media": [{"track-count": 3, "discs": [{"id": "Wi9tp_GHnXSrr8PYJu8XCp7pR4Y-"}], "tracks": [
        {"title": "One", "artist-credit": [{"name": "Guest"}]},
        {"title": "Two", "artist-credit": [{"name": "The Band"}]},
        {"title": "Three", "artist-credit": [{"name": "The Band"}]}]}]}]})";

TEST(CddbTool, MusicBrainzGivesTheSameLines)
{
    struct Case {
        const char* name;
        FakeHttpServer::Reply reply;
        QStringList extra;
        int status;
        QString out;
        QString errPart;
    };
    // A 500 counts as a refusal and exits with 1; a body that is not JSON and silence under
    // --timeout 150 both exit with 2.
    const Case cases[] = {
        {"a release",
         {200, "OK", {}, kRelease},
         {},
         0,
         "Wi9tp_GHnXSrr8PYJu8XCp7pR4Y-\nb84ee12a-09ef-421b-82de-0441a926375b\nThe Band\nThree Songs\n1\tOne\tGuest\n"
         "2\tTwo\t\n3\tThree\t\n",
         "GET "},
        {"a refusal", {500, "Internal Server Error", {}, "{}"}, {}, 1, "", "HTTP 500 Internal Server Error"},
        {"a reply that is not JSON", {200, "OK", {}, "<html>"}, {}, 2, "", "cannot be read"},
        {"no answer", FakeHttpServer::silence(), {"--timeout", "150"}, 2, "", "Timed out waiting for MusicBrainz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttpServer server;
        // Only this path is scripted; a request for any other target gets the fake's 404 and no
        // release.
        server.on(kMusicBrainzPath, c.reply);
        const ToolRun run =
            runTool(QStringList{"--source", "musicbrainz", "--mb-url", server.baseUrl(), "--image", kImage} << c.extra);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        EXPECT_EQ(run.out, c.out);
        EXPECT_TRUE(run.err.contains(c.errPart)) << run.err.toStdString();
        // An ASSERT, so a case in which nothing was requested ends the whole test before
        // requests[0] is read, and the cases after it do not run.
        ASSERT_FALSE(server.requests.isEmpty());
        // The identifier must be followed by a query string; a bare path or another identifier
        // fails here.
        EXPECT_TRUE(server.requests[0].target.startsWith(kMusicBrainzPath + "?"));
    }
}

TEST(CddbTool, WrongUseOfTheSourceIsAUsageError)
{
    // An unknown source, and --sites with MusicBrainz, which only CDDB servers support, must both
    // be refused before anything is looked up.
    for (const QStringList& arguments :
         {QStringList{"--source", "elsewhere", "--image", kImage}, QStringList{"--source", "musicbrainz", "--sites"}}) {
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.status, 2);
        // Status 2 also means a connection failure, so the usage text on standard error tells the
        // two apart.
        EXPECT_TRUE(run.err.contains("usage:")) << run.err.toStdString();
    }
}

} // namespace
