#pragma once
// Writes the built-in theme: the nine pictures as .gif and color.ini.
#include <QString>

// False (with a line on stderr) when a file cannot be written.
bool writeBuiltInTheme(const QString& directory);
