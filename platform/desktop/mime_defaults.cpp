#include "platform/desktop/mime_defaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <functional>
#include <optional>

namespace desktop {
namespace {

const QLatin1Char kNewline('\n');
const QLatin1Char kSeparator(';');

// The file as lines, each without its end; the line end style is kept so
// the file is written back the way it came.
struct Lines {
    QStringList lines;
    QString end = QStringLiteral("\n");
    bool finalNewline = true;

    static Lines from(const QString& text)
    {
        Lines result;
        if (text.contains(QStringLiteral("\r\n")))
            result.end = QStringLiteral("\r\n");
        result.finalNewline = text.isEmpty() || text.endsWith(kNewline);
        result.lines = text.split(result.end);
        if (result.finalNewline)
            result.lines.removeLast();
        return result;
    }

    QString text() const
    {
        QString out = lines.join(end);
        if (finalNewline && !lines.isEmpty())
            out += end;
        return out;
    }
};

bool isSectionHeader(const QString& line)
{
    return line.trimmed().startsWith(QLatin1Char('['));
}

// The line index range of the section, header excluded; nullopt when absent.
std::optional<std::pair<qsizetype, qsizetype>> sectionBody(const QStringList& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed() != kDefaultApplicationsSection)
            continue;
        qsizetype end = i + 1;
        while (end < lines.size() && !isSectionHeader(lines[end]))
            ++end;
        return std::make_pair(i + 1, end);
    }
    return std::nullopt;
}

// The value of "type=value" when line is that type's line.
std::optional<QString> valueOf(const QString& line, const QString& type)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0 || line.left(equals).trimmed() != type)
        return std::nullopt;
    return line.mid(equals + 1);
}

// Index of type's line inside the section body, or -1.
qsizetype typeLine(const QStringList& lines, std::pair<qsizetype, qsizetype> body, const QString& type)
{
    for (qsizetype i = body.first; i < body.second; ++i)
        if (valueOf(lines[i], type))
            return i;
    return -1;
}

// A section left with nothing in it goes, with the blank line that set it
// apart when it ended the file (as a section this file added would).
void dropIfEmpty(QStringList& lines, qsizetype header)
{
    qsizetype end = header + 1;
    while (end < lines.size() && !isSectionHeader(lines[end])) {
        if (!lines[end].trimmed().isEmpty())
            return;
        ++end;
    }
    const bool lastSection = end == lines.size();
    lines.remove(header, end - header);
    if (lastSection && header > 0 && lines[header - 1].trimmed().isEmpty())
        lines.removeAt(header - 1);
}

QStringList entriesOf(const QString& value)
{
    QStringList entries;
    for (const QString& part : value.split(kSeparator))
        if (!part.trimmed().isEmpty())
            entries.append(part.trimmed());
    return entries;
}

bool editFile(const QString& path, const std::function<QString(const QString&)>& edit)
{
    QString text;
    if (QFileInfo::exists(path)) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        text = QString::fromUtf8(in.readAll());
    }
    const QString edited = edit(text);
    if (edited == text)
        return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(edited.toUtf8());
    return out.commit();
}

} // namespace

QString mimeappsListPath()
{
    const QString value = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString base = QDir::isAbsolutePath(value) ? value : QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/mimeapps.list");
}

QString WithDefaultApplication(const QString& fileText, const QString& type, const QString& entry)
{
    const QString ourLine = type + QLatin1Char('=') + entry + kSeparator;
    Lines file = Lines::from(fileText);
    const auto body = sectionBody(file.lines);
    if (!body) {
        if (!file.lines.isEmpty() && !file.lines.last().trimmed().isEmpty())
            file.lines.append(QString());
        file.lines.append(kDefaultApplicationsSection);
        file.lines.append(ourLine);
        file.finalNewline = true;
        return file.text();
    }
    const qsizetype at = typeLine(file.lines, *body, type);
    if (at < 0) {
        // After the section's last entry, before any blank lines that end it.
        qsizetype insertAt = body->second;
        while (insertAt > body->first && file.lines[insertAt - 1].trimmed().isEmpty())
            --insertAt;
        file.lines.insert(insertAt, ourLine);
        return file.text();
    }
    const QString line = file.lines[at];
    const QString keyPart = line.left(line.indexOf(QLatin1Char('=')) + 1);
    QString value = *valueOf(line, type);
    const QStringList entries = entriesOf(value);
    if (entries.value(0) == entry)
        return fileText;
    if (entries.contains(entry)) {
        QStringList others = entries;
        others.removeAll(entry);
        value = others.join(kSeparator) + kSeparator;
    } else if (entries.isEmpty()) {
        value.clear();
    }
    file.lines[at] = keyPart + entry + kSeparator + value;
    return file.text();
}

QString WithoutDefaultApplication(const QString& fileText, const QString& type, const QString& entry)
{
    Lines file = Lines::from(fileText);
    const auto body = sectionBody(file.lines);
    if (!body)
        return fileText;
    const qsizetype at = typeLine(file.lines, *body, type);
    if (at < 0)
        return fileText;
    const QString line = file.lines[at];
    const QString keyPart = line.left(line.indexOf(QLatin1Char('=')) + 1);
    const QString value = *valueOf(line, type);
    QStringList kept = entriesOf(value);
    if (!kept.contains(entry))
        return fileText;
    kept.removeAll(entry);
    if (kept.isEmpty()) {
        file.lines.removeAt(at);
        dropIfEmpty(file.lines, body->first - 1);
        return file.text();
    }
    // What follows our entry is the value that was there before it.
    const QString ourPrefix = entry + kSeparator;
    file.lines[at] =
        keyPart + (value.startsWith(ourPrefix) ? value.mid(ourPrefix.size()) : kept.join(kSeparator) + kSeparator);
    return file.text();
}

QString DefaultApplication(const QString& fileText, const QString& type)
{
    const Lines file = Lines::from(fileText);
    const auto body = sectionBody(file.lines);
    if (!body)
        return {};
    const qsizetype at = typeLine(file.lines, *body, type);
    return at < 0 ? QString() : entriesOf(*valueOf(file.lines[at], type)).value(0);
}

bool SetDefaultApplication(const QString& type, const QString& entry, const QString& path)
{
    return editFile(path, [&](const QString& text) { return WithDefaultApplication(text, type, entry); });
}

bool RemoveDefaultApplication(const QString& type, const QString& entry, const QString& path)
{
    return editFile(path, [&](const QString& text) { return WithoutDefaultApplication(text, type, entry); });
}

} // namespace desktop
