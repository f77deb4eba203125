/*
 * Turns one reply's bytes into log text line by line. The counts are kept across take() calls so
 * the bounds cover the whole reply, and start() resets them before each reply.
 */
#include "discinfo/cddb/reply_log.h"

#include "discinfo/cddb/cddb_texts.h"

void ReplyLog::start(CddbCharset charset)
{
    charset_ = charset;
    line_.clear();
    bytes_ = 0;
    lines_ = 0;
    cut_ = false;
}

QString ReplyLog::take(const QByteArray& bytes)
{
    if (cut_)
        return QString();
    QString text;
    for (char byte : bytes) {
        if (byte == '\0' || byte == '\r')
            continue;
        // The NUL and CR bytes skipped above are not counted. After 2000 lines or 256 KiB of
        // counted bytes, the next counted byte cuts the log.
        if (bytes_ >= kMaxBytes || lines_ >= kMaxLines) {
            cut_ = true;
            break;
        }
        ++bytes_;
        if (byte != '\n') {
            line_.append(byte);
            continue;
        }
        ++lines_;
        text += decodeLine(line_, charset_) + cddb::kLineEnd;
        line_.clear();
    }
    if (cut_)
        text += rest() + cddb::kLogCut + cddb::kLineEnd;
    return text;
}

QString ReplyLog::rest()
{
    if (line_.isEmpty())
        return QString();
    QString text = decodeLine(line_, charset_) + cddb::kLineEnd;
    line_.clear();
    return text;
}
