/*
 * Reads a theme directory whose file names may differ in case from the ones asked for: color.ini
 * values, each picture's extension, where the startup pictures come from, and their decoding. All
 * of these lookups go through themeFilePath, which prefers the exact name and otherwise takes a
 * case-blind match, so readThemeKey, findThemeImage and themeImagePath all settle on the same
 * file.
 */
#include "ui/themefiles/theme_files.h"

#include "platform/profile/private_profile.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {

// Room for 127 characters and the terminator, as the file's readers expect.
constexpr int kThemeValueBuffer = 128;

// A directory named like a picture does not count as the picture.
bool fileExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

// A '/' is added only when the directory does not already end in one.
QString joined(const QString& directory, const QString& fileName)
{
    if (directory.endsWith('/'))
        return directory + fileName;
    return directory + '/' + fileName;
}

} // namespace

QString readThemeKey(const QString& themePath, const QString& key)
{
    return getPrivateProfileString(kThemeSection, key, QString(), kThemeValueBuffer,
                                   themeFilePath(themePath, kThemeColourFile));
}

bool findThemeImage(const QString& basePathWithoutExtension, QString& extension)
{
    // Splits the base into directory and name so the case-blind search runs in that directory on
    // the full file name: /t/play with bmp can match /t/Play.BMP.
    const QFileInfo base(basePathWithoutExtension);
    for (const QString& candidate : {kBmpExtension, kGifExtension}) {
        if (fileExists(themeFilePath(base.path(), base.fileName() + '.' + candidate))) {
            extension = candidate;
            return true;
        }
    }
    return false;
}

QString themeFilePath(const QString& themePath, const QString& fileName)
{
    QString exact = joined(themePath, fileName);
    // The exact name is returned as soon as anything by that name exists, a directory included;
    // fileExists rejects a directory afterwards.
    if (QFileInfo::exists(exact))
        return exact;
    // Themes made on systems that ignore case name their files as they
    // please (PLAY.GIF, Color.ini). Sorted, so the same file wins every time.
    const QStringList entries =
        QDir(themePath).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return joined(themePath, entry);
    }
    // With no match, the exact path comes back, so callers fail on a path that names what was
    // asked for.
    return exact;
}

QString themeImagePath(const QString& themePath, int index, const ThemeExtensions& extensions)
{
    return themeFilePath(themePath, kThemeImageNames[index] + '.' + extensions[index]);
}

ThemeLocation resolveStartupTheme(const QString& themePath, const QString& programDirectory)
{
    ThemeLocation location{themePath, {}};
    location.extensions.fill(kGifExtension);
    for (int i = 0; i < kThemeImageCount; ++i) {
        // After the first missing picture, location.path is the program directory, so that picture
        // and every later one are looked up there.
        if (!findThemeImage(themeFilePath(location.path, kThemeImageNames[i]), location.extensions[i]))
            location.path = programDirectory;
    }
    // Exact text comparison: a program directory spelled differently, such as with a trailing '/',
    // keeps the extensions that were found.
    if (location.path == programDirectory)
        location.extensions.fill(kGifExtension);
    return location;
}

std::optional<ThemePictures> loadThemePictures(const ThemeLocation& location, QString* failedFile)
{
    ThemePictures pictures;
    for (int i = 0; i < kThemeImageCount; ++i) {
        const QString path = themeImagePath(location.path, i, location.extensions);
        // The extension names the format, but a renamed file still loads.
        QImageReader reader(path);
        // Decoding follows the content, so a GIF named .bmp still loads.
        reader.setDecideFormatFromContent(true);
        pictures[i] = reader.read();
        // The first picture that fails stops the load; failedFile, when given, gets that path and
        // the pictures read so far are dropped.
        if (pictures[i].isNull()) {
            if (failedFile)
                *failedFile = path;
            return std::nullopt;
        }
    }
    return pictures;
}
