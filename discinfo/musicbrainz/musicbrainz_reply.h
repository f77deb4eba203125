#pragma once
// Reading the web service's answer to a disc lookup (JSON, from outside)
// into releases, and a release into the results the CDDB path fills, so the
// window's chooser and fill work on either. Every list and name is bounded
// and a document nested deeper than kMaxJsonDepth is refused before parsing.
#include "discinfo/cddb/cddb_results.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct MusicBrainzMedium {
    QStringList discIds;     // the disc identifiers attached to it
    QStringList trackTitles; // in order, at most CddbResults::kMaxTracks
    QStringList trackArtists;
    int trackCount = 0; // as the service gives it; the tracks' number without it
};

struct MusicBrainzRelease {
    QString id;
    QString title;
    QString artist; // the artist credit as written ("A & B")
    QString country;
    QString year;
    QString label;
    QList<MusicBrainzMedium> media; // at most kMaxMedia
};

namespace musicbrainz {
inline constexpr int kMaxJsonDepth = 32;
inline constexpr int kMaxReleases = CddbResults::kMaxMatches;
inline constexpr int kMaxMedia = 100;
inline constexpr int kMaxCredits = 100;
inline constexpr int kMaxDiscIds = 100;
inline constexpr qsizetype kMaxNameLength = 1024;
} // namespace musicbrainz

// The releases of a lookup's answer, the first kMaxReleases of them; empty
// when it names none. Nothing, with the reason in error, for a text that is
// not JSON, not an object or nested too deeply.
std::optional<QList<MusicBrainzRelease>> readReleases(const QByteArray& json, QString* error = nullptr);

// "artist – title, country, year, label", leaving out the parts that are
// missing.
QString matchTitle(const MusicBrainzRelease& release);

// One match per release, for the chooser.
QList<CddbMatch> releaseMatches(const QList<MusicBrainzRelease>& releases);

// The release's medium that is this disc: the one carrying discId, else the
// first with trackCount tracks, else the first; null when it has none.
const MusicBrainzMedium* mediumOfDisc(const MusicBrainzRelease& release, const QString& discId, int trackCount);

// The record of the release for this disc: its artist and title, the track
// titles of the disc's medium, and as a track's extended information its
// artist where that is not the release's.
CddbResults releaseResults(const MusicBrainzRelease& release, const QString& discId, int trackCount);
