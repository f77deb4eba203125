#include "platform/desktop/desktop_entry.h"

#include <QDir>
#include <QSaveFile>

namespace desktop {
namespace {

// Characters that make an Exec argument need quotes.
const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
// Inside quotes these take a backslash before them.
const QString kEscapedInQuotes = QStringLiteral("\"`$\\");

QString xdgDataHome()
{
    const QString value = qEnvironmentVariable("XDG_DATA_HOME");
    return QDir::isAbsolutePath(value) ? value : QDir::homePath() + QStringLiteral("/.local/share");
}

// The entry's string syntax: a backslash is written doubled, control
// characters as escapes.
QString escapedForString(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

} // namespace

QString applicationsDirectory()
{
    return xdgDataHome() + QStringLiteral("/applications/");
}

QString execArgument(const QString& argument)
{
    QString quoted;
    bool needsQuotes = argument.isEmpty();
    for (const QChar c : argument) {
        if (kReserved.contains(c))
            needsQuotes = true;
        if (kEscapedInQuotes.contains(c))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // A literal percent sign would otherwise read as a field code.
    const QString plain = needsQuotes ? QLatin1Char('"') + quoted + QLatin1Char('"') : argument;
    return escapedForString(QString(plain).replace(QLatin1Char('%'), QStringLiteral("%%")));
}

QString desktopEntryText(const QString& program)
{
    // %f: a track file the desktop opens comes after "/play", as the player's
    // command line expects; for a disc no file is given and "/play" stands alone.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Quillon\n"
                          "GenericName=CD Player\n"
                          "Comment=Play audio CDs\n"
                          "Exec=%1 /play %f\n"
                          "Icon=quillon\n"
                          "Terminal=false\n"
                          "Categories=AudioVideo;Audio;Player;\n"
                          "MimeType=%2;\n")
        .arg(execArgument(program), kAudioCdContentType);
}

bool installDesktopEntry(const QString& program, const QString& directory)
{
    if (!QDir().mkpath(directory))
        return false;
    QSaveFile file(QDir(directory).filePath(kDesktopEntryName));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(desktopEntryText(program).toUtf8());
    return file.commit();
}

} // namespace desktop
