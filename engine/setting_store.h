#pragma once
// Where the engine keeps the few settings it changes itself (the colours
// chosen on the displays). The program hands it the user's settings file;
// tests hand it a store of their own.
#include <QString>

class SettingStore {
public:
    virtual ~SettingStore() = default;
    virtual void save(const QString& key, const QString& value) = 0;
};
