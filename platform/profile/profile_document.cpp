/*
 * Holds a profile file as a list of lines without their line ends, decoded as UTF-8 or
 * Windows-1252, and edits it line by line so comments, blank lines and order survive. A lookup
 * finds a section's span, from its header up to the next header, then a key within that span;
 * names match without case or surrounding blanks, and only the first match counts. save() ends
 * every line with CRLF and replaces the file through QSaveFile.
 */
#include "platform/profile/profile_document.h"

#include "platform/profile/codepage.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// "[name]" → name, trimmed; anything else → nullopt.
std::optional<QString> sectionHeader(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith('['))
        return std::nullopt;
    const qsizetype close = t.indexOf(']');
    // A header without ']' takes the rest of the line: "[abc" gives "abc", and "[a]x" gives "a".
    return t.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

std::optional<QString> keyOf(const QString& line)
{
    // The key is the text before the first '=', so a value may itself hold '='. Lines without '='
    // (comments, blanks) have no key.
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return std::nullopt;
    return line.left(eq).trimmed();
}

bool sameName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

ProfileDocument::ProfileDocument(ProfileEncoding encoding) : encoding_(encoding) {}

bool ProfileDocument::load(const QString& path)
{
    lines_.clear();
    decodedCleanly_ = true;
    startsWithBom_ = false;
    QFile file(path);
    // A missing file loads as empty and succeeds, so a write can create it.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    QString text;
    if (encoding_ == ProfileEncoding::Utf8) {
        // The BOM is remembered so that save() writes it back.
        startsWithBom_ = bytes.startsWith("\xEF\xBB\xBF");
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = decoder(bytes);
        // Invalid UTF-8 is only recorded in decodedCleanly_; the load still succeeds.
        decodedCleanly_ = !decoder.hasError();
    } else {
        text = codepage::fromWindows1252(bytes);
    }
    lines_ = text.split('\n');
    // "a\nb\n" splits into a, b and "". Dropping that last empty element keeps each round trip
    // from adding a blank line.
    if (!lines_.isEmpty() && lines_.last().isEmpty())
        lines_.removeLast();
    for (QString& line : lines_) {
        // Stripping a trailing '\r' lets CRLF and LF lines, even mixed, read alike.
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return true;
}

bool ProfileDocument::save(const QString& path) const
{
    QString text;
    for (const QString& line : lines_)
        text += line + "\r\n";
    QByteArray bytes;
    if (encoding_ == ProfileEncoding::Utf8)
        bytes = (startsWithBom_ ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
    else
        bytes = codepage::toWindows1252(text);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    // commit() replaces the target only when everything was written; otherwise the old file stays.
    return file.commit();
}

std::optional<ProfileDocument::SectionSpan> ProfileDocument::findSection(const QString& section) const
{
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const auto name = sectionHeader(lines_[i]);
        if (!name || !sameName(*name, section))
            continue;
        SectionSpan span{i, i + 1};
        // The span runs up to the next header line, or to the end of the file.
        while (span.end < lines_.size() && !sectionHeader(lines_[span.end]))
            ++span.end;
        return span;
    }
    return std::nullopt;
}

qsizetype ProfileDocument::findKey(const SectionSpan& span, const QString& key) const
{
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        const auto name = keyOf(lines_[i]);
        if (name && sameName(*name, key))
            return i;
    }
    return -1;
}

std::optional<QString> ProfileDocument::rawValue(const QString& section, const QString& key) const
{
    const auto span = findSection(section);
    if (!span)
        return std::nullopt;
    const qsizetype line = findKey(*span, key);
    if (line < 0)
        return std::nullopt;
    // The raw value is everything after the first '=', untrimmed; trimming and quotes are left to
    // the callers.
    return lines_[line].mid(lines_[line].indexOf('=') + 1);
}

void ProfileDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString entry = key.trimmed() + '=' + value;
    const auto span = findSection(section);
    if (!span) {
        // A new section is set off by a blank line unless the document is empty or already ends in
        // a blank line.
        if (!lines_.isEmpty() && !lines_.last().trimmed().isEmpty())
            lines_.append(QString());
        lines_.append('[' + section.trimmed() + ']');
        lines_.append(entry);
        return;
    }
    const qsizetype line = findKey(*span, key);
    if (line >= 0) {
        lines_[line] = entry;
        return;
    }
    // After the section's last non-blank line, so blank separators stay put.
    qsizetype at = span->end;
    // Say a header is at 0, keys at 1 and 2, a blank at 3 and the next header at 4: end is 4, at
    // steps back to 3, and the entry goes in at 3, leaving the blank before the next header.
    while (at > span->header + 1 && lines_[at - 1].trimmed().isEmpty())
        --at;
    lines_.insert(at, entry);
}

void ProfileDocument::removeKey(const QString& section, const QString& key)
{
    if (const auto span = findSection(section)) {
        const qsizetype line = findKey(*span, key);
        if (line >= 0)
            lines_.removeAt(line);
    }
}

void ProfileDocument::removeSection(const QString& section)
{
    if (const auto span = findSection(section))
        lines_.remove(span->header, span->end - span->header);
}

QStringList ProfileDocument::sectionNames() const
{
    QStringList names;
    for (const QString& line : lines_) {
        if (const auto name = sectionHeader(line))
            names.append(*name);
    }
    return names;
}

QStringList ProfileDocument::keyNames(const QString& section) const
{
    QStringList names;
    if (const auto span = findSection(section)) {
        for (qsizetype i = span->header + 1; i < span->end; ++i) {
            if (const auto name = keyOf(lines_[i]))
                names.append(*name);
        }
    }
    return names;
}
