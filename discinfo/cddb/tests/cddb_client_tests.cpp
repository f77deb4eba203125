// The conversation against a CDDBP server on 127.0.0.1.
#include "discinfo/cddb/cddb_client.h"
#include "discinfo/cddb/cddb_texts.h"
#include "discinfo/cddb/fill_from_lookup.h"
#include "state/maker.h"
#include "testsupport/fake_cddb_server.h"
#include "testsupport/qt_print.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Three tracks at 2 s, 3 min 2 s and 6 min 2 s.
const DiscIdentity kDisc = [] {
    // Built by hand with the numbers discIdFromFrames gives for starts 150, 13650 and 27150 with
    // lead-out second 621. leadOutFrame stays 0 because the query does not send it.
    DiscIdentity d;
    d.id = QStringLiteral("18026b03");
    d.startFrames = {150, 13650, 27150};
    d.discSeconds = 619;
    d.leadOutSeconds = 621;
    return d;
}();
// The greeting carries the maker's address unless the user gives another.
const QString kHello = QStringLiteral("cddb hello %1 %2 Quillon 4.0.0")
                           .arg(kMakerEmail.section(QLatin1Char('@'), 0, 0), kMakerEmail.section(QLatin1Char('@'), 1));
// What queryLine(kDisc) sends, without CR LF: the id, the track count 3, each start frame and
// lead-out second 621.
const QString kQuery = QStringLiteral("cddb query 18026b03 3 150 13650 27150 621");
const QString kProto = QStringLiteral("proto 6");

// A read reply: the status line, the record lines, then the "." line that ends a 210 list.
QByteArray record(const QByteArray& header, const QByteArray& body)
{
    return header + "\r\n" + body + ".\r\n";
}

// Three titles and an extra for track 0 only. The first test expects exactly these values back,
// with DISCID and the empty keys not appearing in the results.
const QByteArray kRecordBody = "# xmcd\r\n# Revision: 1\r\nDISCID=18026b03\r\nDTITLE=The Band / Three Songs\r\n"
                               "TTITLE0=One\r\nTTITLE1=Two\r\nTTITLE2=Three\r\nEXTD=\r\nEXTT0=first\r\nEXTT1=\r\n"
                               "EXTT2=\r\nPLAYORDER=\r\n";
// An exact match, from which the read takes category rock and id 18026b03.
const QByteArray kExact = "200 rock 18026b03 The Band / Three Songs\r\n";

// One message box the client asked to show.
struct Notice {
    UserNoticeIcon icon;
    QString text;
};

class CddbClientTest : public ::testing::Test {
protected:
    // Every test gets a new server and a new client from the fixture's members.
    CddbClientTest() { makeClient(); }

    void makeClient()
    {
        // The hooks, in order: log text, a message box, the match chooser, busy changes and the
        // stored contact address.
        client_ = std::make_unique<CddbClient>(CddbHooks{[this](const QString& text) { log_ += text; },
                                                         [this](UserNoticeIcon icon, const QString& text) {
                                                             notices_.push_back({icon, text});
                                                         },
                                                         [this](const QList<CddbMatch>& matches) {
                                                             offered_ = matches;
                                                             // The chooser records what was offered and answers
                                                             // with onChoose_ when a test sets it, else with the
                                                             // fixed choice_.
                                                             return onChoose_ ? onChoose_() : choice_;
                                                         },
                                                         [this](bool busy) { busyChanges_.push_back(busy); },
                                                         [this] { return storedEmail_; }});
        client_->setServer(server_.address());
        // At 5 s, ordinary tests never meet the watchdog; the time-out tests lower it to 100 ms.
        client_->setWatchdogInterval(5000);
    }

    // Runs the conversation on the event loop until the client says it has
    // finished, within a bound that only a fault reaches.
    template <typename Result>
    static std::optional<Result> runToEnd(CddbClient& on, void (CddbClient::*finished)(const Result&),
                                          const std::function<void()>& start)
    {
        std::optional<Result> result;
        // result is local, so the connection is dropped before returning; otherwise a later
        // finished signal would write into a dead optional.
        const QMetaObject::Connection c = QObject::connect(&on, finished, [&](const Result& r) { result = r; });
        start();
        // qWaitFor turns the event loop until the result arrives, for at most 10 s.
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
        QObject::disconnect(c);
        return result;
    }
    LookupResult lookupOnly()
    {
        // A lookup that never finishes gives a default LookupResult with status NoMatch, which
        // most expectations then reject.
        return runToEnd(*client_, &CddbClient::lookupFinished, [&] { EXPECT_TRUE(client_->lookupDisc(kDisc)); })
            .value_or(LookupResult{});
    }
    SiteFetchResult fetchSites()
    {
        return runToEnd(*client_, &CddbClient::siteFetchFinished, [&] { EXPECT_TRUE(client_->fetchSiteList()); })
            .value_or(SiteFetchResult{});
    }
    // The server runs on this thread: after a conversation it needs a turn
    // of the event loop to read the last lines and see the socket close.
    LookupResult lookup(FakeCddbServer& on)
    {
        LookupResult r = lookupOnly();
        // Without settling, received could still lack the final quit.
        settle(on);
        return r;
    }
    LookupResult lookup() { return lookup(server_); }
    static void settle(FakeCddbServer& on)
    {
        // Gives the server up to 2 s to see every connection of the test close.
        EXPECT_TRUE(QTest::qWaitFor([&] { return on.openConnections() == 0; }, 2000));
    }

