#pragma once
// The network module (libquillon-tcp.so): the socket and HTTP code and the
// network libraries behind them, loaded on the first connection so that a
// player that never looks a disc up never maps them.
#include <QString>
#include <QStringList>

// The module's entry point of that name. The module is loaded once per
// process; a failed load is tried again at the next call, so a module
// installed meanwhile is found. Null when it cannot be loaded or lacks the
// entry point; error then says which files were tried and why.
void* networkModuleEntry(const char* symbol, QString* error);

// Where the module is looked for, in order: beside the program, the build's
// library directory, the installed module directory.
QStringList networkModuleDirectories();
