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
    const QFileInfo file(SettingsFilePath());
    QDir dir(file.path());
    dir.mkpath(QStringLiteral("."));
    // Copies kept of earlier inputs that were not UTF-8; the store stops
    // keeping them (and saving) after a thousand.
    for (const QString& copy : dir.entryList({file.fileName() + QStringLiteral(".bad*")}, QDir::Files))
        dir.remove(copy);
    fuzzing::writeFile(SettingsFilePath(), data, size);

    for (const QString& key : {keys::kDark, keys::kBright}) {
        (void)ParseColour(GetSetting(key));
    }
    for (const QString& key : {keys::kPositionX, keys::kPositionY, keys::kPositionRX, keys::kPositionRY, keys::kDrive,
                               keys::kCdVol, keys::kMasterVol}) {
        (void)RoundToWhole(LeadingNumber(GetSetting(key)));
    }
    (void)ParseWholeNumber(GetSetting(keys::kSkip));
    for (const QString& key : {keys::kSavePos, keys::kSaveRemotePos, keys::kTop, keys::kStartRemote, keys::kStartMin,
                               keys::kStartTray, keys::kDefaultPlayer}) {
        (void)FlagOnlyIfTrue(GetSetting(key));
    }
    (void)FlagUnlessFalse(GetSetting(keys::kLabel));

    SaveSetting(keys::kSkip, QStringLiteral("4000"));
    fuzzing::require(GetSetting(keys::kSkip) == QStringLiteral("4000"), "a saved setting reads back");
    return 0;
}
