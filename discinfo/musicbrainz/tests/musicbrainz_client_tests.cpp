// The lookup against an HTTP server on 127.0.0.1, on a clock the test moves:
// the requests it sends, the records it fills, how each kind of answer
// ends it, the spacing between requests and the cover pictures it keeps.
#include "discinfo/cddb/fill_from_lookup.h"
#include "discinfo/musicbrainz/musicbrainz_client.h"
#include "discinfo/musicbrainz/tests/release_json.h"
#include "testsupport/fake_http_server.h"
#include "testsupport/qt_print.h"
#include "testsupport/virtual_clock.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// The worked example of the identifier's calculation: six tracks.
const DiscIdentity kDisc =
    discIdFromFrames(std::vector<long>{150, 15363, 32314, 46592, 63414, 80489}, 95462 - 80489 - 1);
// The identifier the lookup of kDisc is expected to send. Every target below is compared byte for
// byte, so this constant and kDisc must change together.
const QByteArray kId = "49HHV7Eb8UKF3aQiNmu1GR8vKTY-";
const QByteArray kByIdPath = "/ws/2/discid/" + kId;
// The exact target of the first request: the identifier path followed by the same query
// kLookupQuery holds. A change to that query breaks each comparison of targets in these tests.
const QByteArray kByIdTarget = kByIdPath + "?inc=artists+labels+recordings&cdstubs=no&fmt=json";
const QByteArray kByTocPath = "/ws/2/discid/-?toc=";
// The table of contents as the service's toc parameter takes it: first track 1, last track 6, the
// lead-out 95462, then the six start frames given to kDisc, in order.
const QByteArray kByTocTarget =
    kByTocPath + "1+6+95462+150+15363+32314+46592+63414+80489&inc=artists+labels+recordings&cdstubs=no&fmt=json";
const QStringList kSixTitles{"One", "Two", "Three", "Four", "Five", "Six"};
// The title and artist are in Greek so that a round trip through JSON and the results shows UTF-8
// coming back unchanged. The single medium carries kId and the six titles.
const ReleaseJson kRelease{"b84ee12a-09ef-421b-82de-0441a926375b",
                           QString::fromUtf8("Ζορμπάς"),
                           QString::fromUtf8("Μίκης Θεοδωράκης"),
                           "GR",
                           "1964",
                           "Columbia",
                           {{{QString::fromLatin1(kId)}, kSixTitles, {}}}};
// The smallest JPEG header: enough to be taken for a picture.
const QByteArray kJpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(600, 'j');

// The body is an empty JSON object, so whatever these replies end in comes from the status and
// headers, never from a body that cannot be read.
FakeHttpServer::Reply status(int code, const QByteArray& reason, QList<std::pair<QByteArray, QByteArray>> headers = {})
{
    return {code, reason, std::move(headers), "{}"};
}

// A 200 JSON answer naming the releases for discId, used where one route must answer differently
// on successive requests.
FakeHttpServer::Reply found(const QByteArray& discId, const QList<ReleaseJson>& releases)
{
    return {200, "OK", {{"Content-Type", "application/json"}}, lookupJson(releases, QString::fromLatin1(discId))};
}

// One box the notice hook was asked to show, kept so the tests can tell which outcomes reach the
// user and which end only in the result.
struct Notice {
    UserNoticeIcon icon;
    QString text;
};

// Each test gets its own server, virtual clock, cover directory and client, so requests, times and
// notices never carry over between tests.
class MusicBrainzClientTest : public ::testing::Test {
protected:
    MusicBrainzClientTest() { makeClient(); }

