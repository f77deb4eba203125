#include "platform/cdaudio/image_sheet_check.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kMostTracks = 99;
// Sheets are text of a few kilobytes; a file this large is no sheet.
constexpr qint64 kLargestSheetBytes = qint64{1024} * 1024;

bool isSeparator(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

// Every word "TRACK" in any case, wherever it stands: more than the parsers
// take as commands, never fewer, whatever they treat as a line's end.
int trackWords(const QByteArray& text)
{
    int count = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSeparator(text[i]))
            ++i;
        const qsizetype start = i;
        while (i < text.size() && !isSeparator(text[i]))
            ++i;
        if (i - start == 5 && text.mid(start, 5).compare("TRACK", Qt::CaseInsensitive) == 0)
            ++count;
    }
    return count;
}

} // namespace

QString sheetLibcdioReads(const QString& imagePath)
{
    // libcdio knows a sheet or an image by the last three letters of its
    // name, dot or not, and finds a .bin's sheet by swapping them for "cue"
    // in the same case: disc.bin reads disc.cue, DISC.BIN reads DISC.CUE.
    // Sheets are taken in any case here, more than libcdio parses.
    if (imagePath.endsWith(QLatin1String("cue"), Qt::CaseInsensitive)
        || imagePath.endsWith(QLatin1String("toc"), Qt::CaseInsensitive))
        return imagePath;
    if (imagePath.endsWith(QLatin1String("bin")))
        return imagePath.chopped(3) + QStringLiteral("cue");
    if (imagePath.endsWith(QLatin1String("BIN")))
        return imagePath.chopped(3) + QStringLiteral("CUE");
    return {};
}

std::optional<QString> sheetRefusal(const QString& sheetPath)
{
    QFile sheet(sheetPath);
    if (sheetPath.isEmpty() || !sheet.exists())
        return std::nullopt;
    if (sheet.size() > kLargestSheetBytes)
        return QStringLiteral("%1 is too large to be a disc's sheet").arg(QFileInfo(sheetPath).fileName());
    if (!sheet.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 cannot be read").arg(QFileInfo(sheetPath).fileName());
    if (trackWords(sheet.readAll()) > kMostTracks)
        return QStringLiteral("it lists more than %1 tracks").arg(kMostTracks);
    return std::nullopt;
}
