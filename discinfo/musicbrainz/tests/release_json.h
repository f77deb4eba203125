/*
 * Builds test answers shaped like the web service's disc lookup from a handful of names per
 * release and medium. releaseJson turns one ReleaseJson into a release object, and fills the
 * fields the tests don't vary with fixed values: status, format, sectors, track lengths and a
 * catalog number. lookupJson wraps a list of releases in the top-level answer, either a lookup by
 * disc identifier or a release list with a count and an offset. An empty country, date or label
 * leaves its key out entirely, and an empty artist gives an empty credit array.
 */
#pragma once
// Answers of the web service's disc lookup, in the shape it sends them,
// built from a few names.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

struct MediumJson {
    QStringList discIds;
    QStringList titles;
    QStringList trackArtists; // empty: every track by the release's artist
};

struct ReleaseJson {
    QString id;
    QString title;
    QString artist;
    QString country;
    QString date;
    QString label;
    QList<MediumJson> media;
};

// One credit entry naming the artist both as credited and as the artist object. An empty name
// gives an empty array, so no artist is read.
inline QJsonArray creditJson(const QString& artist)
{
    if (artist.isEmpty())
        return {};
    return QJsonArray{QJsonObject{{"name", artist}, {"joinphrase", ""}, {"artist", QJsonObject{{"name", artist}}}}};
}

inline QJsonObject releaseJson(const ReleaseJson& r)
{
    QJsonArray media;
    for (const MediumJson& m : r.media) {
        QJsonArray discs;
        for (const QString& id : m.discIds)
            discs.append(QJsonObject{{"id", id}, {"sectors", 95462}});
        QJsonArray tracks;
        for (qsizetype i = 0; i < m.titles.size(); ++i) {
            // value(i, r.artist) falls back to the release's artist only past the end of
            // trackArtists. An empty string given explicitly stays empty, and the track then gets
            // no credit.
            const QString artist = m.trackArtists.value(i, r.artist);
            tracks.append(QJsonObject{{"position", int(i + 1)},
                                      {"number", QString::number(i + 1)},
                                      {"title", m.titles[i]},
                                      {"length", 180000},
                                      {"artist-credit", creditJson(artist)},
                                      {"recording", QJsonObject{{"title", m.titles[i]}, {"length", 180000}}}});
        }
        media.append(QJsonObject{{"format", "CD"},
                                 {"position", int(media.size() + 1)},
                                 {"track-count", int(m.titles.size())},
                                 {"discs", discs},
                                 {"tracks", tracks}});
    }
    QJsonObject release{{"id", r.id},
                        {"title", r.title},
                        {"status", "Official"},
                        {"media", media},
                        {"artist-credit", creditJson(r.artist)}};
    if (!r.country.isEmpty())
        release["country"] = r.country;
    if (!r.date.isEmpty())
        release["date"] = r.date;
    if (!r.label.isEmpty())
        release["label-info"] =
            QJsonArray{QJsonObject{{"catalog-number", "CAT 1"}, {"label", QJsonObject{{"name", r.label}}}}};
    return release;
}

// The answer to a lookup by identifier (the disc and its releases) or, with
// an empty id, by table of contents (a list of releases).
inline QByteArray lookupJson(const QList<ReleaseJson>& releases, const QString& discId = {})
{
    QJsonArray list;
    for (const ReleaseJson& r : releases)
        list.append(releaseJson(r));
    QJsonObject root{{"releases", list}};
    if (!discId.isEmpty()) {
        root["id"] = discId;
        root["sectors"] = 95462;
    } else {
        // The list form carries a count and an offset, as a page of search results would.
        root["release-count"] = int(list.size());
        root["release-offset"] = 0;
    }
    // Compact output, the bytes readReleases is then given.
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}
