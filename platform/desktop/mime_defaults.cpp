#include "platform/desktop/mime_defaults.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include <functional>
#include <optional>

namespace desktop {
namespace {

const char kNewline = '\n';
const char kReturn = '\r';
const char kSeparator = ';';

// One line of the file as its bytes, without its end. Lines are split on LF
// alone and each keeps whether a CR stood before its LF, so a file with mixed
// ends, or bytes that are not UTF-8, comes back byte for byte.
struct Line {
    QByteArray text;
    bool crlf = false;
};

struct Lines {
    QList<Line> lines;
    bool finalNewline = true;

    static Lines from(const QByteArray& bytes)
    {
        Lines result;
        result.finalNewline = bytes.isEmpty() || bytes.endsWith(kNewline);
        const QByteArrayList parts = bytes.split(kNewline);
        const qsizetype count = result.finalNewline ? parts.size() - 1 : parts.size();
        for (qsizetype i = 0; i < count; ++i) {
            const bool ended = i < parts.size() - 1;
            const bool crlf = ended && parts[i].endsWith(kReturn);
            result.lines.append({crlf ? parts[i].chopped(1) : parts[i], crlf});
        }
        return result;
    }

    QByteArray bytes() const
    {
        QByteArray out;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            out += lines[i].text;
            if (i + 1 < lines.size() || finalNewline)
                out += lines[i].crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
        }
        return out;
    }

    // A new line at index at ends as the line before it does (the file's
    // first line when it goes first).
    void insert(qsizetype at, const QByteArray& text)
    {
        const qsizetype neighbour = at > 0 ? at - 1 : 0;
        const bool crlf = !lines.isEmpty() && lines[qMin(neighbour, lines.size() - 1)].crlf;
        lines.insert(at, {text, crlf});
    }

    // Appends at the end. A last line that had no end gets one, and the new
    // line goes without, so taking it out again restores the file exactly.
    void append(const QByteArray& text)
    {
        if (!finalNewline && !lines.isEmpty())
            lines.last().crlf = lines.size() > 1 && lines[lines.size() - 2].crlf;
        insert(lines.size(), text);
    }
};

bool isSectionHeader(const Line& line)
{
    return line.text.trimmed().startsWith('[');
}

// The line index range of the section, header excluded; nullopt when absent.
std::optional<std::pair<qsizetype, qsizetype>> sectionBody(const QList<Line>& lines)
{
    const QByteArray header = kDefaultApplicationsSection.toUtf8();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].text.trimmed() != header)
            continue;
        qsizetype end = i + 1;
        while (end < lines.size() && !isSectionHeader(lines[end]))
            ++end;
        return std::make_pair(i + 1, end);
    }
    return std::nullopt;
}

// The value of "type=value" when line is that type's line.
std::optional<QByteArray> valueOf(const QByteArray& line, const QByteArray& type)
{
    const qsizetype equals = line.indexOf('=');
    if (equals < 0 || line.left(equals).trimmed() != type)
        return std::nullopt;
    return line.mid(equals + 1);
}

// Index of type's line inside the section body, or -1.
qsizetype typeLine(const QList<Line>& lines, std::pair<qsizetype, qsizetype> body, const QByteArray& type)
{
    for (qsizetype i = body.first; i < body.second; ++i)
        if (valueOf(lines[i].text, type))
            return i;
    return -1;
}

// A section left with nothing in it goes, with the blank line that set it
// apart when it ended the file (as a section this file added would).
void dropIfEmpty(QList<Line>& lines, qsizetype header)
{
    qsizetype end = header + 1;
    while (end < lines.size() && !isSectionHeader(lines[end])) {
        if (!lines[end].text.trimmed().isEmpty())
            return;
        ++end;
    }
    const bool lastSection = end == lines.size();
    lines.remove(header, end - header);
    if (lastSection && header > 0 && lines[header - 1].text.trimmed().isEmpty())
        lines.removeAt(header - 1);
}

QByteArrayList entriesOf(const QByteArray& value)
{
    QByteArrayList entries;
    for (const QByteArray& part : value.split(kSeparator))
        if (!part.trimmed().isEmpty())
            entries.append(part.trimmed());
    return entries;
}

// A symbolic link is followed, so the file it names is edited and the link
// stays (a dotfiles checkout often links mimeapps.list).
QString editedPath(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    if (info.exists())
        return info.canonicalFilePath();
    const QString target = info.symLinkTarget(); // dangling: create what it names
    return target.isEmpty() ? path : target;
}

