#pragma once
// The per-user settings store: application "Quillon", section "Setting", in
// $XDG_CONFIG_HOME/Quillon/Quillon.ini. Keys match without regard to case and
// values come back exactly as they were saved. Neither call returns failure;
// a settings file that cannot be read, or that is not UTF-8 text, is named
// on standard error (the messages below). Before a file that is not UTF-8
// text is rewritten, it is copied to Quillon.ini.bad (or .bad.1, .bad.2, …)
// so nothing in it is lost.
#include <QList>
#include <QString>

#include <utility>

// Keys with their values, in the order they are written.
using SettingValues = QList<std::pair<QString, QString>>;

QString getSetting(const QString& key, const QString& defaultValue = QString());
void saveSetting(const QString& key, const QString& value);
// Several keys in one rewrite of the file.
void saveSettings(const SettingValues& values);

// The file behind the store, for tools and tests.
QString settingsFilePath();

namespace settings_messages {
// %1 is the settings file; %2 the copy kept of it.
inline const QString kUnreadable =
    QStringLiteral("Cannot read the settings file %1; the built-in settings are used and nothing is saved to it.");
inline const QString kNotText =
    QStringLiteral("The settings file %1 is not UTF-8 text; it was copied to %2 before being rewritten.");
inline const QString kNotCopied =
    QStringLiteral("The settings file %1 is not UTF-8 text and no copy of it could be kept; it was left as it is.");
} // namespace settings_messages
