#pragma once
// The MusicBrainz disc identifier and table of contents of a disc, computed
// by libdiscid from the frames the player read (so drives and images give
// the same), never by reading the drive again.
#include "discinfo/cddb/disc_id.h"

#include <QString>

struct MusicBrainzDisc {
    QString id;  // 28 characters of libdiscid's alphabet
    QString toc; // "1 N LEADOUT START1 … STARTN", frames on the scale of the starts
    int trackCount = 0;

    bool isValid() const { return !id.isEmpty(); }
};

// The identifier of the identity's starts and lead-out. Invalid, with the
// reason in error, for no tracks, more than 99, starts that do not rise or a
// lead-out not past the last start.
MusicBrainzDisc musicBrainzDisc(const DiscIdentity& identity, QString* error = nullptr);
