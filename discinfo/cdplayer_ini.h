#pragma once
// The exchange with Microsoft CD Player's cdplayer.ini, which sits beside
// data.cd: one section per disc, named after the disc's key.
#include "discinfo/disc_database.h"
#include "discinfo/disc_record.h"
#include "state/loaded_disc.h"

#include <QString>

#include <cstdint>

// The key in upper-case hexadecimal without leading zeros; a negative key
// as its eight-digit two's complement (-1234 → FFFFFB2E).
QString cdPlayerSectionName(int32_t discSerial);

struct CdPlayerImport {
    bool found = false;
    // As stored in the record afterwards, full width; empty when not found.
    QString title;
    QString artist;
    QString firstTrackName;
};

// Reads the disc's entry into record: title, artist and the names of the
// tracks the entry counts ("numtracks"), up to the record's 70 slots; other
// names are left as they are. A count outside 1 .. the disc's tracks is
// reported as a warning and the names are read all the same. An entry
// without "EntryType" counts as no entry and changes nothing.
CdPlayerImport importCdPlayerEntry(const LoadedDisc& disc, DiscRecord& record, const DiscDatabase& database);

// Writes the disc's entry from record. Keys this program does not write stay
// as they are. A failed write ends the export: false, with the message for
// the user in *error.
bool exportCdPlayerEntry(const LoadedDisc& disc, const DiscRecord& record, const DiscDatabase& database,
                         QString* error);