    QStringList noticeTexts() const
    {
        // Texts only, for comparisons that ignore the icon.
        QStringList texts;
        for (const Notice& n : notices_)
            texts.append(n.text);
        return texts;
    }

    FakeCddbServer server_;
    std::unique_ptr<CddbClient> client_;
    QString log_;
    std::vector<Notice> notices_;
    QList<CddbMatch> offered_;
    int choice_ = 0;
    std::function<int()> onChoose_;
    std::vector<bool> busyChanges_;
    QString storedEmail_;
};

TEST_F(CddbClientTest, ExactMatchReadsTheRecordAndSaysGoodbye)
{
    server_.on("cddb query", kExact);
    // No greeting, hello or proto reply is set, so the fake server's own lines are used; the log
    // below shows it answering proto with 500.
    server_.on("cddb read", record("210 rock 18026b03 CD database entry follows (until terminating `.')", kRecordBody));

    const LookupResult r = lookup();

    EXPECT_EQ(r.status, LookupStatus::Record);
    // The read names the category and id taken from the exact-match line.
    EXPECT_EQ(server_.received, QStringList({kHello, kProto, kQuery, "cddb read rock 18026b03", "quit"}));
    EXPECT_EQ(r.results.lookupArtist, "The Band");
    EXPECT_EQ(r.results.lookupTitle, "Three Songs");
    EXPECT_EQ(r.results.cddbTrackTitles, QStringList({"One", "Two", "Three"}));
    EXPECT_EQ(r.results.cddbTrackExtras, QStringList({"first", "", ""}));
    EXPECT_EQ(r.results.source, server_.address());
    EXPECT_TRUE(notices_.empty());
    // Busy goes on once for the conversation and off once at its end.
    EXPECT_EQ(busyChanges_, std::vector<bool>({true, false}));
    // The log shows the whole conversation, both directions, in order.
    const QStringList expectedInOrder{QStringLiteral("Connecting to: 127.0.0.1 Port: %1\r\n").arg(server_.port()),
                                      "201 fake CDDBP server",
                                      kHello + "\r\n",
                                      kProto + "\r\n",
                                      "500 Unrecognized command.\r\n",
                                      kQuery + "\r\n",
                                      kExact,
                                      "cddb read rock 18026b03\r\n",
                                      "DTITLE=The Band / Three Songs\r\n",
                                      "quit\r\n"};
    // Each part is searched for after the end of the part before it, so the parts must appear in
    // this order, with anything allowed between them.
    qsizetype at = 0;
    for (const QString& part : expectedInOrder) {
        const qsizetype found = log_.indexOf(part, at);
        ASSERT_GE(found, 0) << part.toStdString() << "\nin log:\n" << log_.toStdString();
        at = found + part.size();
    }
}

TEST_F(CddbClientTest, CloseMatchesOfferEveryMatchAndReadTheChosenOne)
{
    // Three matches in one reply; the read reply is the same whichever match is chosen.
    server_.on("cddb query", "211 Found inexact matches, list follows (until terminating `.')\r\n"
                             "rock 18026b03 The Band / Three Songs\r\n"
                             "misc 18026b04 Other Band / Other Songs\r\n"
                             "jazz 18026b05 Third Band / Third Songs\r\n.\r\n");
    server_.on("cddb read", record("210 misc 18026b04 CD database entry follows", kRecordBody));
    struct Case {
        int choice;
        QString read;
    };
    // A negative choice is the chooser's close box: the first match.
    for (const Case& c : {Case{1, "cddb read misc 18026b04"}, Case{-1, "cddb read rock 18026b03"}}) {
        // Choice 1 reads the second match; -1 reads the first.
        SCOPED_TRACE(c.choice);
        // Cleared every round, so index 3 is the read: hello, proto, query, read.
        server_.received.clear();
        choice_ = c.choice;
        const LookupResult r = lookup();
        // All three matches are offered, whatever the choice.
        ASSERT_EQ(offered_.size(), 3);
        EXPECT_EQ(offered_[2].category, "jazz");
        EXPECT_EQ(offered_[2].discId, "18026b05");
        EXPECT_EQ(offered_[2].title, "Third Band / Third Songs");
        EXPECT_EQ(r.status, LookupStatus::Record);
        // value() gives an empty string when fewer commands arrived, so a missing read fails the
        // comparison instead of crashing.
        EXPECT_EQ(server_.received.value(3), c.read);
    }
}

