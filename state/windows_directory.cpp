/*
 * Hands back the platform layer's data directory unchanged.
 */
#include "state/windows_directory.h"

#include "platform/paths/paths.h"

QString windowsDirectory()
{
    return paths::dataDirectory();
}
