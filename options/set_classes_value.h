#pragma once
// Writes one value of the classes tree (the desktop's record of which program
// plays audio CDs and track files). No caller looks at the result.
#include <QString>

// False, and why in *error (error may be null), when the tree could not be
// written.
bool setClassesValue(const QString& keyPath, const QString& valueName, const QString& value, QString* error = nullptr);
