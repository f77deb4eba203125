// Disc identifiers, record parsing and applying a lookup to the disc record,
// checked against real CDDB records where they are at hand.
#include "discinfo/cddb/disc_id.h"
#include "discinfo/cddb/fill_from_lookup.h"
#include "discinfo/cddb/record_parser.h"
#include "state/player_disc.h"
#include "testsupport/qt_print.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A record file as ReplyReader hands it on: every line ending in CR LF.
QString readSample(const QString& name)
{
    // CDDB_SAMPLES_DIR is a string literal joined to "/" at compile time. A file that cannot be
    // opened gives an empty string, which the callers assert against.
    QFile file(QStringLiteral(CDDB_SAMPLES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 maps each byte to one character, so no byte of a record is dropped or merged. CRs
    // are removed first, so lines already ending in CR LF do not become CR CR LF after the next
    // step.
    QString text = QString::fromLatin1(file.readAll());
    text.remove(QLatin1Char('\r'));
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// Expands to a bare if statement followed by GTEST_SKIP, so the whole test is skipped when the
// samples directory is absent. It is written as a statement with a trailing semicolon.
#define SKIP_WITHOUT_SAMPLES()                                                                                         \
    if (!QDir(QStringLiteral(CDDB_SAMPLES_DIR)).exists())                                                              \
    GTEST_SKIP() << "the shared CDDB samples are not here"

TEST(DiscId, RecordsOwnOffsetsGiveTheirDiscId)
{
    SKIP_WITHOUT_SAMPLES();
    // The samples whose DISCID follows from their offsets and disc length.
    for (const char* name :
         {"02-xmcd-reggae-d50dd30f-ska-island.txt", "03-xmcd-classical-6f0c6509-multiline-ttitle-track1-at-183.txt",
          "04-xmcd-country-12025d03-dtitle-without-slash.txt",
          "07-read-2d04a104-utf8-japanese-annotations-stripped.txt",
          "08-read-210-folk-8309a80a-extd-escaped-newlines.txt", "10-query-211-and-read-210-blues-6b0af009.txt"}) {
        SCOPED_TRACE(name);
        const QString text = readSample(QString::fromLatin1(name));
        ASSERT_FALSE(text.isEmpty());
        std::vector<long> starts;
        // The search for offset lines starts at this header, so numbers earlier in the record are
        // never taken as offsets.
        const qsizetype offsets = text.indexOf("# Track frame offsets:");
        const QRegularExpression number(QStringLiteral("^#\\s*(\\d+)\\s*$"), QRegularExpression::MultilineOption);
        for (auto it = number.globalMatch(text, offsets); it.hasNext();) {
            const auto m = it.next();
            // A line holding only "#" ends the xmcd offset list. Once one lies between the header
            // and this match, the number belongs to a later comment and is skipped.
            if (!text.mid(offsets, m.capturedStart() - offsets).contains("\r\n#\r\n"))
                starts.push_back(m.captured(1).toLong());
        }
        // A missing "Disc length" line captures nothing and gives 0 seconds.
        const long seconds =
            QRegularExpression(QStringLiteral("# Disc length:\\s*(\\d+)")).match(text).captured(1).toLong();
        const QString discId = QRegularExpression(QStringLiteral("DISCID=(\\w+)")).match(text).captured(1);
        // A lead-out on the whole second; the device reports the last track one frame short.
        const DiscIdentity identity = discIdFromFrames(starts, seconds * 75 - starts.back() - 1);
        // Comparing against the record's own DISCID checks the checksum, the length and the track
        // count all at once.
        EXPECT_EQ(identity.id, discId);
    }
}

TEST(DiscId, ThreeTrackExampleAndItsQueryLine)
{
    // Worked example: the starts in seconds are 2, 182 and 362, whose digit sums are 2 + 11 + 11 =
    // 24 = 0x18. The span is (27150 + 20001) / 75 - 2 = 626 = 0x0272, and there are 3 tracks,
    // which gives 18027203.
    const std::vector<long> starts{150, 13650, 27150};
    const DiscIdentity identity = discIdFromFrames(starts, 20000);
    EXPECT_TRUE(identity.id.startsWith("18"));
    EXPECT_EQ(identity.discSeconds, (27150 + 20001) / 75 - 2);
    EXPECT_EQ(identity.id, "18027203");
    // The query names the lead-out's seconds, not the identifier's length.
    EXPECT_EQ(queryLine(identity), "cddb query 18027203 3 150 13650 27150 628\r\n");
}

TEST(RecordParser, RealRecordsGiveArtistTitleAndNames)
{
    SKIP_WITHOUT_SAMPLES();
    struct Case {
        QString file;
        QString artist, title;
        qsizetype tracks;
        QString firstTrack, fourthTrack;
    };
    // Each case pairs a sample with its expected disc fields, track count, and the titles of track
    // 1 and track 4.
    const Case cases[] = {
        {"02-xmcd-reggae-d50dd30f-ska-island.txt", "Various", "Ska Island", 15, "King of Kings", "The Stage"},
        {"03-xmcd-classical-6f0c6509-multiline-ttitle-track1-at-183.txt", "Beethoven", "Beethoven Piano Sonatas", 9,
         "Sonata No. 14 in C-sharp Minor, Op. 27, No. 2 Moonlight - I. Adagio sostenuto",
         "Sonata No. 8 in C Minor, Op. 13 Pathetique - I. Grove; Allegro molto e con brio"},
        {"04-xmcd-country-12025d03-dtitle-without-slash.txt", "Ernest Ray Everett - Single CD",
         "Ernest Ray Everett - Single CD", 3, "I'm Your Puppet", QString()},
        {"05-libcddb-fixture-12345678-all-continuation-forms.txt", "DiscArtist", "DiscTitle", 16, "TrackTitle1",
         "TrackArtist4 cntd. / TrackTitle4"},
        {"08-read-210-folk-8309a80a-extd-escaped-newlines.txt", "Loreena McKennitt",
         "Elemental (Limited Edition with Bonus DVD)", 10, "Blacksmith", "The Lark In The Clear Air"},
        {"10-query-211-and-read-210-blues-6b0af009.txt", "Zu", "Rai Sunawachi Koe Wo Hassu", 9, "Detonatore",
         "Arbol De La Esperanza Mantente Firme"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        CddbResults results;
        parseRecord(readSample(c.file), results);
        EXPECT_TRUE(results.hasRecord);
        EXPECT_EQ(results.lookupArtist, c.artist);
        EXPECT_EQ(results.lookupTitle, c.title);
        EXPECT_EQ(results.cddbTrackTitles.size(), c.tracks);
        EXPECT_EQ(results.trackTitle(1), c.firstTrack);
        EXPECT_EQ(results.trackTitle(4), c.fourthTrack);
    }
}

TEST(RecordParser, MatchListFromARealSession)
{
    SKIP_WITHOUT_SAMPLES();
    const QString session = readSample("01-session-transcript-freedb-2005-greeting-hello-stat-query211-query200.txt");
    // Starting at the 211 reply skips the greeting, hello and stat replies, so parseMatches sees
    // the inexact-match list first.
    const qsizetype at = session.indexOf("211 Found inexact");
    CddbResults results;
    parseMatches(session.mid(at), results);
    // The session lists two candidates, and the second is checked by index to show that the order
    // is kept.
    ASSERT_EQ(results.cddbMatches.size(), 2);
    EXPECT_EQ(results.cddbMatches[1].category, "misc");
    EXPECT_EQ(results.cddbMatches[1].title, "Various / Ska Island");
    EXPECT_EQ(results.cddbCategory, "reggae"); // preset to the first
    EXPECT_EQ(results.cddbDiscId, "d50dd30f");
}

TEST(RecordParser, DiscTitleSplits)
{
    struct Case {
        QString text, artist, title;
    };
    // The text splits at the first slash even without blanks ("AC/DC"). Blanks around the parts
    // are trimmed, and a trailing slash leaves an empty title.
    for (const Case& c : {Case{"Some Artist / Some Title", "Some Artist", "Some Title"},
                          Case{"Solo Album", "Solo Album", "Solo Album"}, Case{"AC/DC", "AC", "DC"},
                          Case{"Artist /  Two Blanks", "Artist", "Two Blanks"}, Case{"Artist/", "Artist", ""}}) {
        QString artist, title;
        splitDiscTitle(c.text, artist, title);
        EXPECT_EQ(artist, c.artist) << c.text.toStdString();
        EXPECT_EQ(title, c.title) << c.text.toStdString();
    }
}

TEST(RecordParser, KeysJoinContinuedLinesAndMoveOn)
{
    const QString reply = "TTITLE3=First half\r\nTTITLE3= second half\r\nTTITLE4=Next\r\nTTITLE3=Stray\r\n";
    QStringView text = reply;
    // Every line with the key is appended with no separator, even after another key. The
    // continuation's leading blank and the stray later line both end up in the value.
    EXPECT_EQ(takeKeyValues(text, "TTITLE3="), "First half second halfStray");
    // The view is advanced past the last line that matched, which here is the end of the reply.
    EXPECT_TRUE(text.isEmpty());
    text = reply;
    EXPECT_EQ(takeKeyValues(text, "TTITLE9="), "");
    EXPECT_EQ(text, reply); // a missing key leaves the text alone
}

TEST(RecordParser, TimedOutReadChangesNothing)
{
    CddbResults results;
    results.lookupTitle = "Kept";
    // A reply without record keys, such as an error status, leaves earlier fields as they were and
    // sets no record.
    parseRecord("600 Timeout", results);
    EXPECT_EQ(results.lookupTitle, "Kept");
    EXPECT_FALSE(results.hasRecord);
}

TEST(FillFromLookup, WritesNamesRowsAndTimes)
{
    CddbResults results;
    // The record names two tracks while the disc has three, which shows how a short record is
    // handled.
    parseRecord("DTITLE=The Band / Songs\r\nTTITLE0=One\r\nTTITLE1=Two\r\nEXTT0=\r\nEXTT1=live\r\n", results);
    DiscRecord record;
    setDefaultNames(record);
    // The callback is asked for each track's time. The rows it returns are 0-based, one per disc
    // track.
    const auto rows = fillFromLookup(results, 3, record, [](int t) { return lookupTime(t, 5); });
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].name, "Two");
    EXPECT_EQ(rows[1].extendedInfo, "live");
    EXPECT_EQ(rows[1].time, "02:05");
    EXPECT_EQ(rows[2].name, ""); // the record names two tracks only
    // trackNames is indexed from 1, so slot 1 is track one. The values are trimmed because stored
    // names may carry padding.
    EXPECT_EQ(record.trackNames[1].trimmed(), "One");
    EXPECT_EQ(record.trackNames[3].trimmed(), "");
    EXPECT_EQ(record.title.trimmed(), "Songs");
    EXPECT_EQ(record.artist.trimmed(), "The Band");
}

TEST(FillFromLookup, RecordWithoutTrackNamesKeepsTheStoredOnes)
{
    CddbResults results;
    parseRecord("DTITLE=A / B\r\n", results);
    DiscRecord record;
    setDefaultNames(record);
    // An empty callback is passed here, so no times are requested.
    const auto rows = fillFromLookup(results, 2, record, {});
    // The stored default names survive both in the rows ("Track: 1") and in the record ("TRACK1"),
    // while the disc title is still taken from DTITLE.
    EXPECT_EQ(rows[0].name, "Track: 1");
    EXPECT_EQ(record.trackNames[1].trimmed(), "TRACK1");
    EXPECT_EQ(record.title.trimmed(), "B");
}

TEST(FillFromLookup, NoRecordFillsNothing)
{
    DiscRecord record;
    setDefaultNames(record);
    const DiscRecord before = record;
    // A default CddbResults has no record, so no rows come back and the record compares equal to
    // its copy.
    EXPECT_TRUE(fillFromLookup(CddbResults{}, 5, record, {}).empty());
    EXPECT_EQ(record, before);
}

TEST(FillFromLookup, DiscStampTellsAnotherDisc)
{
    // The stamp stays the same for the same state. A new serial, or a reset state, must give a
    // different stamp.
    PlayerState state;
    state.playMode = PlayMode::Normal;
    state.discSerial = 1234;
    state.trackCount = 9;
    const DiscStamp before = discStampOf(state);
    EXPECT_EQ(discStampOf(state), before);
    state.discSerial = 5678;
    EXPECT_NE(discStampOf(state), before);
    state = PlayerState{};
    EXPECT_NE(discStampOf(state), before);
}

} // namespace
