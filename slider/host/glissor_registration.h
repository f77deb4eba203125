#pragma once
// Registering the slider library in the classes tree, the way a host does it
// on its own: load the library file and call its DllRegisterServer or
// DllUnregisterServer, which write the tree themselves.
#include "slider/glissor_interfaces.h"

#include <QString>
#include <QStringList>

namespace glissor {

// The library file the classes tree names for the AxSlider class, when that
// file exists; empty otherwise.
QString registeredLibrary(const QString& classesTreePath = {});

// The first libglissor.so in directories.
QString findLibrary(const QStringList& directories);

// Calls the library's DllRegisterServer or DllUnregisterServer. On failure
// error says why.
Result registerLibrary(const QString& libraryPath, QString* error = nullptr);
Result unregisterLibrary(const QString& libraryPath, QString* error = nullptr);

// Registers the library found in directories unless the tree already names
// an existing library file for the class. True when the class is usable
// through the tree afterwards.
bool ensureRegistered(const QStringList& directories, QString* error = nullptr);

} // namespace glissor
