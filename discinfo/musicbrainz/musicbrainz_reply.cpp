/*
 * Turns a JSON reply from the web service into MusicBrainzRelease values and then into the CDDB
 * shapes. readReleases() bounds the nesting, parses, and reads at most kMaxReleases releases
 * through readRelease() and readMedium(), with every text passed through cleanName(). matchTitle()
 * and releaseMatches() give the chooser its lines, and releaseResults() picks the disc's medium
 * with mediumOfDisc() to fill a CddbResults. Missing or mistyped fields read as empty, not as
 * errors.
 */
#include "discinfo/musicbrainz/musicbrainz_reply.h"

#include "discinfo/musicbrainz/json_nesting.h"
#include "discinfo/musicbrainz/musicbrainz_texts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A name from outside as one line: control characters and line breaks
// become blanks, and it is cut at kMaxNameLength without splitting a
// character.
QString cleanName(const QJsonValue& value)
{
    // The text is cut first and a dangling high surrogate is then dropped: with a limit of 3, "ab"
    // plus an emoji leaves "ab".
    QString name = value.toString().left(musicbrainz::kMaxNameLength);
    if (!name.isEmpty() && name.back().isHighSurrogate())
        name.chop(1);
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    // Trimmed after the replacing, so a name made only of control characters comes out empty.
    return name.trimmed();
}

// "A", " & ", "B": each credited name and the phrase joining it to the next.
QString creditText(const QJsonValue& credits)
{
    // Names and join phrases are joined raw, and only the whole is cleaned and cut: credits named
    // "A" with " & " and then "B" give "A & B". A value that is not an array gives an empty text.
    QString text;
    const QJsonArray list = credits.toArray();
    for (qsizetype i = 0; i < list.size() && i < musicbrainz::kMaxCredits; ++i) {
        const QJsonObject credit = list[i].toObject();
        text += credit.value(QStringLiteral("name")).toString() + credit.value(QStringLiteral("joinphrase")).toString();
    }
    return cleanName(text);
}

QString yearOf(const QJsonValue& date)
{
    // "1994-05-02" gives "1994"; "199" or "c. 1994" gives an empty year.
    const QString year = cleanName(date).left(4);
    for (const QChar c : year)
        if (!c.isDigit())
            return {};
    return year.size() == 4 ? year : QString();
}

QString firstLabel(const QJsonValue& labelInfo)
{
    for (const QJsonValue info : labelInfo.toArray()) {
        // Entries without a usable name are skipped, so the first label that has one wins.
        QString name =
            cleanName(info.toObject().value(QStringLiteral("label")).toObject().value(QStringLiteral("name")));
        if (!name.isEmpty())
            return name;
    }
    return {};
}

MusicBrainzMedium readMedium(const QJsonObject& medium)
{
    MusicBrainzMedium result;
    for (const QJsonValue disc : medium.value(QStringLiteral("discs")).toArray()) {
        if (result.discIds.size() >= musicbrainz::kMaxDiscIds)
            break;
        result.discIds.append(cleanName(disc.toObject().value(QStringLiteral("id"))));
    }
    const QJsonArray tracks = medium.value(QStringLiteral("tracks")).toArray();
    for (qsizetype i = 0; i < tracks.size() && i < CddbResults::kMaxTracks; ++i) {
        const QJsonObject track = tracks[i].toObject();
        const QJsonObject recording = track.value(QStringLiteral("recording")).toObject();
        // The track's own title and credit win, and the recording's fill in when they are blank.
        QString title = cleanName(track.value(QStringLiteral("title")));
        if (title.isEmpty())
            title = cleanName(recording.value(QStringLiteral("title")));
        QString artist = creditText(track.value(QStringLiteral("artist-credit")));
        if (artist.isEmpty())
            artist = creditText(recording.value(QStringLiteral("artist-credit")));
        // Both lists grow together, one entry per track read, blank or not, so their indexes stay
        // aligned.
        result.trackTitles.append(title);
        result.trackArtists.append(artist);
    }
    const int declared = medium.value(QStringLiteral("track-count")).toInt(-1);
    // The declared count is kept even when fewer tracks were read, since tracks are capped at
    // CddbResults::kMaxTracks; this count is what mediumOfDisc() compares with the disc.
    result.trackCount = declared >= 0 ? declared : static_cast<int>(tracks.size());
    return result;
}

