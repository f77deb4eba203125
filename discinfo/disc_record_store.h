#pragma once
// Loading, saving and re-reading the current disc's record in data.cd. The
// caller names the disc and keeps where its record lies, which these return.
#include "discinfo/disc_database.h"
#include "discinfo/disc_record.h"
#include "platform/cdaudio/disc_text.h"
#include "state/loaded_disc.h"

#include <optional>

struct LoadedRecord {
    bool readable = true; // false when data.cd could not be read
    RecordPlace place;
};

// Finds the disc's first record in data.cd and loads it unchanged. A disc
// not found there is built from its cdplayer.ini entry, else from the names
// the disc carries (cdText), else as "UNTITLED" with TRACK1 … TRACK70;
// either way its program is every track in disc order. Names neither source
// gives are the default ones, never those of an earlier disc. The record is
// only built here: it reaches data.cd when the user saves it. When data.cd
// could not be read the user is told through the database's notifier, and
// the disc is treated as new so that it can still be played.
LoadedRecord loadDiscRecord(const LoadedDisc& disc, DiscRecord& record, DiscDatabase& database,
                            const DiscText& cdText = {});

// Overwrites the record at place, or appends one for a disc not yet stored.
// Returns where the record now lies, which the next save overwrites; nothing,
// with the message for the user in *error, when it could not be written.
std::optional<RecordPlace> saveDiscRecord(const RecordPlace& place, const DiscRecord& record, DiscDatabase& database,
                                          QString* error);

// Drops unsaved changes by reading the disc's stored record back. Does
// nothing for a disc that has no record yet. False, with the message for the
// user in *error, when the record could not be read.
bool reloadDiscRecord(const RecordPlace& place, DiscRecord& record, DiscDatabase& database, QString* error);