TEST_F(CddbClientTest, QueryCodesWithoutARecordShowTheirMessageAndQuit)
{
    struct Case {
        QByteArray reply;
        LookupStatus status;
        QString shown; // empty: no box
    };
    // The box shows the client's own constant, not the server's line. A 500 reply and an empty 211
    // list end quietly as NoMatch.
    const Case cases[] = {
        {"202 No match for disc ID 18026b03.\r\n", LookupStatus::NoMatch, cddb::kNoExactMatch},
        {"403 Database entry is corrupt.\r\n", LookupStatus::Refused, cddb::kEntryCorrupt},
        {"409 No handshake.\r\n", LookupStatus::Refused, cddb::kNoHandshake},
        {"500 Command syntax error.\r\n", LookupStatus::NoMatch, QString()},
        // An empty match list reads nothing.
        {"211 Found inexact matches, list follows\r\n.\r\n", LookupStatus::NoMatch, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        server_.received.clear();
        notices_.clear();
        server_.on("cddb query", c.reply);
        const LookupResult r = lookup();
        EXPECT_EQ(r.status, c.status);
        EXPECT_FALSE(r.results.hasRecord);
        EXPECT_EQ(noticeTexts(), c.shown.isEmpty() ? QStringList() : QStringList{c.shown});
        // Every case quits right after the query, and no case reads.
        EXPECT_EQ(server_.received, QStringList({kHello, kProto, kQuery, "quit"}));
    }
}

TEST_F(CddbClientTest, RefusedHelloOrGreetingEndsWithTheServersLine)
{
    // A refused hello is about the contact address: the message says which
    // option holds it and what it takes.
    server_.on("cddb hello", "500 Unknown developer email\r\n");
    // The box must carry the server's line, the option caption and the address form from
    // kHelloRefused.
    LookupResult r = lookup();
    EXPECT_EQ(r.status, LookupStatus::Refused);
    ASSERT_EQ(notices_.size(), 1u);
    for (const char* part : {"500 Unknown developer email", "\"CDDB e-mail\"", "(name@host)"})
        EXPECT_TRUE(notices_[0].text.contains(QString::fromUtf8(part)))
            << part << " in " << notices_[0].text.toStdString();
    // The result carries the same text as the box.
    EXPECT_EQ(r.message, notices_[0].text);
    // After a refused hello only quit is sent: no proto and no query.
    EXPECT_EQ(server_.received, QStringList({kHello, "quit"}));

    notices_.clear();
    server_.received.clear();
    // A refused greeting: the box shows kServerRefused with the server's line, CR LF removed.
    server_.greeting = {{"433 No connections allowed: system load too high\r\n"}};
    r = lookup();
    EXPECT_EQ(r.status, LookupStatus::Refused);
    EXPECT_EQ(noticeTexts(), QStringList{cddb::kServerRefused.arg("433 No connections allowed: system load too high")});
}

TEST_F(CddbClientTest, HelloCarriesTheContactAddressFromTheSettingOrTheOneGiven)
{
    server_.on("cddb query", "202 No match\r\n");
    // Read through the last hook, since no address was set on the client.
    storedEmail_ = QStringLiteral("sam@example.net");
    lookup();
    EXPECT_EQ(server_.received.value(0), "cddb hello sam example.net Quillon 4.0.0");

    server_.received.clear();
    // An address given to the client wins over the stored one.
    client_->setEmail("jane.doe@example.org");
    lookup();
    EXPECT_EQ(server_.received.value(0), "cddb hello jane.doe example.org Quillon 4.0.0");
    // An address that would add words or lines to the protocol cannot.
    EXPECT_EQ(helloLine("ev il\r\nquit@ho st"), "cddb hello evilquit host Quillon 4.0.0\r\n");
    // Blanks, CR and LF are dropped from each part ("ev il\r\nquit" becomes "evilquit"). An
    // address with no "@" falls back to the maker's address in kHello.
    EXPECT_EQ(helloLine("no-at-sign"), kHello + "\r\n");
}

TEST_F(CddbClientTest, NoGreetingTimesOutWithTwoMessagesAndTheNextLookupConnectsAgain)
{
    // A greeting that never arrives; the watchdog, at 100 ms, ends the wait.
    server_.greeting = {{}, false, true};
    client_->setWatchdogInterval(100);
    LookupResult r = lookup();
    EXPECT_EQ(r.status, LookupStatus::TimedOut);
    ASSERT_EQ(notices_.size(), 2u);
    EXPECT_EQ(notices_[0].icon, UserNoticeIcon::Warning);
    // Two boxes: the general time-out first, as a warning, then the one naming the step.
    EXPECT_EQ(noticeTexts(), QStringList({cddb::kConnectionTimeOut, cddb::kTimedOutConnect}));
    EXPECT_TRUE(server_.received.isEmpty()); // no hello, no quit after a time-out

    // With a greeting again, the next lookup opens a new connection, two in all.
    server_.greeting = FakeCddbServer::Reply{{"201 ready\r\n"}};
    server_.on("cddb query", "202 No match\r\n");
    r = lookup();
    EXPECT_EQ(r.status, LookupStatus::NoMatch);
    EXPECT_EQ(server_.connections, 2);
}

TEST_F(CddbClientTest, EachSilentStepTimesOutWithItsOwnMessage)
{
    client_->setWatchdogInterval(100);
    struct Case {
        QString silentCommand;
        QString message;
    };
    // The level asked for after the hello is part of the greeting.
    for (const Case& c : {Case{"cddb hello", cddb::kTimedOutHello}, Case{"proto", cddb::kTimedOutHello},
                          Case{"cddb query", cddb::kTimedOutQuery}, Case{"cddb read", cddb::kTimedOutRead}}) {
        SCOPED_TRACE(c.silentCommand.toStdString());
        // A new server for each case, so a connection left silent by the case before cannot hold
        // this one up.
        FakeCddbServer local;
        local.on("cddb query", kExact);
        // The missing "." keeps this read reply from ever completing.
        local.on("cddb read", "210 rock 18026b03 CD database entry follows\r\nDTITLE=A / B\r\n"); // no "."
        // The command under test gets no answer. A silent proto is reported with the hello's
        // time-out text.
        local.on(c.silentCommand, FakeCddbServer::Reply{{}, false, true});
        client_->setServer(local.address());
        notices_.clear();
        const LookupResult r = lookup(local);
        EXPECT_EQ(r.status, LookupStatus::TimedOut);
        EXPECT_FALSE(r.results.hasRecord);
        EXPECT_EQ(noticeTexts(), QStringList({cddb::kConnectionTimeOut, c.message}));
        // A timed-out conversation sends no quit.
        EXPECT_FALSE(local.received.contains("quit"));
    }
}

TEST_F(CddbClientTest, RepliesInPiecesAreCollectedUpToTheirClosingLine)
{
    // Split inside the status line, inside a CR LF pair and just before ".".
    server_.on("cddb query", FakeCddbServer::Reply{{"211 Found inexact", " matches\r\nrock 18026b03 A / B\r",
                                                    "\nmisc 18026b03 A / B\r\n", ".\r\n"}});
    // The read reply goes out in 7-byte pieces, so line ends and the "." line are split at many
    // points.
    const QByteArray whole = record("210 rock 18026b03 CD database entry follows", kRecordBody);
    FakeCddbServer::Reply read;
    // mid() past the end gives a shorter last piece.
    for (qsizetype at = 0; at < whole.size(); at += 7)
        read.pieces.append(whole.mid(at, 7));
    server_.on("cddb read", read);

    const LookupResult r = lookup();
    // Both matches survive the CR LF split across pieces.
    EXPECT_EQ(offered_.size(), 2);
    EXPECT_EQ(r.status, LookupStatus::Record);
    EXPECT_EQ(r.results.cddbTrackTitles, QStringList({"One", "Two", "Three"}));
}

TEST_F(CddbClientTest, BrokenOrOversizedRepliesEndTheConversationWithAMessage)
{
    const QByteArray header = "210 rock 18026b03 CD database entry follows\r\n";
    QByteArray fiveMiB = header;
    // Adds 110-byte lines ("TTITLE0=", 100 x, CR LF) until the reply reaches at least 5 MiB, past
    // the 4 MiB reply bound.
    while (fiveMiB.size() < qsizetype{5} * 1024 * 1024)
        fiveMiB += "TTITLE0=" + QByteArray(100, 'x') + "\r\n";
    struct Case {
        const char* name;
        FakeCddbServer::Reply read;
        LookupStatus status;
        QString message;
    };
    // A close mid-reply, a reply over 4 MiB, and a line of 100 KiB, which is over the 64 KiB line
    // bound.
    const Case cases[] = {
        {"closed before its closing line",
         {{header + "DTITLE=A / B\r\n"}, true},
         LookupStatus::ConnectionFailed,
         cddb::kServerClosed},
        {"5 MiB", {{fiveMiB + ".\r\n"}}, LookupStatus::BadReply, cddb::kReplyTooLarge},
        {"a 100 KiB line",
         {{header + "DTITLE=" + QByteArray(qsizetype{100} * 1024, 'y') + "\r\n.\r\n"}},
         LookupStatus::BadReply,
         cddb::kLineTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCddbServer local;
        local.on("cddb query", kExact);
        local.on("cddb read", c.read);
        client_->setServer(local.address());
        notices_.clear();
        const LookupResult r = lookup(local);
        EXPECT_EQ(r.status, c.status);
        EXPECT_FALSE(r.results.hasRecord);
        EXPECT_EQ(noticeTexts(), QStringList{c.message});
        // The message is also the last line of the log.
        EXPECT_TRUE(log_.endsWith(c.message + "\r\n"));
        // No case leaves the client busy.
        EXPECT_FALSE(client_->isBusy());
    }
}

// The log shows what belongs to each reply, and no more of a reply than a
// window can hold: 4 MiB of bare line ends would be four million lines.
TEST_F(CddbClientTest, TheLogShowsEachReplyUpToItsEndAndWithinBounds)
{
    const QByteArray header = "210 rock 18026b03 CD database entry follows\r\n";
    struct Case {
        const char* name;
        QByteArray query;
        QByteArray read;
        LookupStatus status;
        bool cut;
    };
    // The first case puts extra lines after each reply in the same piece. The second is the header
    // plus 4 MiB of LF, over the reply bound, and its log stops at ReplyLog's 2000 lines.
    const Case cases[] = {
        {"bytes after the reply's end, in the same piece", kExact + "past the end\r\n",
         record(header.trimmed(), kRecordBody) + "past the end\r\n", LookupStatus::Record, false},
        {"4 MiB of bare line ends", kExact, header + QByteArray(qsizetype{4} * 1024 * 1024, '\n') + ".\r\n",
         LookupStatus::BadReply, true},
    };
    // 4 MiB through the local server takes seconds under a sanitizer on a
    // busy machine; the bound, not the watchdog, must end that reply.
    client_->setWatchdogInterval(CddbClient::kLookupWatchdogMs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCddbServer local;
        local.on("cddb query", c.query);
        local.on("cddb read", c.read);
        client_->setServer(local.address());
        log_.clear();
        const LookupResult r = lookup(local);
        EXPECT_EQ(r.status, c.status);
        // Bytes after a reply's end are not consumed, so the log never shows them.
        EXPECT_FALSE(log_.contains("past the end"));
        // The cut marker appears once, and only for the oversized reply.
        EXPECT_EQ(log_.count(QString::fromUtf8("\u2026log cut\r\n")), c.cut ? 1 : 0);
        // Far below the four million lines that the whole 4 MiB of LF would give.
        EXPECT_LT(log_.count(QLatin1Char('\n')), 10000);
        EXPECT_LT(log_.size(), 1024 * 1024);
    }
    // Checked after the loop, so it holds for the last case, the 4 MiB one, whose conversation
    // ends with the too-large message.
    EXPECT_TRUE(log_.endsWith(cddb::kReplyTooLarge + "\r\n"));
}

TEST_F(CddbClientTest, LineEndsNulsLatin1AndOverlongListsAreReadSafely)
{
    // LF only, NULs ("@" below), Latin-1 and a Windows-1252 euro sign.
    QByteArray body = "EXTD=@\nDTITLE=Caf\xe9 Tacv@ba / \x80uro Hits\nTTITLE0=Se@\xf1or\n";
    // Adds 999 titles, TTITLEn holding "Track n+1". The expected last title, "Track 100", is
    // TTITLE99's, so only the first kMaxTracks titles are kept.
    for (int n = 1; n < 1000; ++n)
        body += "TTITLE" + QByteArray::number(n) + "=Track " + QByteArray::number(n + 1) + "\n";
    // Replacing after building keeps the literal readable. The reader drops the NULs, so "Tacv",
    // NUL, "ba" arrives as "Tacvba".
    body.replace('@', QByteArray(1, '\0'));
    server_.on("cddb query", kExact);
    // Every line ends in LF alone, the status line and "." included.
    server_.on("cddb read", "210 rock 18026b03 CD database entry follows\n" + body + ".\n");

    const LookupResult r = lookup();
    ASSERT_EQ(r.status, LookupStatus::Record);
    EXPECT_EQ(r.results.lookupArtist, QString::fromUtf8("Café Tacvba"));
    EXPECT_EQ(r.results.lookupTitle, QString::fromUtf8("€uro Hits"));
    // ASSERT, so first() and last() below only run on a full list.
    ASSERT_EQ(r.results.cddbTrackTitles.size(), CddbResults::kMaxTracks);
    EXPECT_EQ(r.results.cddbTrackTitles.first(), QString::fromUtf8("Señor"));
    EXPECT_EQ(r.results.cddbTrackTitles.last(), "Track 100");
}

// After the hello the lookup asks for level 6; a server that takes it (201,
// or 502 when it already speaks it) sends UTF-8, and every name arrives as
// written, up to the disc record.
TEST_F(CddbClientTest, AtLevelSixNamesInAnyScriptArriveWhole)
{
    struct Case {
        const char* script;
        QByteArray protoReply;
        QString artist, title;
        QStringList tracks;
    };
    // Greek and Japanese take level 6 with 201, and Cyrillic with 502. The offered title, the
    // results, the log and the filled disc record are all checked.
    const Case cases[] = {
        {"Greek",
         "201 OK, CDDB protocol level now: 6\r\n",
         QString::fromUtf8("Μίκης Θεοδωράκης"),
         QString::fromUtf8("Ζορμπάς"),
         {QString::fromUtf8("Το τραγούδι"), QString::fromUtf8("Άρνηση"), QString::fromUtf8("Ένα το χελιδόνι")}},
        {"Cyrillic",
         "502 Protocol level already at 6.\r\n",
         QString::fromUtf8("Кино"),
         QString::fromUtf8("Группа крови"),
         {QString::fromUtf8("Группа крови"), QString::fromUtf8("Закрой за мной дверь"),
          QString::fromUtf8("Спокойная ночь")}},
        // The first track holds a character beyond the 16-bit range.
        {"Japanese",
         "201 OK, CDDB protocol level now: 6\r\n",
         QString::fromUtf8("坂本龍一"),
         QString::fromUtf8("戦場のメリークリスマス"),
         {QString::fromUtf8("𠮷野家の歌"), QString::fromUtf8("ラストエンペラー"), QString::fromUtf8("東風")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const QString discTitle = c.artist + " / " + c.title;
        // Built as a QString and sent as UTF-8, the form a level-6 reply takes.
        QString body = "DTITLE=" + discTitle + "\r\n";
        for (qsizetype i = 0; i < c.tracks.size(); ++i)
            body += QStringLiteral("TTITLE%1=%2\r\n").arg(i).arg(c.tracks[i]);
        FakeCddbServer local;
        local.on("proto", c.protoReply);
        local.on("cddb query", ("211 Found inexact matches, list follows (until terminating `.')\r\nrock 18026b03 "
                                + discTitle + "\r\n.\r\n")
                                   .toUtf8());
        local.on("cddb read", record("210 rock 18026b03 CD database entry follows", body.toUtf8()));
        client_->setServer(local.address());
        log_.clear();

        const LookupResult r = lookup(local);
        ASSERT_EQ(r.status, LookupStatus::Record);
        // proto is sent after hello and before the query, whatever the server answers.
        EXPECT_EQ(local.received, QStringList({kHello, kProto, kQuery, "cddb read rock 18026b03", "quit"}));
        ASSERT_EQ(offered_.size(), 1);
        EXPECT_EQ(offered_[0].title, discTitle);
        EXPECT_EQ(r.results.lookupArtist, c.artist);
        EXPECT_EQ(r.results.lookupTitle, c.title);
        EXPECT_EQ(r.results.cddbTrackTitles, c.tracks);
        // The log decodes each line the same way the reader does.
        EXPECT_TRUE(log_.contains("DTITLE=" + discTitle + "\r\n")) << log_.toStdString();

        DiscRecord disc;
        // With no time callback, the rows get empty times; only the record's names are checked.
        fillFromLookup(r.results, 3, disc, {});
        EXPECT_EQ(disc.artist.trimmed(), c.artist);
        EXPECT_EQ(disc.title.trimmed(), c.title);
        for (int track = 1; track <= 3; ++track)
            EXPECT_EQ(disc.trackNames[track].trimmed(), c.tracks[track - 1]);
    }
}

// Whatever else a server answers to "proto 6", the lookup goes on at level 1
// and reads Latin-1, even bytes that would make sense as UTF-8.
TEST_F(CddbClientTest, AServerRefusingLevelSixIsReadAsLatin1)
{
    // Lone Latin-1 bytes, plus one byte pair that is valid UTF-8. At level 1 that pair still reads
    // as two characters, "TrÃ¨s".
    const QByteArray body = "DTITLE=Caf\xe9 Se\xf1or / Ni\xf1o\r\nTTITLE0=Ca\xf1"
                            "a\r\nTTITLE1=Tr\xc3\xa8s\r\nTTITLE2=Three\r\n";
    // Refusals with and without a code, including a line that is no reply at all.
    for (const QByteArray& refusal :
         {QByteArray("501 Illegal protocol level.\r\n"), QByteArray("500 Command syntax error.\r\n"),
          QByteArray("402 Already shook hands.\r\n"), QByteArray("level?\r\n")}) {
        SCOPED_TRACE(refusal.toStdString());
        FakeCddbServer local;
        local.on("proto", refusal);
        local.on("cddb query", kExact);
        local.on("cddb read", record("210 rock 18026b03 CD database entry follows", body));
        client_->setServer(local.address());
        notices_.clear();

        const LookupResult r = lookup(local);
        ASSERT_EQ(r.status, LookupStatus::Record);
        EXPECT_EQ(local.received, QStringList({kHello, kProto, kQuery, "cddb read rock 18026b03", "quit"}));
        EXPECT_EQ(r.results.lookupArtist, QString::fromUtf8("Café Señor"));
        EXPECT_EQ(r.results.lookupTitle, QString::fromUtf8("Niño"));
        EXPECT_EQ(r.results.cddbTrackTitles,
                  QStringList({QString::fromUtf8("Caña"), QString::fromUtf8("TrÃ¨s"), "Three"}));
        // A refused level shows no box; the lookup simply goes on.
        EXPECT_TRUE(notices_.empty());
    }
}

// Old entries on some servers are Latin-1 even at level 6: such a line, and
// one cut inside a character, is read as Windows-1252, never as U+FFFD; the
// other lines of the same reply stay UTF-8.
TEST_F(CddbClientTest, AtLevelSixALineThatIsNotUtf8IsReadAsWindows1252)
{
    server_.on("proto", "201 OK, CDDB protocol level now: 6\r\n");
    server_.on("cddb query", kExact);
    // TTITLE0 is not UTF-8, and TTITLE2 stops inside a character. Each of those lines alone falls
    // back to Windows-1252, while DTITLE and TTITLE1 stay UTF-8.
    server_.on("cddb read", record("210 rock 18026b03 CD database entry follows",
                                   "DTITLE=Ωμέγα / Άλφα\r\nTTITLE0=Caf\xe9 \x80uro\r\nTTITLE1=Δέλτα\r\n"
                                   "TTITLE2=Ends in \xce\r\n"));

    const LookupResult r = lookup();
    ASSERT_EQ(r.status, LookupStatus::Record);
    EXPECT_EQ(r.results.lookupArtist, QString::fromUtf8("Ωμέγα"));
    EXPECT_EQ(r.results.lookupTitle, QString::fromUtf8("Άλφα"));
    EXPECT_EQ(r.results.cddbTrackTitles, QStringList({QString::fromUtf8("Café €uro"), QString::fromUtf8("Δέλτα"),
                                                      QString::fromUtf8("Ends in Î")}));
    EXPECT_TRUE(log_.contains(QString::fromUtf8("TTITLE0=Café €uro\r\nTTITLE1=Δέλτα\r\n"))) << log_.toStdString();
    // No U+FFFD anywhere in the log.
    EXPECT_FALSE(log_.contains(QChar::ReplacementCharacter));
}

TEST_F(CddbClientTest, ConnectionRefusedEndsAtOnceWithTheReason)
{
    // Takes the port of a server destroyed at the block's end, so the connection is refused.
    quint16 unused = 0;
    {
        FakeCddbServer gone;
        unused = gone.port();
    }
    client_->setServer(QStringLiteral("127.0.0.1:%1").arg(unused));
    const LookupResult r = lookup();
    EXPECT_EQ(r.status, LookupStatus::ConnectionFailed);
    ASSERT_EQ(notices_.size(), 1u);
    // Only the start is checked: the reason after it is the system's own text.
    EXPECT_TRUE(notices_[0].text.startsWith(QStringLiteral("Cannot connect to 127.0.0.1 port %1").arg(unused)));
}

TEST_F(CddbClientTest, ASecondConversationWhileOneWaitsIsRefused)
{
    server_.on("cddb query", "211 Found inexact matches\r\nrock 18026b03 A / B\r\n.\r\n");
    // Starts true, so a chooser that is never called fails the check too.
    bool nestedStarted = true;
    onChoose_ = [&] {
        // Called inside the lookup's chooser: a second conversation must be refused while the
        // first one waits.
        nestedStarted = client_->fetchSiteList();
        return 0;
    };
    server_.on("cddb read", record("210 rock 18026b03 follows", kRecordBody));
    EXPECT_EQ(lookup().status, LookupStatus::Record);
    EXPECT_FALSE(nestedStarted);
    // The refused site fetch opened no connection.
    EXPECT_EQ(server_.connections, 1);
}

TEST_F(CddbClientTest, AServerThatClosesWhileTheUserChoosesEndsTheLookupAtOnce)
{
    server_.on("cddb query",
               FakeCddbServer::Reply{{"211 Found inexact matches\r\nrock 18026b03 A / B\r\n.\r\n"}, true});
    // The user takes a while: the close arrives while the chooser is open.
    onChoose_ = [&] {
        // Waits until the server has closed its side.
        EXPECT_TRUE(QTest::qWaitFor([&] { return server_.openConnections() == 0; }, 2000));
        // Further turns let the client's socket see the close while the chooser is still open.
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
        return 0;
    };
    // Not the watchdog's two time-out boxes: one message, at once.
    const LookupResult r = lookup();
    EXPECT_EQ(r.status, LookupStatus::ConnectionFailed);
    EXPECT_EQ(noticeTexts(), QStringList{cddb::kServerClosed});
    // No read and no quit once the server is gone.
    EXPECT_EQ(server_.received, QStringList({kHello, kProto, kQuery}));
}

TEST_F(CddbClientTest, CancelOrDestroyingTheClientMidLookupEndsItQuietly)
{
    server_.on("cddb query", "211 Found inexact matches\r\nrock 18026b03 A / B\r\n.\r\n");
    server_.on("cddb read", FakeCddbServer::Reply{{}, false, true});
    struct Case {
        const char* name;
        bool destroy;
        bool whileChoosing; // else while the server thinks about the read
    };
    // Cancel and destroy, each either from inside the chooser or 20 ms later while the server
    // stays silent on the read.
    for (const Case& c : {Case{"cancel", false, false}, Case{"cancel while choosing", false, true},
                          Case{"destroy while choosing", true, true}, Case{"destroy", true, false}}) {
        SCOPED_TRACE(c.name);
        // A destroy case leaves no client for the next case.
        if (!client_)
            makeClient();
        notices_.clear();
        log_.clear();
        const auto goAway = [&] {
            // Resetting the pointer destroys the client, possibly while one of its own hooks is
            // running.
            if (c.destroy)
                client_.reset();
            else
                client_->cancel();
        };
        onChoose_ = [&] {
            // Inside the chooser, the client goes away at once. Otherwise it goes 20 ms after the
            // chooser returns, while the read gets no answer.
            if (c.whileChoosing)
                goAway();
            else
                QTimer::singleShot(20, goAway);
            return 0;
        };
        std::optional<LookupResult> r;
        QObject::connect(client_.get(), &CddbClient::lookupFinished, [&](const LookupResult& x) { r = x; });
        client_->lookupDisc(kDisc);
        // Ends when a result arrives or the client is gone.
        EXPECT_TRUE(QTest::qWaitFor([&] { return r.has_value() || !client_; }, 10000));
        // A cancelled lookup says so; a destroyed client says nothing more.
        if (c.destroy)
            EXPECT_FALSE(r.has_value());
        else
            EXPECT_EQ(r.value_or(LookupResult{}).status, LookupStatus::Cancelled);
        EXPECT_TRUE(notices_.empty());
        // Going away sends no quit.
        EXPECT_FALSE(log_.contains("quit"));
        // A read goes out only when the chooser returned before the client went away.
        EXPECT_EQ(log_.contains("cddb read"), !c.whileChoosing);
    }
    // Every connection of the four cases must close.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server_.openConnections() == 0; }, 2000));
}

TEST_F(CddbClientTest, TheSiteListCanBeFetchedTwice)
{
    // Only the first two entries are CDDBP sites with a valid host and port. The HTTP entry, the
    // host with ";" and port 99999 are dropped.
    server_.on("sites", "210 OK, site information follows (until terminating `.')\r\n"
                        "one.example.org 8880 N000.00 W000.00 First server\r\n"
                        "two.example.org cddbp 888 - N000.00 W000.00 Second server\r\n"
                        "web.example.org http 80 /~cddb/cddb.cgi N000.00 W000.00 Not CDDBP\r\n"
                        "bad;host 8880 N000.00 W000.00 Not a host name\r\n"
                        "big.example.org 99999 N000.00 W000.00 Not a port\r\n.\r\n");
    // The list starts with the configured server, and each fetch appends its sites.
    QStringList list{server_.address()};
    for (int fetch = 0; fetch < 2; ++fetch) {
        const SiteFetchResult r = fetchSites();
        // Settles between fetches so received holds each quit.
        settle(server_);
        ASSERT_EQ(r.status, LookupStatus::Record);
        list += siteListTexts(r.sites);
    }
    EXPECT_EQ(list, QStringList({server_.address(), "one.example.org:8880", "two.example.org:888",
                                 "one.example.org:8880", "two.example.org:888"}));
    // A site fetch sends no proto.
    EXPECT_EQ(server_.received, QStringList({kHello, "sites", "quit", kHello, "sites", "quit"}));

    // A 401 gives no sites, and the message is the client's own kNoSites.
    server_.on("sites", "401 No site information available.\r\n");
    const SiteFetchResult none = fetchSites();
    EXPECT_TRUE(none.sites.isEmpty());
    EXPECT_EQ(none.message, cddb::kNoSites);
}

} // namespace
