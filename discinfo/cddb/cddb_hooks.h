#pragma once
// What a lookup client asks of the window that hosts it.
#include "discinfo/cddb/cddb_results.h"
#include "discinfo/user_notice.h"

#include <QList>
#include <QString>

#include <functional>

struct CddbHooks {
    // Text for the conversation log, line ends included.
    std::function<void(const QString& text)> log;
    // A message box: the watchdog's with a warning icon, the others plain.
    UserNotifier notify;
    // Lets the user pick among close matches; returns the 0-based index, or
    // a negative number to take the first match (the chooser's close box).
    std::function<int(const QList<CddbMatch>& matches)> chooseMatch;
    // True when a conversation starts, false when it ends.
    std::function<void(bool busy)> busyChanged;
    // The stored contact address for the CDDB hello line, read at each
    // conversation; none (or an unusable one) greets with the maker's.
    std::function<QString()> storedEmail;
};