    void makeClient()
    {
        // The log hook stamps every "GET " line with the virtual clock's time. That is how the
        // spacing between requests is measured, since each request is logged before it goes out.
        client_ = std::make_unique<MusicBrainzClient>(CddbHooks{[this](const QString& text) {
                                                                    log_ += text;
                                                                    if (text.startsWith("GET "))
                                                                        requestTimes_.append(clock_.nowMs());
                                                                },
                                                                [this](UserNoticeIcon icon, const QString& text) {
                                                                    notices_.push_back({icon, text});
                                                                },
                                                                [this](const QList<CddbMatch>& matches) {
                                                                    offered_ = matches;
                                                                    // The chooser's answer is an index from zero. With
                                                                    // choice_ 2 the third offered release is taken, as
                                                                    // the chooser test checks. onChoose_, when set,
                                                                    // overrides it and may act inside the hook.
                                                                    return onChoose_ ? onChoose_() : choice_;
                                                                },
                                                                [this](bool busy) { busyChanges_.push_back(busy); },
                                                                {}},
                                                      &clock_);
        // The address is given with a trailing slash while the expected targets start with a
        // single one, so the client must drop it before appending paths.
        client_->setServiceUrl(server_.baseUrl() + "/");
        client_->setCoverUrl(server_.baseUrl());
        client_->setCoverDirectory(covers_.path());
        // Long enough that only the test of a silent server, which lowers it, ever meets it.
        client_->setWatchdogInterval(5000);
    }

    // Runs the lookup on the event loop until the client says it has
    // finished, moving the clock on whenever the client waits on it.
    std::optional<LookupResult> runLookup(const std::function<void()>& start)
    {
        std::optional<LookupResult> result;
        // Connected before start() because a lookup can finish inside lookupDisc itself, as the
        // test of a disc without a table shows.
        const QMetaObject::Connection c = QObject::connect(client_.get(), &MusicBrainzClient::lookupFinished,
                                                           [&](const LookupResult& r) { result = r; });
        start();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // When the client is still waiting on the virtual clock, jump to its next call and
                // record how far; waited_ thus lists each wait the client asked for, in
                // milliseconds. Real time only bounds the loop at ten seconds.
                if (!result && clock_.pendingCalls() > 0)
                    waited_.append(clock_.advanceToNextCall());
                return result.has_value();
            },
            10000));
        // Dropped so that later lookups do not write into this call's finished local.
        QObject::disconnect(c);
        return result;
    }
    LookupResult lookup()
    {
        // A wait that ends without a result gives a default result, whose status then fails the
        // test's own check instead of throwing.
        return runLookup([&] { EXPECT_TRUE(client_->lookupDisc(kDisc)); }).value_or(LookupResult{});
    }

    std::optional<CoverResult> fetchCover(const QString& releaseId)
    {
        std::optional<CoverResult> result;
        const QMetaObject::Connection c = QObject::connect(client_.get(), &MusicBrainzClient::coverFetched,
                                                           [&](const CoverResult& r) { result = r; });
        EXPECT_TRUE(client_->fetchCover(releaseId));
        // Unlike runLookup, this waits on the event loop alone and never moves the virtual clock.
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
        QObject::disconnect(c);
        return result;
    }

    QStringList noticeTexts() const
    {
        QStringList texts;
        for (const Notice& n : notices_)
            texts.append(n.text);
        return texts;
    }

    FakeHttpServer server_;
    VirtualClock clock_;
    QTemporaryDir covers_;
    std::unique_ptr<MusicBrainzClient> client_;
    QString log_;
    QList<qint64> requestTimes_;
    QList<qint64> waited_;
    std::vector<Notice> notices_;
    QList<CddbMatch> offered_;
    int choice_ = 0;
    std::function<int()> onChoose_;
    std::vector<bool> busyChanges_;
};

