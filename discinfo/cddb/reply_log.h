#pragma once
// What the conversation log shows of one reply. A reply may be megabytes of
// bare line ends, and every line is a block of the window's log box, so the
// log shows a reply's first lines only and marks where it stopped.
#include <QByteArray>
#include <QString>

class ReplyLog {
public:
    static constexpr qsizetype kMaxBytes = qsizetype{256} * 1024;
    static constexpr int kMaxLines = 2000;

    // A new reply starts.
    void start();
    // The log text for the next bytes of the reply: the bytes (without NULs)
    // while the reply stays within both bounds; at the bound the part that
    // fits and the cut line; after it nothing.
    QString take(const QByteArray& bytes);

private:
    qsizetype bytes_ = 0;
    int lines_ = 0;
    bool cut_ = false;
    bool atLineStart_ = true;
};
