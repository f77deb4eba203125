#pragma once
// How a lookup of a disc ended, whichever source it asked, and what it
// found. Every source reports the same statuses, so the window can try the
// next source after NoMatch or Refused.
#include "discinfo/cddb/cddb_results.h"

#include <QString>

enum class LookupStatus {
    Record,           // a record was read; results hold it
    NoMatch,          // the source knows no such disc (CDDB 202, an unknown code)
    Refused,          // the source refused: CDDB greeting or hello 4xx/5xx, 403, 409; HTTP 4xx/5xx
    ConnectionFailed, // no connection, or the server closed it mid-reply
    TimedOut,         // the watchdog ended a wait
    BadReply,         // a reply or line past its bound, or one that cannot be read
    NoDisc,           // no identifier could be computed
    Cancelled,
};

struct LookupResult {
    LookupStatus status = LookupStatus::NoMatch;
    QString message; // what went wrong, as shown to the user; empty on success
    CddbResults results;
};
