#pragma once
// The per-user settings store: application "Quillon", section "Setting", in
// $XDG_CONFIG_HOME/Quillon/Quillon.ini. Keys match without regard to case and
// values come back exactly as they were saved. Neither call reports failure.
#include "engine/setting_store.h"

#include <QString>

QString GetSetting(const QString& key, const QString& defaultValue = QString());
void SaveSetting(const QString& key, const QString& value);

// The store as the engine is handed it.
class UserSettings final : public SettingStore {
public:
    void Save(const QString& key, const QString& value) override { SaveSetting(key, value); }
};

// The file behind the store, for tools and tests.
QString SettingsFilePath();
