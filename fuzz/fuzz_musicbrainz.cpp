// The web service's answer to a disc lookup, from outside, as the lookup
// reads it: JSON of any shape, size and depth. Reading must refuse what it
// cannot read and keep everything it keeps within its bounds; the record
// made from any release must be one the window can fill from.
#include "discinfo/cddb/fill_from_lookup.h"
#include "discinfo/musicbrainz/json_nesting.h"
#include "discinfo/musicbrainz/musicbrainz_reply.h"
#include "fuzz/fuzz_support.h"

namespace {

using fuzzing::require;

// A name passes when it holds no control character and no Unicode line or paragraph separator, and
// is no longer than kMaxNameLength; an empty name passes.
bool isOneLine(const QString& text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return text.size() <= musicbrainz::kMaxNameLength;
}

void checkRelease(const MusicBrainzRelease& release, int trackCount)
{
    // Each of a release's five text fields must be one bounded line.
    for (const QString* name : {&release.id, &release.title, &release.artist, &release.country, &release.label})
        require(isOneLine(*name), "a release's names are single bounded lines");
    // Only the length is checked here: an empty year or one of exactly four characters.
    require(release.year.isEmpty() || release.year.size() == 4, "a year is four digits or nothing");
    require(release.media.size() <= musicbrainz::kMaxMedia, "no more media than the limit");
    for (const MusicBrainzMedium& medium : release.media) {
        require(medium.trackTitles.size() <= CddbResults::kMaxTracks, "no more tracks than the limit");
        require(medium.trackTitles.size() == medium.trackArtists.size(), "an artist for every title");
        require(medium.discIds.size() <= musicbrainz::kMaxDiscIds, "no more disc ids than the limit");
        for (const QString& title : medium.trackTitles)
            require(isOneLine(title), "a track title is a single bounded line");
    }
    // A release with media must give a medium for a disc of this track count, and one without
    // media must give none.
    const MusicBrainzMedium* medium =
        mediumOfDisc(release, release.media.isEmpty() ? QString() : release.id, trackCount);
    require((medium == nullptr) == release.media.isEmpty(), "a release with media has a medium for the disc");
    // The results must carry a record tied to this release's id.
    const CddbResults results = releaseResults(release, {}, trackCount);
    require(results.hasRecord && results.releaseId == release.id, "a release makes its record");
    DiscRecord record;
    // The filled rows must number exactly the disc's tracks, however many titles the release
    // holds, so the window has a row for each track.
    const auto rows = fillFromLookup(results, trackCount, record, {});
    require(rows.size() == static_cast<std::size_t>(trackCount), "a row for every track");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The track count follows the input size, so runs cover every count from 1 to 99: a 250-byte
    // input gives 1 + 250 % 99 = 53.
    const int trackCount = 1 + static_cast<int>(size % 99);
    QString error;
    const auto releases = readReleases(json, &error);
    // A refused answer must give a reason and ends the run; the checks below hold only for answers
    // that were read.
    if (!releases) {
        require(!error.isEmpty(), "a refused answer says why");
        return 0;
    }
    // An accepted answer may be nested no deeper than kMaxJsonDepth, measured by the same helper
    // given that limit.
    require(jsonNestingDepth(json, musicbrainz::kMaxJsonDepth) <= musicbrainz::kMaxJsonDepth,
            "nothing nested too deeply is read");
    require(releases->size() <= musicbrainz::kMaxReleases, "no more releases than the limit");
    for (const MusicBrainzRelease& release : *releases)
        checkRelease(release, trackCount);
    // There must be one match per release, and no match title may break onto a second line.
    const QList<CddbMatch> matches = releaseMatches(*releases);
    require(matches.size() == releases->size(), "a match for every release");
    for (const CddbMatch& match : matches)
        require(!match.title.contains(QLatin1Char('\n')), "a match's title stays on its line");
    return 0;
}
