#pragma once
// The settings keys that hold the chosen theme.
#include <QString>

// The active theme's directory.
inline const QString kThemeSettingKey = QStringLiteral("theme");
// "True": the theme's colours replace those chosen on the options page.
inline const QString kUseThemeSettingKey = QStringLiteral("Usetheme");
