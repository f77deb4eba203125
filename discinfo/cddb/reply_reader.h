#pragma once
// Collects one reply of the server from the pieces the socket delivers.
//
// The server is outside input: line ends may be CR LF or LF alone, NUL and CR
// bytes are dropped, a reply may not exceed kMaxReplyBytes and no line
// kMaxLineBytes, both counted in bytes. Each line is decoded on its own in
// the character set of the protocol level in force when the reply began.
// The collected reply is canonical: every line ends in CR LF.
#include "discinfo/cddb/cddb_charset.h"

#include <QByteArray>
#include <QString>

class ReplyReader {
public:
    static constexpr qsizetype kMaxReplyBytes = qsizetype{4} * 1024 * 1024;
    static constexpr qsizetype kMaxLineBytes = qsizetype{64} * 1024;

    enum class Shape {
        Line, // one status line
        // A status line, followed by lines up to one holding only "." when
        // its code is 210 or 211, the codes that announce a list.
        StatusList,
    };
    enum class State { Waiting, Complete, TooLarge, LineTooLong };

    void start(Shape shape, CddbCharset charset);
    // Takes the next piece; returns what the reply has become. Bytes after
    // the reply's end are ignored.
    State feed(const QByteArray& piece);
    // How many bytes of the last piece fed the reply: all of them while it
    // goes on, those up to its end once it has ended.
    qsizetype consumed() const { return consumed_; }

    State state() const { return state_; }
    // The lines collected so far, each ending in CR LF.
    const QString& text() const { return text_; }
    // The first line, without its line end.
    QString statusLine() const;

private:
    void takeLine(const QByteArray& line);

    Shape shape_ = Shape::Line;
    CddbCharset charset_ = CddbCharset::Windows1252;
    State state_ = State::Waiting;
    bool multiLine_ = false;
    qsizetype received_ = 0;
    qsizetype consumed_ = 0;
    int lines_ = 0;
    QByteArray partial_;
    QString text_;
};
