#pragma once
// The user's settings file as the engine is handed it.
#include "engine/setting_store.h"
#include "state/settings.h"

class UserSettings final : public SettingStore {
public:
    void save(const QString& key, const QString& value) override { saveSetting(key, value); }
};