TEST_F(MusicBrainzClientTest, OneReleaseFillsTheRecordFromOneRequestThatNamesTheClient)
{
    server_.on(kByIdPath, lookupJson({kRelease}, kId));

    const LookupResult r = lookup();

    EXPECT_EQ(r.status, LookupStatus::Record);
    ASSERT_EQ(server_.requests.size(), 1);
    EXPECT_EQ(server_.requests[0].method, "GET");
    EXPECT_EQ(server_.requests[0].target, kByIdTarget);
    // The client names itself in every request, as the service asks, through kUserAgent.
    EXPECT_EQ(server_.requests[0].header("User-Agent"), "Quillon/4.0.0 ( quillon@example.org )");
    EXPECT_EQ(r.results.source, "MusicBrainz");
    EXPECT_EQ(r.results.releaseId, "b84ee12a-09ef-421b-82de-0441a926375b");
    EXPECT_EQ(r.results.lookupArtist, QString::fromUtf8("Μίκης Θεοδωράκης"));
    EXPECT_EQ(r.results.lookupTitle, QString::fromUtf8("Ζορμπάς"));
    EXPECT_EQ(r.results.cddbTrackTitles, kSixTitles);
    // A single release is taken without calling the chooser, so nothing was offered.
    EXPECT_TRUE(offered_.isEmpty()); // one release needs no choice
    EXPECT_TRUE(notices_.empty());
    // Busy is reported once at the start and once at the end, not once per request.
    EXPECT_EQ(busyChanges_, std::vector<bool>({true, false}));
    EXPECT_TRUE(log_.contains("GET " + server_.baseUrl() + QString::fromLatin1(kByIdTarget) + "\r\n"));
    EXPECT_TRUE(log_.contains("HTTP 200 OK\r\n"));

    // The window's fill takes it as it takes a CDDB record.
    DiscRecord record;
    // The results go through the same fill as a CDDB record: six rows, the third named from the
    // third title.
    const auto rows = fillFromLookup(r.results, 6, record, {});
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[2].name, "Three");
}

TEST_F(MusicBrainzClientTest, SeveralReleasesGoToTheChooserAndTheChosenOneFills)
{
    const auto release = [](const char* id, const char* title, const QString& country, const QString& date,
                            const QString& label) {
        return ReleaseJson{id, title, "Band", country, date, label, {{{QString::fromLatin1(kId)}, kSixTitles, {}}}};
    };
    // This release's date is a full day and its label is empty. Its match title shows only the
    // year 2011 and leaves the label out.
    ReleaseJson third = release("00000000-0000-0000-0000-000000000003", "Remaster", "JP", "2011-02-03", "");
    third.media[0].titles[0] = QString::fromUtf8("一");
    server_.on(kByIdPath,
               lookupJson({release("00000000-0000-0000-0000-000000000001", "Album", "GB", "1999", "EMI"),
                           release("00000000-0000-0000-0000-000000000002", "Album", "US", "", "Capitol"), third},
                          kId));
    choice_ = 2;

    const LookupResult r = lookup();

    EXPECT_EQ(r.status, LookupStatus::Record);
    QStringList titles;
    for (const CddbMatch& m : offered_)
        titles.append(m.title);
    EXPECT_EQ(titles, QStringList({QString::fromUtf8("Band – Album, GB, 1999, EMI"),
                                   QString::fromUtf8("Band – Album, US, Capitol"),
                                   QString::fromUtf8("Band – Remaster, JP, 2011")}));
    EXPECT_EQ(r.results.releaseId, "00000000-0000-0000-0000-000000000003");
    EXPECT_EQ(r.results.lookupTitle, "Remaster");
    // trackTitle counts from one: track 1 is the title set at index zero above.
    EXPECT_EQ(r.results.trackTitle(1), QString::fromUtf8("一"));
}

