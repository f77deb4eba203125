#pragma once
// What the conversation log shows of one reply. A reply may be megabytes of
// bare line ends, and every line is a block of the window's log box, so the
// log shows a reply's first lines only and marks where it stopped. Lines are
// read the way the reply's reader reads them (NUL and CR dropped, each line
// decoded whole and ended with CR LF), so the log shows the text the lookup
// reads.
#include "discinfo/cddb/cddb_charset.h"

#include <QByteArray>
#include <QString>

class ReplyLog {
public:
    static constexpr qsizetype kMaxBytes = qsizetype{256} * 1024;
    static constexpr int kMaxLines = 2000;

    // A new reply starts, in the given character set.
    void start(CddbCharset charset);
    // The log text for the next bytes of the reply: the lines they complete
    // while the reply stays within both bounds; at the bound the part that
    // fits and the cut line; after it nothing. A line not yet ended waits for
    // its end or for rest().
    QString take(const QByteArray& bytes);
    // The reply stopped short (closed, too large, timed out): the line it
    // left unfinished, ended with CR LF; empty when there is none.
    QString rest();

private:
    CddbCharset charset_ = CddbCharset::Windows1252;
    QByteArray line_;
    qsizetype bytes_ = 0;
    int lines_ = 0;
    bool cut_ = false;
};
