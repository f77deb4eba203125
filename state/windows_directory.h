#pragma once
#include <QString>

// The directory that holds data.cd and cdplayer.ini, ending in a separator.
QString windowsDirectory();