TEST_F(MusicBrainzClientTest, EachKindOfAnswerEndsTheLookupWithItsStatus)
{
    QByteArray deep = R"({"releases": )";
    // The object holds forty nested arrays, forty-one levels in all, past kMaxJsonDepth of 32, so
    // the reply is refused as too deep.
    deep += QByteArray(40, '[') + QByteArray(40, ']') + "}";
    // A body of spaces one byte past the client's bound, so it is refused for its size whatever it
    // holds.
    FakeHttpServer::Reply huge{200, "OK", {}, QByteArray(MusicBrainzLookup::kMaxReplyBytes + 1, ' ')};
    struct Case {
        const char* name;
        std::function<void(FakeHttpServer&)> script;
        LookupStatus status;
        QList<QByteArray> targets;
        // Only the three cases of an unreadable reply show a box; refusals and missing matches
        // reach the caller through the result alone.
        bool noticed; // a box tells the user
    };
    const Case cases[] = {
        {"an unknown identifier matched by the table of contents",
         [](FakeHttpServer& s) { s.on(kByTocPath, lookupJson({kRelease})); },
         LookupStatus::Record,
         {kByIdTarget, kByTocTarget},
         false},
        {"no release by identifier or table of contents",
         [](FakeHttpServer& s) { s.on(kByTocPath, lookupJson({})); },
         LookupStatus::NoMatch,
         {kByIdTarget, kByTocTarget},
         false},
        {"the table of contents unknown as well",
         [](FakeHttpServer&) {},
         LookupStatus::NoMatch,
         {kByIdTarget, kByTocTarget},
         false},
        {"a client error",
         [](FakeHttpServer& s) { s.on(kByIdPath, status(400, "Bad Request")); },
         LookupStatus::Refused,
         {kByIdTarget},
         false},
        {"a server error",
         [](FakeHttpServer& s) { s.on(kByIdPath, status(500, "Internal Server Error")); },
         LookupStatus::Refused,
         {kByIdTarget},
         false},
        {"busy twice",
         [](FakeHttpServer& s) {
             // Every request gets 503, so the client asks once more after the named wait and then
             // ends with Refused, after two requests in all.
             s.on(kByIdPath, status(503, "Service Unavailable", {{"Retry-After", "1"}}));
         },
         LookupStatus::Refused,
         {kByIdTarget, kByIdTarget},
         false},
        {"malformed JSON",
         [](FakeHttpServer& s) { s.on(kByIdPath, lookupJson({kRelease}, kId).chopped(10)); },
         LookupStatus::BadReply,
         {kByIdTarget},
         true},
        {"nested too deeply",
         [deep](FakeHttpServer& s) { s.on(kByIdPath, deep); },
         LookupStatus::BadReply,
         {kByIdTarget},
         true},
        {"a body past the bound",
         [huge](FakeHttpServer& s) { s.on(kByIdPath, huge); },
         LookupStatus::BadReply,
         {kByIdTarget},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh server for each case, so neither routes nor recorded requests leak from one case
        // into the next.
        FakeHttpServer server;
        c.script(server);
        client_->setServiceUrl(server.baseUrl());
        notices_.clear();
        const LookupResult r = lookup();
        EXPECT_EQ(r.status, c.status) << r.message.toStdString();
        EXPECT_EQ(server.targets(), c.targets);
        EXPECT_EQ(r.results.hasRecord, c.status == LookupStatus::Record);
        // The source is named even when nothing was found.
        EXPECT_EQ(r.results.source, "MusicBrainz");
        EXPECT_EQ(!notices_.empty(), c.noticed) << noticeTexts().join(" | ").toStdString();
        if (c.status != LookupStatus::Record) {
            EXPECT_FALSE(r.message.isEmpty());
        }
    }
}

TEST_F(MusicBrainzClientTest, ABusyServiceIsAskedAgainAfterTheWaitItNames)
{
    // The first request gets 503 with a three-second Retry-After and the second the release, so
    // the lookup succeeds on its second try.
    server_.on(kByIdPath, {status(503, "Service Unavailable", {{"Retry-After", "3"}}), found(kId, {kRelease})});

    const LookupResult r = lookup();

    EXPECT_EQ(r.status, LookupStatus::Record);
    EXPECT_EQ(server_.targets(), QList<QByteArray>({kByIdTarget, kByIdTarget}));
    EXPECT_EQ(waited_, QList<qint64>({3000}));
    ASSERT_EQ(requestTimes_.size(), 2);
    // The two requests are exactly the named 3000 ms apart, with no extra spacing on top.
    EXPECT_EQ(requestTimes_[1] - requestTimes_[0], 3000);

    // A wait past the bound is cut to it.
    clock_.advance(MusicBrainzLookup::kSpacingMs);
    server_.on(kByIdPath, {status(503, "Service Unavailable", {{"Retry-After", "3600"}}), found(kId, {kRelease})});
    waited_.clear();
    EXPECT_EQ(lookup().status, LookupStatus::Record);
    // A Retry-After of 3600 seconds is cut to kMaxRetryWaitMs.
    EXPECT_EQ(waited_, QList<qint64>({MusicBrainzLookup::kMaxRetryWaitMs}));
}

TEST_F(MusicBrainzClientTest, RequestsKeepASecondApart)
{
    server_.on(kByIdPath, lookupJson({kRelease}, kId));
    ASSERT_EQ(lookup().status, LookupStatus::Record);
    const qint64 first = requestTimes_.value(0);

    // At once again: nothing goes out until a second has passed on the clock.
    std::optional<LookupResult> second;
    QObject::connect(client_.get(), &MusicBrainzClient::lookupFinished, [&](const LookupResult& r) { second = r; });
    // lookupDisc returns before sending. The clock is moved by hand, not through runLookup, so the
    // boundary can be checked to the millisecond.
    ASSERT_TRUE(client_->lookupDisc(kDisc));
    EXPECT_EQ(requestTimes_.size(), 1);
    // At 999 ms nothing has gone out; at exactly 1000 the request leaves.
    clock_.advance(999);
    EXPECT_EQ(requestTimes_.size(), 1);
    clock_.advance(1);
    ASSERT_EQ(requestTimes_.size(), 2);
    EXPECT_EQ(requestTimes_[1] - first, 1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.has_value(); }, 10000));
    EXPECT_EQ(second->status, LookupStatus::Record);
    EXPECT_EQ(server_.requests.size(), 2);

    // Once the second has passed, the next goes out at once.
    clock_.advance(1500);
    requestTimes_.clear();
    waited_.clear();
    EXPECT_EQ(lookup().status, LookupStatus::Record);
    EXPECT_TRUE(waited_.isEmpty());
    EXPECT_EQ(requestTimes_.size(), 1);
}