bool editFile(const QString& linkOrPath, const std::function<QByteArray(const QByteArray&)>& edit)
{
    const QString path = editedPath(linkOrPath);
    QByteArray bytes;
    if (QFileInfo::exists(path)) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        bytes = in.readAll();
    }
    const QByteArray edited = edit(bytes);
    if (edited == bytes)
        return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(edited);
    return out.commit();
}

} // namespace

QString mimeappsListPath()
{
    const QString value = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString base = QDir::isAbsolutePath(value) ? value : QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/mimeapps.list");
}

QByteArray withDefaultApplication(const QByteArray& fileBytes, const QString& type, const QString& entry)
{
    const QByteArray typeBytes = type.toUtf8();
    const QByteArray entryBytes = entry.toUtf8();
    const QByteArray ourLine = typeBytes + '=' + entryBytes + kSeparator;
    Lines file = Lines::from(fileBytes);
    const auto body = sectionBody(file.lines);
    if (!body) {
        if (!file.lines.isEmpty() && !file.lines.last().text.trimmed().isEmpty())
            file.append(QByteArray());
        file.append(kDefaultApplicationsSection.toUtf8());
        file.append(ourLine);
        return file.bytes();
    }
    const qsizetype at = typeLine(file.lines, *body, typeBytes);
    if (at < 0) {
        // After the section's last entry, before any blank lines that end it.
        qsizetype insertAt = body->second;
        while (insertAt > body->first && file.lines[insertAt - 1].text.trimmed().isEmpty())
            --insertAt;
        if (insertAt == file.lines.size())
            file.append(ourLine);
        else
            file.insert(insertAt, ourLine);
        return file.bytes();
    }
    const QByteArray line = file.lines[at].text;
    const QByteArray keyPart = line.left(line.indexOf('=') + 1);
    QByteArray value = *valueOf(line, typeBytes);
    const QByteArrayList entries = entriesOf(value);
    if (entries.value(0) == entryBytes)
        return fileBytes;
    if (entries.contains(entryBytes)) {
        QByteArrayList others = entries;
        others.removeAll(entryBytes);
        value = others.join(kSeparator) + kSeparator;
    } else if (entries.isEmpty()) {
        value.clear();
    }
    file.lines[at].text = keyPart + entryBytes + kSeparator + value;
    return file.bytes();
}

QByteArray withoutDefaultApplication(const QByteArray& fileBytes, const QString& type, const QString& entry)
{
    const QByteArray typeBytes = type.toUtf8();
    const QByteArray entryBytes = entry.toUtf8();
    Lines file = Lines::from(fileBytes);
    const auto body = sectionBody(file.lines);
    if (!body)
        return fileBytes;
    const qsizetype at = typeLine(file.lines, *body, typeBytes);
    if (at < 0)
        return fileBytes;
    const QByteArray line = file.lines[at].text;
    const QByteArray keyPart = line.left(line.indexOf('=') + 1);
    const QByteArray value = *valueOf(line, typeBytes);
    QByteArrayList kept = entriesOf(value);
    if (!kept.contains(entryBytes))
        return fileBytes;
    kept.removeAll(entryBytes);
    if (kept.isEmpty()) {
        file.lines.removeAt(at);
        dropIfEmpty(file.lines, body->first - 1);
        return file.bytes();
    }
    // What follows our entry is the value that was there before it.
    const QByteArray ourPrefix = entryBytes + kSeparator;
    file.lines[at].text =
        keyPart + (value.startsWith(ourPrefix) ? value.mid(ourPrefix.size()) : kept.join(kSeparator) + kSeparator);
    return file.bytes();
}

QString defaultApplication(const QByteArray& fileBytes, const QString& type)
{
    const Lines file = Lines::from(fileBytes);
    const auto body = sectionBody(file.lines);
    if (!body)
        return {};
    const QByteArray typeBytes = type.toUtf8();
    const qsizetype at = typeLine(file.lines, *body, typeBytes);
    return at < 0 ? QString() : QString::fromUtf8(entriesOf(*valueOf(file.lines[at].text, typeBytes)).value(0));
}

bool setDefaultApplication(const QString& type, const QString& entry, const QString& path)
{
    return editFile(path, [&](const QByteArray& bytes) { return withDefaultApplication(bytes, type, entry); });
}

bool removeDefaultApplication(const QString& type, const QString& entry, const QString& path)
{
    return editFile(path, [&](const QByteArray& bytes) { return withoutDefaultApplication(bytes, type, entry); });
}

} // namespace desktop
