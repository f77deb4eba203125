#pragma once
// The byte layout of one data.cd record. The file has no header: record n
// (from 1) starts at byte (n - 1) * kRecordSize. Text is Windows-1252, one
// byte a character, blank-padded, so that a data.cd written on Windows reads
// here and the other way round.
#include "discinfo/disc_record.h"

#include <QByteArray>

#include <cstdint>

namespace datacd {

inline constexpr int kKeyOffset = 0;
inline constexpr int kKeySize = 4;
inline constexpr int kArtistOffset = kKeyOffset + kKeySize;
inline constexpr int kTitleOffset = kArtistOffset + kArtistWidth;
inline constexpr int kTrackNamesOffset = kTitleOffset + kTitleWidth;
inline constexpr int kProgramOffset = kTrackNamesOffset + kTrackNameSlots * kTrackNameWidth;
inline constexpr int kRecordSize = kProgramOffset + kProgramSlots;
static_assert(kTrackNamesOffset == 359 && kProgramOffset == 18209 && kRecordSize == 18309);

inline constexpr int64_t recordOffset(int recordNo)
{
    return int64_t(recordNo - 1) * kRecordSize;
}

// Exactly kRecordSize bytes.
QByteArray encode(const DiscRecord& record);
// bytes holds kRecordSize bytes; every field of record is replaced.
void decode(const char* bytes, DiscRecord& record);
// The little-endian two's-complement key at the start of a record.
int32_t decodeKey(const char* bytes);

} // namespace datacd
