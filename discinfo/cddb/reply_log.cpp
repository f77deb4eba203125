#include "discinfo/cddb/reply_log.h"

#include "discinfo/cddb/cddb_texts.h"
#include "platform/profile/codepage.h"

void ReplyLog::start()
{
    bytes_ = 0;
    lines_ = 0;
    cut_ = false;
    atLineStart_ = true;
}

QString ReplyLog::take(const QByteArray& bytes)
{
    if (cut_)
        return QString();
    QByteArray shown;
    for (char byte : bytes) {
        if (byte == '\0')
            continue;
        if (bytes_ >= kMaxBytes || lines_ >= kMaxLines) {
            cut_ = true;
            break;
        }
        ++bytes_;
        lines_ += byte == '\n';
        atLineStart_ = byte == '\n';
        shown.append(byte);
    }
    QString text = codepage::fromWindows1252(shown);
    if (cut_)
        text += (atLineStart_ ? QString() : cddb::kLineEnd) + cddb::kLogCut + cddb::kLineEnd;
    return text;
}
