// Quillon.ini as the player reads it: every key through the conversion its
// readers use; then a save keeps the file loadable and the value exact.
#include "fuzz/fuzz_support.h"
#include "state/setting_values.h"
#include "state/settings.h"
#include "state/settings_keys.h"

#include <QFileInfo>

namespace keys = setting_keys;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::scratchDirectory();
    const QFileInfo file(settingsFilePath());
    QDir dir(file.path());
    dir.mkpath(QStringLiteral("."));
    // Copies kept of earlier inputs that were not UTF-8; the store stops
    // keeping them (and saving) after a thousand.
    for (const QString& copy : dir.entryList({file.fileName() + QStringLiteral(".bad*")}, QDir::Files))
        dir.remove(copy);
    fuzzing::writeFile(settingsFilePath(), data, size);

    for (const QString& key : {keys::kDark, keys::kBright}) {
        (void)parseColour(getSetting(key));
    }
    for (const QString& key : {keys::kPositionX, keys::kPositionY, keys::kPositionRX, keys::kPositionRY, keys::kDrive,
                               keys::kCdVol, keys::kMasterVol}) {
        (void)roundToWhole(leadingNumber(getSetting(key)));
    }
    (void)parseWholeNumber(getSetting(keys::kSkip));
    for (const QString& key : {keys::kSavePos, keys::kSaveRemotePos, keys::kTop, keys::kStartRemote, keys::kStartMin,
                               keys::kStartTray, keys::kDefaultPlayer}) {
        (void)flagOnlyIfTrue(getSetting(key));
    }
    (void)flagUnlessFalse(getSetting(keys::kLabel));

    saveSetting(keys::kSkip, QStringLiteral("4000"));
    fuzzing::require(getSetting(keys::kSkip) == QStringLiteral("4000"), "a saved setting reads back");
    return 0;
}
