#include "state/windows_directory.h"

#include "platform/paths/paths.h"

QString WindowsDirectory()
{
    return paths::dataDirectory();
}
