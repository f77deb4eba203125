/*
 * Turns a DiscRecord into the fixed bytes of one data.cd record and back: the key as four
 * little-endian bytes, then the artist, title and 70 track-name fields as blank-padded
 * Windows-1252 text, then the 100 program bytes. encode and decode walk the same offsets in the
 * same order, so the key and program list come back exactly as they were encoded.
 */
#include "discinfo/data_cd_layout.h"

#include "platform/profile/codepage.h"

#include <cstddef>
#include <cstring>

namespace datacd {
namespace {

// A character the code page lacks becomes its nearest letter there, else one
// '?', and a surrogate pair one byte for two characters, so the bytes are
// fitted again. The full name is kept beside data.cd (NameStore).
void putText(char* at, const QString& text, int width)
{
    const QByteArray bytes = codepage::toWindows1252(text, codepage::Missing::BestFit);
    // Bytes past width are dropped, so a name longer than its field is cut at the field's end: 120
    // bytes of artist keep their first 100.
    const int used = std::min<int>(bytes.size(), width);
    std::memcpy(at, bytes.constData(), size_t(used));
    // A shorter text is padded with blanks to the full width, so none of the buffer's zero bytes
    // are left inside a text field.
    std::memset(at + used, ' ', size_t(width - used));
}

QString getText(const char* at, int width)
{
    return codepage::fromWindows1252(QByteArray(at, width));
}

} // namespace

QByteArray encode(const DiscRecord& record)
{
    QByteArray bytes(kRecordSize, '\0');
    char* data = bytes.data();
    // The key is taken as unsigned so the shifts give its two's-complement bytes, lowest first: -1
    // is stored as FF FF FF FF.
    const auto key = uint32_t(record.key);
    for (int i = 0; i < kKeySize; ++i)
        data[kKeyOffset + i] = char((key >> (8 * i)) & 0xFF);
    putText(data + kArtistOffset, record.artist, kArtistWidth);
    putText(data + kTitleOffset, record.title, kTitleWidth);
    // Slot k starts at kTrackNamesOffset + (k - 1) * 255: slot 1 at 359, slot 2 at 614, and slot
    // 70 ends at 18209, where the program begins.
    for (int k = 1; k <= kTrackNameSlots; ++k)
        putText(data + kTrackNamesOffset + std::ptrdiff_t{k - 1} * kTrackNameWidth, record.trackNames[k],
                kTrackNameWidth);
    for (int i = 1; i <= kProgramSlots; ++i)
        data[kProgramOffset + i - 1] = char(record.programList[i]);
    return bytes;
}

int32_t decodeKey(const char* bytes)
{
    uint32_t key = 0;
    for (int i = 0; i < kKeySize; ++i)
        key |= uint32_t(static_cast<unsigned char>(bytes[kKeyOffset + i])) << (8 * i);
    // The four bytes put back together as unsigned and read as signed, so FF FF FF FF gives -1
    // again.
    return int32_t(key);
}

void decode(const char* bytes, DiscRecord& record)
{
    record.key = decodeKey(bytes);
    record.artist = getText(bytes + kArtistOffset, kArtistWidth);
    record.title = getText(bytes + kTitleOffset, kTitleWidth);
    for (int k = 1; k <= kTrackNameSlots; ++k)
        record.trackNames[k] =
            getText(bytes + kTrackNamesOffset + std::ptrdiff_t{k - 1} * kTrackNameWidth, kTrackNameWidth);
    for (int i = 1; i <= kProgramSlots; ++i)
        record.programList[i] = static_cast<unsigned char>(bytes[kProgramOffset + i - 1]);
}

} // namespace datacd
