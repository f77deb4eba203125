// cdplayer.ini from outside: an entry of any shape imports without harm.
// The disc's key is 0x1234ABCD, section [1234ABCD], which the seeds use.
#include "discinfo/cdplayer_ini.h"
#include "discinfo/disc_database.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString dir = fuzzing::scratchSubdirectory(QStringLiteral("cdplayer"));
    DiscDatabase database(dir, [](UserNoticeIcon, const QString&) {});
    fuzzing::writeFile(database.cdPlayerIniPath(), data, size);

    for (const int tracks : {1, 12, 99}) {
        const LoadedDisc disc{0x1234ABCD, tracks};
        DiscRecord record;
        record.key = disc.serial;
        (void)importCdPlayerEntry(disc, record, database);
    }
    return 0;
}
