#pragma once
// What the player knows about one disc: its key, artist, title, the names of
// up to 70 tracks and a programmed play order. The program keeps a single
// DiscRecord for the disc in the selected drive and hands it around by
// reference; data.cd stores one per disc.
#include "discinfo/fixed_text.h"
#include "discinfo/one_based_array.h"

#include <QString>

#include <cstdint>

inline constexpr int kArtistWidth = 100;
inline constexpr int kTitleWidth = 255;
inline constexpr int kTrackNameWidth = 255;
inline constexpr int kTrackNameSlots = 70;
inline constexpr int kProgramSlots = 100;

using TrackName = FixedText<kTrackNameWidth>;

struct DiscRecord {
    int32_t key = 0; // the disc's volume serial number
    FixedText<kArtistWidth> artist;
    FixedText<kTitleWidth> title;
    OneBasedArray<TrackName, kTrackNameSlots> trackNames;
    // Track numbers in play order; 0 marks an empty entry, and the filled
    // entries stand together at the front.
    OneBasedArray<uint8_t, kProgramSlots> programList;

    bool operator==(const DiscRecord&) const = default;
};

// "TRACK" and the number: TRACK1, TRACK12.
QString defaultTrackName(int track);

// A disc nobody has named: "UNTITLED", no artist, TRACK1 to TRACK70.
void setDefaultNames(DiscRecord& record);

// Every track once, in disc order: 1, 2, …, trackCount, then empty entries.
void setDefaultProgram(DiscRecord& record, int trackCount);

// The full-width name of any track of the disc. Tracks past the record's
// 70 slots have no stored name and go by their default one.
QString trackNameOf(const DiscRecord& record, int track);
