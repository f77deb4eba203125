#pragma once
// What a lookup found: the chosen match and the record read for it.
#include <QList>
#include <QString>
#include <QStringList>

struct CddbMatch {
    QString category;
    QString discId;
    QString title; // usually "artist / disc title"
};

struct CddbResults {
    static constexpr int kMaxMatches = 100;
    static constexpr int kMaxTracks = 100;

    QString CddbCategory;
    QString CddbDiscId;
    QList<CddbMatch> CddbMatches;
    QString LookupTitle;
    QString LookupArtist;
    QStringList CddbTrackTitles; // entry 0 is track 1
    QStringList CddbTrackExtras;
    bool HasRecord = false; // a record was read and parsed

    QString trackTitle(int track) const { return CddbTrackTitles.value(track - 1); }
    QString trackExtra(int track) const { return CddbTrackExtras.value(track - 1); }
};
