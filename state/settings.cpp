/*
 * Reads and writes keys of the "Setting" section in the per-user file. Every call loads and parses
 * the whole file afresh, and a save loads it first and then rewrites it whole, so keys and lines
 * it does not touch survive.
 */
#include "state/settings.h"

#include "platform/paths/paths.h"
#include "platform/profile/profile_document.h"

#include <QFile>
#include <QtDebug>

namespace {
const QString kSection = QStringLiteral("Setting");

bool loadSettings(ProfileDocument& doc)
{
    if (doc.load(settingsFilePath()))
        return true;
    qWarning().noquote() << settings_messages::kUnreadable.arg(settingsFilePath());
    return false;
}

// A copy under the first free name of Quillon.ini.bad, .bad.1, .bad.2, …
bool keepCopy(const QString& path, QString& copy)
{
    // Tries .bad, then .bad.1 up to .bad.999; an existing copy is never overwritten, and false
    // comes back when all are taken or the copy fails.
    for (int n = 0; n < 1000; ++n) {
        copy = path + QStringLiteral(".bad") + (n ? QStringLiteral(".%1").arg(n) : QString());
        if (!QFile::exists(copy))
            return QFile::copy(path, copy);
    }
    return false;
}
} // namespace

QString settingsFilePath()
{
    return paths::configDirectory() + QStringLiteral("Quillon.ini");
}

QString getSetting(const QString& key, const QString& defaultValue)
{
    ProfileDocument doc(ProfileEncoding::Utf8);
    if (!loadSettings(doc))
        return defaultValue;
    return doc.rawValue(kSection, key).value_or(defaultValue);
}

void saveSetting(const QString& key, const QString& value)
{
    saveSettings({{key, value}});
}

void saveSettings(const SettingValues& values)
{
    if (values.isEmpty())
        return;
    ProfileDocument doc(ProfileEncoding::Utf8);
    // An unreadable file is left alone rather than replaced by one holding a single key.
    if (!loadSettings(doc))
        return;
    // A file that did not decode as UTF-8 is copied before the rewrite; without a copy nothing is
    // written.
    if (!doc.decodedCleanly()) {
        QString copy;
        if (!keepCopy(settingsFilePath(), copy)) {
            qWarning().noquote() << settings_messages::kNotCopied.arg(settingsFilePath());
            return;
        }
        qWarning().noquote() << settings_messages::kNotText.arg(settingsFilePath(), copy);
    }
    for (const auto& [key, value] : values) {
        QString oneLine = value;
        // Line breaks become blanks so a value cannot add lines: "a\nb=c" is stored as "a b=c".
        oneLine.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        doc.setValue(kSection, key, oneLine);
    }
    doc.save(settingsFilePath());
}