TEST_F(MusicBrainzClientTest, AServerThatNeverAnswersTimesOut)
{
    // The route never answers, so only the 150 ms watchdog can end the lookup.
    server_.on(kByIdPath, FakeHttpServer::silence());
    client_->setWatchdogInterval(150);

    const LookupResult r = lookup();

    EXPECT_EQ(r.status, LookupStatus::TimedOut);
    // Exactly one box is shown, and its text is the result's message.
    EXPECT_EQ(noticeTexts(), QStringList({r.message}));
    EXPECT_EQ(busyChanges_, std::vector<bool>({true, false}));
}

TEST_F(MusicBrainzClientTest, ADiscWithoutATableEndsAtOnce)
{
    // A default identity has no table of contents: the lookup ends inside the call with NoDisc and
    // asks nothing.
    DiscIdentity none;
    std::optional<LookupResult> result;
    QObject::connect(client_.get(), &MusicBrainzClient::lookupFinished, [&](const LookupResult& r) { result = r; });
    EXPECT_TRUE(client_->lookupDisc(none));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, LookupStatus::NoDisc);
    EXPECT_TRUE(server_.requests.isEmpty());
}

TEST_F(MusicBrainzClientTest, CancellingOrClosingStopsTheLookupQuietly)
{
    server_.on(kByIdPath, lookupJson({kRelease}, kId));
    ASSERT_EQ(lookup().status, LookupStatus::Record);

    // Cancelled while it waits for its second to pass: nothing goes out.
    std::optional<LookupResult> cancelled;
    QObject::connect(client_.get(), &MusicBrainzClient::lookupFinished, [&](const LookupResult& r) { cancelled = r; });
    ASSERT_TRUE(client_->lookupDisc(kDisc));
    // The lookup is still held by the one-second spacing. Cancelling reports Cancelled inside the
    // call, and moving the clock 5000 ms afterwards sends nothing.
    client_->cancel();
    ASSERT_TRUE(cancelled.has_value());
    EXPECT_EQ(cancelled->status, LookupStatus::Cancelled);
    clock_.advance(5000);
    EXPECT_EQ(requestTimes_.size(), 1);
    EXPECT_FALSE(client_->isBusy());

    // The window closes while its chooser is open: no hook and no signal
    // follow, and nothing is left running.
    server_.on(kByIdPath, lookupJson({kRelease, kRelease}, kId));
    bool chooserOpened = false;
    onChoose_ = [&] {
        chooserOpened = true;
        // The client is destroyed from inside its own chooser hook, as when the window closes
        // while the chooser is open.
        client_.reset();
        return 1;
    };
    busyChanges_.clear();
    // This wait does not move the clock, so without this step the request would stay held by the
    // spacing and the chooser would never open.
    clock_.advance(1000);
    // Kept as a raw pointer because client_ is reset inside the hook.
    MusicBrainzClient* client = client_.get();
    bool finished = false;
    QObject::connect(client, &MusicBrainzClient::lookupFinished, [&] { finished = true; });
    ASSERT_TRUE(client->lookupDisc(kDisc));
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooserOpened; }, 10000));
    QCoreApplication::processEvents(); // what the lookup left to be freed
    EXPECT_FALSE(finished);
    // Busy was set at the start but never cleared, since the client was gone before it could end
    // the lookup.
    EXPECT_EQ(busyChanges_, std::vector<bool>({true}));
}

