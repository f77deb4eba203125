/*
 * Reads a theme directory: looks up color.ini values, picks each picture's extension, settles
 * where the startup pictures come from and decodes them. ResolveStartupTheme hands
 * LoadThemePictures a ThemeLocation, and ThemeImagePath pairs kThemeImageNames with the extensions
 * found, so the extensions array must stay indexed like the name table.
 */
#include "ui/theme/theme_files.h"

#include "profile/private_profile.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

// Room for 127 characters and the terminator, as the file's readers expect.
constexpr int kThemeValueBuffer = 128;

// A directory named like a picture (a folder called play.bmp) does not count, so the search goes
// on to the next extension.
bool fileExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

} // namespace

// Passes an empty default and the 128-character buffer, and reads the colour file joined onto
// themePath.
QString ReadThemeKey(const QString& themePath, const QString& key)
{
    return GetPrivateProfileString(kThemeSection, key, QString(), kThemeValueBuffer,
                                   ThemeFilePath(themePath, kThemeColourFile));
}

bool FindThemeImage(const QString& basePathWithoutExtension, QString& extension)
{
    // bmp is tried before gif, so when both exist the bmp wins; when neither exists, extension
    // keeps whatever the caller put in it.
    for (const QString& candidate : {kBmpExtension, kGifExtension}) {
        if (fileExists(basePathWithoutExtension + '.' + candidate)) {
            extension = candidate;
            return true;
        }
    }
    return false;
}

QString ThemeFilePath(const QString& themePath, const QString& fileName)
{
    // The separator is added only when missing: "/a/b" and "/a/b/" both give "/a/b/color.ini".
    if (themePath.endsWith('/'))
        return themePath + fileName;
    return themePath + '/' + fileName;
}

QString ThemeImagePath(const QString& themePath, int index, const ThemeExtensions& extensions)
{
    return ThemeFilePath(themePath, kThemeImageNames[index] + '.' + extensions[index]);
}

ThemeLocation ResolveStartupTheme(const QString& themePath, const QString& programDirectory)
{
    ThemeLocation location{themePath, {}};
    // Every slot starts as gif, so a picture that is not found in either directory still has an
    // extension rather than an empty one.
    location.extensions.fill(kGifExtension);
    for (int i = 0; i < kThemeImageCount; ++i) {
        // Once a picture is missing, location.path is the program directory, so that picture and
        // every later one are looked up there; the extensions found earlier in the theme directory
        // stay until the reset below.
        if (!FindThemeImage(ThemeFilePath(location.path, kThemeImageNames[i]), location.extensions[i]))
            location.path = programDirectory;
    }
    // The comparison is on exact text, so a theme path that already is the program directory,
    // spelled the same, also gets all nine extensions reset to gif.
    if (location.path == programDirectory)
        location.extensions.fill(kGifExtension);
    return location;
}

std::optional<ThemePictures> LoadThemePictures(const ThemeLocation& location, QString* failedFile)
{
    ThemePictures pictures;
    for (int i = 0; i < kThemeImageCount; ++i) {
        const QString path = ThemeImagePath(location.path, i, location.extensions);
        // The extension names the format, but a renamed file still loads.
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        pictures[i] = reader.read();
        // The first picture that fails to decode ends the load: the pictures already read are
        // dropped and failedFile, when given, holds that one path.
        if (pictures[i].isNull()) {
            if (failedFile)
                *failedFile = path;
            return std::nullopt;
        }
    }
    return pictures;
}
