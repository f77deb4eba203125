#pragma once
// Writes one value of the classes tree (the desktop's record of which program
// plays audio CDs and track files). No caller looks at the result.
#include <QString>

// 0 on success, non-zero when the tree could not be written.
int SetClassesValue(const QString& keyPath, const QString& valueName, const QString& value);