TEST_F(MusicBrainzClientTest, ACoverIsFetchedOnceAndKept)
{
    const QString id = kRelease.id;
    // The cover's address answers with a 307 to a second path; both targets are expected below, so
    // the client follows the redirect.
    server_.on("/release/" + id.toLatin1() + "/front-250",
               FakeHttpServer::Reply{
                   307, "Temporary Redirect", {{"Location", (server_.baseUrl() + "/img/1.jpg").toLatin1()}}, ""});
    server_.on("/img/1.jpg", FakeHttpServer::Reply{200, "OK", {{"Content-Type", "image/jpeg"}}, kJpeg});

    const std::optional<CoverResult> first = fetchCover(id);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->status, LookupStatus::Record) << first->message.toStdString();
    // The picture is kept under the cover directory, named by the release id with ".jpg".
    EXPECT_EQ(first->path, covers_.path() + "/" + id + ".jpg");
    QFile kept(first->path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), kJpeg);
    EXPECT_EQ(server_.targets(), QList<QByteArray>({"/release/" + id.toLatin1() + "/front-250", "/img/1.jpg"}));
    EXPECT_EQ(server_.requests[0].header("User-Agent"), "Quillon/4.0.0 ( quillon@example.org )");

    // The kept picture is handed back inside the call, without a request.
    std::optional<CoverResult> again;
    QObject::connect(client_.get(), &MusicBrainzClient::coverFetched, [&](const CoverResult& r) { again = r; });
    // With the file already kept, the result arrives inside the call and the count of requests
    // stays at two.
    EXPECT_TRUE(client_->fetchCover(id));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->status, LookupStatus::Record);
    EXPECT_EQ(again->path, first->path);
    EXPECT_EQ(server_.requests.size(), 2);
}

TEST_F(MusicBrainzClientTest, ACoverThatIsNoPictureIsNotKept)
{
    const QString missing = "00000000-0000-0000-0000-00000000000a";
    const QString page = "00000000-0000-0000-0000-00000000000b";
    const QString huge = "00000000-0000-0000-0000-00000000000c";
    // The page and the oversized body are served for two of the ids, while the first id has no
    // route at all and ends as NoMatch.
    server_.on("/release/" + page.toLatin1(), FakeHttpServer::Reply{200, "OK", {}, "<html>not a picture</html>"});
    server_.on("/release/" + huge.toLatin1(),
               FakeHttpServer::Reply{200, "OK", {}, kJpeg + QByteArray(CoverArtFetcher::kMaxCoverBytes, 'j')});
    const struct {
        QString id;
        LookupStatus status;
    } cases[] = {
        {missing, LookupStatus::NoMatch},
        {page, LookupStatus::BadReply},
        {huge, LookupStatus::BadReply},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        const std::optional<CoverResult> r = fetchCover(c.id);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->status, c.status);
        EXPECT_TRUE(r->path.isEmpty());
        // No file is left behind for any of the three.
        EXPECT_FALSE(QFile::exists(covers_.path() + "/" + c.id + ".jpg"));
    }
    // What is no release id never becomes a file name or a request.
    const qsizetype asked = server_.requests.size();
    std::optional<CoverResult> refused;
    QObject::connect(client_.get(), &MusicBrainzClient::coverFetched, [&](const CoverResult& r) { refused = r; });
    // A value holding path parts is refused inside the call with NoMatch; no request is made, so
    // the count of requests does not change.
    EXPECT_TRUE(client_->fetchCover("../../etc/passwd-0000-0000-0000-00000000"));
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->status, LookupStatus::NoMatch);
    EXPECT_EQ(server_.requests.size(), asked);
}

} // namespace
