#include "platform/cdaudio/image_sheet_check.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kMostTracks = 99;
// Sheets are text of a few kilobytes; a file this large is no sheet.
constexpr qint64 kLargestSheetBytes = 1024 * 1024;

bool IsSeparator(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

// Every word "TRACK" in any case, wherever it stands: more than the parsers
// take as commands, never fewer, whatever they treat as a line's end.
int TrackWords(const QByteArray& text)
{
    int count = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSeparator(text[i]))
            ++i;
        const qsizetype start = i;
        while (i < text.size() && !IsSeparator(text[i]))
            ++i;
        if (i - start == 5 && text.mid(start, 5).compare("TRACK", Qt::CaseInsensitive) == 0)
            ++count;
    }
    return count;
}

} // namespace

QString SheetLibcdioReads(const QString& imagePath)
{
    const QFileInfo info(imagePath);
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("cue") || suffix == QLatin1String("toc"))
        return imagePath;
    if (suffix == QLatin1String("bin"))
        return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".cue");
    return {};
}

std::optional<QString> SheetRefusal(const QString& sheetPath)
{
    QFile sheet(sheetPath);
    if (sheetPath.isEmpty() || !sheet.exists())
        return std::nullopt;
    if (sheet.size() > kLargestSheetBytes)
        return QStringLiteral("%1 is too large to be a disc's sheet").arg(QFileInfo(sheetPath).fileName());
    if (!sheet.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 cannot be read").arg(QFileInfo(sheetPath).fileName());
    if (TrackWords(sheet.readAll()) > kMostTracks)
        return QStringLiteral("it lists more than %1 tracks").arg(kMostTracks);
    return std::nullopt;
}
