#pragma once
// What --version prints: the player's version and those of the slider
// library and of the libraries it runs on.
#include <QString>

QString versionText();
