// Reading the service's answers: names whole in any script, the medium that
// is this disc, the matches' titles, and answers from outside that are
// malformed, nested too deeply or longer than the bounds.
#include "discinfo/musicbrainz/json_nesting.h"
#include "discinfo/musicbrainz/musicbrainz_reply.h"
#include "discinfo/musicbrainz/tests/release_json.h"
#include "testsupport/qt_print.h"

#include <gtest/gtest.h>

namespace {

// kDiscId is the identifier of the 6-track table in the disc-id tests, and kOtherDisc that of the
// 22-track one.
const QString kDiscId = QStringLiteral("49HHV7Eb8UKF3aQiNmu1GR8vKTY-");
const QString kOtherDisc = QStringLiteral("xUp1F2NkfP8s8jaeFn_Av3jNEI4-");

// A reply that cannot be read fails the test without stopping it and gives an empty list, so the
// caller's size assertion then ends the test.
QList<MusicBrainzRelease> read(const QByteArray& json)
{
    QString error;
    const auto releases = readReleases(json, &error);
    EXPECT_TRUE(releases.has_value()) << error.toStdString();
    return releases.value_or(QList<MusicBrainzRelease>{});
}

TEST(MusicBrainzReply, AReleaseFillsTheRecordOfTheMediumThatIsThisDisc)
{
    // Two media: only the second carries kDiscId, so the "Wrong" titles must not be chosen. In
    // trackArtists an empty string gives a track no artist credit of its own.
    const ReleaseJson release{"a1b2c3d4-0000-4000-8000-000000000001",
                              QString::fromUtf8("Ζορμπάς"),
                              QString::fromUtf8("Μίκης Θεοδωράκης"),
                              "GR",
                              "1964-05-01",
                              QString::fromUtf8("ЛЕНИНГРАД 日本"),
                              {{{kOtherDisc}, {"Wrong 1", "Wrong 2"}, {}},
                               {{kDiscId}, {QString::fromUtf8("Άρνηση"), "Two", "Three"}, {"", "Guest", ""}}}};
    const QList<MusicBrainzRelease> releases = read(lookupJson({release}, kDiscId));
    ASSERT_EQ(releases.size(), 1);

    // With the identifier given, the medium is found by its disc id; 3 is the disc's track count.
    const CddbResults results = releaseResults(releases[0], kDiscId, 3);
    EXPECT_TRUE(results.hasRecord);
    EXPECT_EQ(results.source, "MusicBrainz");
    EXPECT_EQ(results.releaseId, "a1b2c3d4-0000-4000-8000-000000000001");
    EXPECT_EQ(results.lookupArtist, QString::fromUtf8("Μίκης Θεοδωράκης"));
    EXPECT_EQ(results.lookupTitle, QString::fromUtf8("Ζορμπάς"));
    EXPECT_EQ(results.cddbTrackTitles, QStringList({QString::fromUtf8("Άρνηση"), "Two", "Three"}));
    // A track by another artist than the release's names that artist.
    EXPECT_EQ(results.cddbTrackExtras, QStringList({"", "Guest", ""}));
    // The year comes from the date's first part; parts are joined by ", " after "artist – title".
    EXPECT_EQ(matchTitle(releases[0]), QString::fromUtf8("Μίκης Θεοδωράκης – Ζορμπάς, GR, 1964, ЛЕНИНГРАД 日本"));
}

TEST(MusicBrainzReply, WithoutTheIdentifierTheMediumWithTheDiscsTrackCountIsTaken)
{
    // No medium names a disc, so the track count picks one: with 3, the second medium is taken
    // even though the third also has 3 tracks.
    const ReleaseJson release{
        "r", "Box", "Band", "", "", "", {{{}, {"1 of 2"}, {}}, {{}, {"a", "b", "c"}, {}}, {{}, {"x", "y", "z"}, {}}}};
    const QList<MusicBrainzRelease> releases = read(lookupJson({release}));
    ASSERT_EQ(releases.size(), 1);
    EXPECT_EQ(releaseResults(releases[0], {}, 3).cddbTrackTitles, QStringList({"a", "b", "c"}));
    // No medium of that size: the first.
    EXPECT_EQ(releaseResults(releases[0], {}, 7).cddbTrackTitles, QStringList({"1 of 2"}));
}

TEST(MusicBrainzReply, AMatchTitleLeavesOutWhatIsMissing)
{
    struct Case {
        MusicBrainzRelease release;
        QString title;
    };
    // A missing part drops its separator too: with no artist there is no " – ", and with no title
    // the artist is followed by ", ".
    const Case cases[] = {
        {{"", "Title", "Artist", "GB", "1999", "Label", {}}, QString::fromUtf8("Artist – Title, GB, 1999, Label")},
        {{"", "Title", "Artist", "", "", "", {}}, QString::fromUtf8("Artist – Title")},
        {{"", "Title", "", "", "2001", "", {}}, "Title, 2001"},
        {{"", "", "Artist", "XE", "", "Label", {}}, "Artist, XE, Label"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchTitle(c.release), c.title);
}

TEST(MusicBrainzReply, DatesGiveTheirYearAndLineBreaksInNamesBecomeBlanks)
{
    // A newline, a U+2028 separator and a tab each become one blank.
    QJsonObject release = releaseJson({"r", "Two\nLines\u2028Here", "Tab\tBand", "", "", "", {}});
    // "1999-03" still gives 1999, while "199" and "year" give no year at all.
    for (const QString date : {"1999", "1999-03", "199", "year"}) {
        release["date"] = date;
        const QByteArray json = QJsonDocument(QJsonObject{{"releases", QJsonArray{release}}}).toJson();
        const QList<MusicBrainzRelease> releases = read(json);
        ASSERT_EQ(releases.size(), 1);
        EXPECT_EQ(releases[0].year, date.startsWith("1999") ? "1999" : "") << date.toStdString();
        EXPECT_EQ(releases[0].title, "Two Lines Here");
        EXPECT_EQ(releases[0].artist, "Tab Band");
    }
}

TEST(MusicBrainzReply, ListsAndNamesFromOutsideKeepToTheirBounds)
{
    MediumJson longMedium;
    // Each list runs past its bound: 20 tracks, 5 releases, and titles of 5000 characters.
    for (int i = 0; i < CddbResults::kMaxTracks + 20; ++i)
        longMedium.titles.append(QStringLiteral("T%1").arg(i));
    QList<ReleaseJson> many(musicbrainz::kMaxReleases + 5,
                            ReleaseJson{"r", QString(5000, QLatin1Char('n')), "a", "", "", "", {longMedium}});
    const QList<MusicBrainzRelease> releases = read(lookupJson(many));
    EXPECT_EQ(releases.size(), musicbrainz::kMaxReleases);
    EXPECT_EQ(releases[0].title.size(), musicbrainz::kMaxNameLength);
    EXPECT_EQ(releases[0].media[0].trackTitles.size(), CddbResults::kMaxTracks);
    EXPECT_EQ(releaseMatches(releases).size(), musicbrainz::kMaxReleases);

    // A name cut at the bound keeps its last character whole.
    QString emoji;
    while (emoji.size() < musicbrainz::kMaxNameLength + 2)
        emoji += QString::fromUtf8("🎵");
    const QList<MusicBrainzRelease> cut = read(lookupJson({{"r", "x" + emoji, "", "", "", "", {}}}));
    ASSERT_EQ(cut.size(), 1);
    EXPECT_FALSE(cut[0].title.back().isHighSurrogate());
}

TEST(MusicBrainzReply, AnswersThatCannotBeReadAreRefusedWithAReason)
{
    // Together with the object and the releases array, this nests kMaxJsonDepth + 2 levels.
    QByteArray deep = R"({"releases": [)";
    for (int i = 0; i < musicbrainz::kMaxJsonDepth; ++i)
        deep += '[';
    const struct {
        const char* name;
        QByteArray json;
    } cases[] = {
        {"empty", ""},
        {"cut short", lookupJson({{"r", "t", "a", "", "", "", {}}}).chopped(3)},
        {"not JSON", "<html>Service Unavailable</html>"},
        {"an array", "[]"},
        {"nested too deeply", deep + QByteArray(musicbrainz::kMaxJsonDepth, ']') + "]}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(readReleases(c.json, &error).has_value());
        EXPECT_FALSE(error.isEmpty());
    }
    // Odd shapes where lists and names belong read as nothing, not as a fault.
    const auto odd = readReleases(R"({"releases": [{"title": 5, "media": {"tracks": 1}}, 7, "x"]})");
    ASSERT_TRUE(odd.has_value());
    ASSERT_EQ(odd->size(), 3);
    EXPECT_TRUE(odd->at(0).title.isEmpty());
    EXPECT_TRUE(odd->at(0).media.isEmpty());
    // An answer without "releases" gives an empty list, not an error.
    EXPECT_TRUE(readReleases(R"({"id": "x"})")->isEmpty());
}

TEST(MusicBrainzReply, NestingIsCountedOutsideStringsOnly)
{
    // The depth is the number of open brackets: a bare scalar is 0, and {"a": [{"b": []}]} reaches
    // 4.
    EXPECT_EQ(jsonNestingDepth("1", 32), 0);
    EXPECT_EQ(jsonNestingDepth(R"({"a": [{"b": []}]})", 32), 4);
    // Brackets inside a string are skipped, and the escaped quote does not end that string, so
    // only the outer object counts.
    EXPECT_EQ(jsonNestingDepth(R"({"a": "[[[[{{{\"[["})", 32), 1);
    // Counting stops just past the limit.
    EXPECT_EQ(jsonNestingDepth(QByteArray(1000, '['), 32), 33);
}

} // namespace
