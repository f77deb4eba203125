#pragma once
// Loading, saving and re-reading the current disc's record in data.cd.
// PlayerState supplies the disc (DiscSerial, TrackCount) and keeps where its
// record lies (DiscKnown, DiscRecordNo). Failures have already been shown to
// the user through the database's notifier when these return false.
#include "app/player_state.h"
#include "discinfo/disc_database.h"
#include "discinfo/disc_record.h"
#include "platform/cdaudio/disc_text.h"

// Finds the disc's first record in data.cd and loads it unchanged. A disc
// not found there is built from its cdplayer.ini entry, else from the names
// the disc carries (cdText), else as "UNTITLED" with TRACK1 … TRACK70;
// either way its program is every track in disc order. Names neither source
// gives are the default ones, never those of an earlier disc. The record is
// only built here: it reaches data.cd when the user saves it. Returns false
// when data.cd could not be read; the disc is then treated as new so that it
// can still be played.
bool LoadDiscRecord(PlayerState& state, DiscRecord& record, DiscDatabase& database, const DiscText& cdText = {});

// Overwrites the disc's record, or appends one for a disc not yet stored
// and from then on overwrites that one.
bool SaveDiscRecord(PlayerState& state, const DiscRecord& record, DiscDatabase& database);

// Throws away unsaved changes by reading the disc's stored record back.
// Does nothing for a disc that has no record yet.
bool ReloadDiscRecord(const PlayerState& state, DiscRecord& record, DiscDatabase& database);
