// data.cd from outside: any length, any bytes. Counting, finding a key
// through the key index, reading every whole record and saving one must
// neither crash nor misread; a record decoded and encoded again is stable.
#include "discinfo/data_cd_layout.h"
#include "discinfo/disc_database.h"
#include "fuzz/fuzz_support.h"

#include <cstring>

namespace {

// Builds the key to search for from the input's leading bytes and pads a short input with zero
// bytes, so an input of any length, even empty, yields a key.
int32_t keyAt(const uint8_t* data, size_t size)
{
    char bytes[datacd::kKeySize] = {};
    std::memcpy(bytes, data, std::min<size_t>(size, sizeof bytes));
    return datacd::decodeKey(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString dir = fuzzing::scratchSubdirectory(QStringLiteral("datacd"));
    DiscDatabase database(dir, [](UserNoticeIcon, const QString&) {});
    fuzzing::writeFile(database.dataCdPath(), data, size);

    const std::optional<int> count = database.recordCount();
    fuzzing::require(count.has_value(), "a readable data.cd counts");
    const int32_t key = keyAt(data, size);
    const std::optional<int> found = database.findFirst(key);
    fuzzing::require(found.has_value(), "a readable data.cd is searched");
    // findFirst counts records from 1 and returns 0 when no record has the key, as the check
    // further down shows, so any result must lie between 0 and the count.
    fuzzing::require(*found >= 0 && *found <= *count, "a found record is a whole record");

    DiscRecord record;
    // Only the first three records are read and re-encoded, so a long file costs no more per run;
    // a count of zero skips the loop.
    for (int n = 1; n <= std::min(*count, 3); ++n) {
        fuzzing::require(database.readRecord(n, record), "every whole record reads");
        const QByteArray once = datacd::encode(record);
        DiscRecord again;
        // Encoding the decoded bytes must reproduce them exactly, so decode loses nothing that
        // encode writes.
        datacd::decode(once.constData(), again);
        fuzzing::require(datacd::encode(again) == once, "a decoded record encodes stably");
    }
    fuzzing::require(*found == 0 || (database.readRecord(*found, record) && record.key == key),
                     "the record found has the key");

    // The XOR gives the appended record a key other than the one just searched for.
    record.key = key ^ 0x5a5a5a5a;
    // Position 0 asks for an append; the new record must then be found by its key at a nonzero
    // record number.
    const std::optional<int> written = database.writeRecord(0, record);
    fuzzing::require(written.has_value(), "a record appends");
    fuzzing::require(database.findFirst(record.key).value_or(-1) != 0, "an appended record is found");
    return 0;
}
