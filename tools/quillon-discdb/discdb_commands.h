#pragma once
// What quillon-discdb does with a parsed command line.
#include "tools/quillon-discdb/discdb_arguments.h"

#include <QTextStream>

// Exit codes of the tool.
inline constexpr int kDiscDbOk = 0;
inline constexpr int kDiscDbFailed = 1; // no such key or entry, or a file could not be used
inline constexpr int kDiscDbUsage = 2;

// Results go to out, messages to err (both UTF-8).
int runDiscDb(const DiscDbRequest& request, QTextStream& out, QTextStream& err);
