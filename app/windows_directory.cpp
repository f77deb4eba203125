/*
 * Returns the data directory exactly as paths::dataDirectory gives it.
 */
#include "app/windows_directory.h"

#include "paths/paths.h"

QString WindowsDirectory()
{
    return paths::dataDirectory();
}
