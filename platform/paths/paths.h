#pragma once
// Where Quillon keeps its files on this desktop. Every directory returned
// ends in '/' and exists (it is created on demand) unless noted.
#include <QString>

namespace paths {

// $XDG_DATA_HOME/Quillon/: data.cd and cdplayer.ini live here.
QString dataDirectory();

// $XDG_CONFIG_HOME/Quillon/: the settings file and the classes tree.
QString configDirectory();

// $XDG_RUNTIME_DIR, else $XDG_CACHE_HOME/Quillon/ (~/.cache/Quillon/): the
// instance lock. Always the user's own, never a directory other users share.
QString runtimeDirectory();

// $XDG_CACHE_HOME/Quillon/ (~/.cache/Quillon/): files fetched from the
// network that can be fetched again, such as cover pictures.
QString cacheDirectory();

// Where shipped files (the built-in theme) live: the executable's own
// directory in a build tree, <prefix>/share/quillon once installed.
// Not created; may be empty when no application object exists yet.
QString programDirectory();

} // namespace paths
