/*
 * Builds one reply byte by byte: feed() gathers a line in partial_, and takeLine() decodes it into
 * text_ and decides from the first line whether more lines follow. start() resets every count and
 * the shape, so it comes before each reply's first piece.
 */
#include "discinfo/cddb/reply_reader.h"


void ReplyReader::start(Shape shape, CddbCharset charset)
{
    shape_ = shape;
    charset_ = charset;
    state_ = State::Waiting;
    multiLine_ = false;
    received_ = 0;
    consumed_ = 0;
    lines_ = 0;
    partial_.clear();
    text_.clear();
}

ReplyReader::State ReplyReader::feed(const QByteArray& piece)
{
    consumed_ = 0;
    for (char byte : piece) {
        if (state_ != State::Waiting)
            break;
        // Every byte counts here, NUL and CR included: byte 4 MiB + 1 ends the reply.
        if (++received_ > kMaxReplyBytes) {
            state_ = State::TooLarge;
            break;
        }
        // Only content bytes trip the line bound. A 64 KiB line fits, the next content byte does
        // not, and that byte is not counted as consumed.
        if (byte != '\0' && byte != '\r' && byte != '\n' && partial_.size() >= kMaxLineBytes) {
            state_ = State::LineTooLong;
            break;
        }
        ++consumed_;
        if (byte == '\0' || byte == '\r')
            continue;
        if (byte != '\n') {
            partial_.append(byte);
            continue;
        }
        takeLine(partial_);
        partial_.clear();
    }
    return state_;
}

void ReplyReader::takeLine(const QByteArray& line)
{
    ++lines_;
    text_ += decodeLine(line, charset_) + QStringLiteral("\r\n");
    if (lines_ == 1) {
        if (shape_ == Shape::StatusList)
            multiLine_ = line.startsWith("210") || line.startsWith("211");
        if (!multiLine_)
            state_ = State::Complete;
        return;
    }
    // The comparison is on raw bytes with CR and NUL already dropped, before decoding.
    if (line == ".")
        state_ = State::Complete;
}

QString ReplyReader::statusLine() const
{
    const qsizetype end = text_.indexOf(QStringLiteral("\r\n"));
    return end < 0 ? text_ : text_.left(end);
}
