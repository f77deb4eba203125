/*
 * Reads and writes single keys of the per-user settings file; each call loads the whole profile
 * afresh, so GetSetting falls back to the default when the file or key is missing.
 */
#include "app/settings.h"

#include "paths/paths.h"
#include "profile/profile_document.h"

namespace {
const QString kSection = QStringLiteral("Setting");
}

QString SettingsFilePath()
{
    return paths::configDirectory() + QStringLiteral("Quillon.ini");
}

QString GetSetting(const QString& key, const QString& defaultValue)
{
    ProfileDocument doc(ProfileEncoding::Utf8);
    if (!doc.load(SettingsFilePath()))
        return defaultValue;
    return doc.rawValue(kSection, key).value_or(defaultValue);
}

void SaveSetting(const QString& key, const QString& value)
{
    ProfileDocument doc(ProfileEncoding::Utf8);
    // An unreadable file is left alone rather than replaced by one holding a single key.
    if (!doc.load(SettingsFilePath()))
        return;
    QString oneLine = value;
    // Line breaks become spaces so the value stays on one profile line: "a\r\nb" is stored as "a
    // b".
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    doc.setValue(kSection, key, oneLine);
    doc.save(SettingsFilePath());
}
