#pragma once
// What a lookup found: the chosen match and the record read for it, from a
// CDDB server or from MusicBrainz.
#include <QList>
#include <QString>
#include <QStringList>

struct CddbMatch {
    QString category; // MusicBrainz matches: "MusicBrainz"
    QString discId;   // MusicBrainz matches: the release id
    QString title;    // usually "artist / disc title"; MusicBrainz: "artist – title, country, year, label"
};

struct CddbResults {
    static constexpr int kMaxMatches = 100;
    static constexpr int kMaxTracks = 100;

    // Who answered: "host:port" for a CDDB server, "MusicBrainz".
    QString source;
    // The MusicBrainz release the record came from; empty from CDDB.
    QString releaseId;
    QString cddbCategory;
    QString cddbDiscId;
    QList<CddbMatch> cddbMatches;
    QString lookupTitle;
    QString lookupArtist;
    QStringList cddbTrackTitles; // entry 0 is track 1
    QStringList cddbTrackExtras;
    bool hasRecord = false; // a record was read and parsed

    QString trackTitle(int track) const { return cddbTrackTitles.value(track - 1); }
    QString trackExtra(int track) const { return cddbTrackExtras.value(track - 1); }
};