MusicBrainzRelease readRelease(const QJsonObject& release)
{
    MusicBrainzRelease result;
    result.id = cleanName(release.value(QStringLiteral("id")));
    result.title = cleanName(release.value(QStringLiteral("title")));
    result.artist = creditText(release.value(QStringLiteral("artist-credit")));
    result.country = cleanName(release.value(QStringLiteral("country")));
    result.year = yearOf(release.value(QStringLiteral("date")));
    result.label = firstLabel(release.value(QStringLiteral("label-info")));
    const QJsonArray media = release.value(QStringLiteral("media")).toArray();
    for (qsizetype i = 0; i < media.size() && i < musicbrainz::kMaxMedia; ++i)
        result.media.append(readMedium(media[i].toObject()));
    return result;
}

} // namespace

std::optional<QList<MusicBrainzRelease>> readReleases(const QByteArray& json, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // Nesting is measured before QJsonDocument sees the text, so a reply nested too deeply is
    // refused without being parsed.
    if (jsonNestingDepth(json, musicbrainz::kMaxJsonDepth) > musicbrainz::kMaxJsonDepth)
        return fail(QStringLiteral("nested more than %1 levels deep").arg(musicbrainz::kMaxJsonDepth));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(QStringLiteral("%1 at byte %2").arg(parseError.errorString()).arg(parseError.offset));
    if (!document.isObject())
        return fail(QStringLiteral("not a JSON object"));
    QList<MusicBrainzRelease> releases;
    // A reply without a releases array yields an empty list, not an error.
    const QJsonArray list = document.object().value(QStringLiteral("releases")).toArray();
    for (qsizetype i = 0; i < list.size() && i < musicbrainz::kMaxReleases; ++i)
        releases.append(readRelease(list[i].toObject()));
    return releases;
}

QString matchTitle(const MusicBrainzRelease& release)
{
    QString head = release.title;
    // Artist "A", title "T", country "GB", year "1994" and no label give "A – T, GB, 1994"; blank
    // parts are left out along with their commas.
    if (!release.artist.isEmpty())
        head = release.title.isEmpty() ? release.artist : release.artist + QStringLiteral(" \u2013 ") + release.title;
    QStringList parts;
    for (const QString& part : {head, release.country, release.year, release.label})
        if (!part.isEmpty())
            parts.append(part);
    return parts.join(QStringLiteral(", "));
}

QList<CddbMatch> releaseMatches(const QList<MusicBrainzRelease>& releases)
{
    QList<CddbMatch> matches;
    for (const MusicBrainzRelease& release : releases)
        matches.append({musicbrainz::kSourceName, release.id, matchTitle(release)});
    return matches;
}

const MusicBrainzMedium* mediumOfDisc(const MusicBrainzRelease& release, const QString& discId, int trackCount)
{
    // The medium listing the disc id comes first, then the first medium with the same track count,
    // then the first medium of all; null only for a release with no media.
    if (!discId.isEmpty())
        for (const MusicBrainzMedium& medium : release.media)
            if (medium.discIds.contains(discId))
                return &medium;
    for (const MusicBrainzMedium& medium : release.media)
        if (medium.trackCount == trackCount)
            return &medium;
    return release.media.isEmpty() ? nullptr : &release.media.front();
}

CddbResults releaseResults(const MusicBrainzRelease& release, const QString& discId, int trackCount)
{
    CddbResults results;
    results.source = musicbrainz::kSourceName;
    results.releaseId = release.id;
    // The CDDB category and disc id fields take the source name and the release id.
    results.cddbCategory = musicbrainz::kSourceName;
    results.cddbDiscId = release.id;
    results.lookupArtist = release.artist;
    results.lookupTitle = release.title;
    if (const MusicBrainzMedium* medium = mediumOfDisc(release, discId, trackCount)) {
        results.cddbTrackTitles = medium->trackTitles;
        // A track artist equal to the release artist is left blank, so only differing artists are
        // kept as extras.
        for (const QString& artist : medium->trackArtists)
            results.cddbTrackExtras.append(artist == release.artist ? QString() : artist);
    }
    // Set even when no medium was found and the track lists stay empty.
    results.hasRecord = true;
    return results;
}
