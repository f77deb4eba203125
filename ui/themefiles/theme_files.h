#pragma once
// A theme is a directory of nine pictures (each .bmp or .gif) and color.ini.
// These read it; the program's own directory holds the built-in theme.
#include <QImage>
#include <QString>

#include <array>
#include <optional>

inline constexpr int kThemeImageCount = 9;

// Indexes into the tables below, in load order.
enum ThemeImage { ThemeBack, ThemeEject, ThemePause, ThemeStop, ThemePlay, ThemeNext, ThemePrev, ThemeFF, ThemeRR };

// Base names of the pictures in load order: the window's background first,
// then the transport images.
inline const std::array<QString, kThemeImageCount> kThemeImageNames = {
    QStringLiteral("back"), QStringLiteral("eject"), QStringLiteral("pause"),
    QStringLiteral("stop"), QStringLiteral("play"),  QStringLiteral("next"),
    QStringLiteral("prev"), QStringLiteral("ff"),    QStringLiteral("rr"),
};

// Each picture's three-character extension, "bmp" or "gif".
using ThemeExtensions = std::array<QString, kThemeImageCount>;
using ThemePictures = std::array<QImage, kThemeImageCount>;

inline const QString kBmpExtension = QStringLiteral("bmp");
inline const QString kGifExtension = QStringLiteral("gif");

// color.ini: one section, named like the application.
inline const QString kThemeColourFile = QStringLiteral("color.ini");
inline const QString kThemeSection = QStringLiteral("Quillon");
inline const QString kThemeKeyName = QStringLiteral("Name");
inline const QString kThemeKeyAuthor = QStringLiteral("Author");
inline const QString kThemeKeyNote = QStringLiteral("Note");
inline const QString kThemeKeyDark = QStringLiteral("Dark");
inline const QString kThemeKeyBright = QStringLiteral("Bright");
inline const QString kThemeKeyTimeColour = QStringLiteral("ELCD");
inline const QString kThemeKeyBoardColour = QStringLiteral("MLED");

// The value of key in section "Quillon" of themePath's color.ini, at most
// 127 characters; "" when the file, the section or the key is missing.
QString readThemeKey(const QString& themePath, const QString& key);

// basePath + ".bmp" if that file exists, else basePath + ".gif" (names
// matched without regard to case, as ThemeFilePath does): sets
// extension to "bmp" or "gif" and returns true. Neither: false, and the
// extension is left as it was.
bool findThemeImage(const QString& basePathWithoutExtension, QString& extension);

// themePath and a file name joined by exactly one '/'. When no file of that
// exact name exists but one whose name differs only in case does, that
// file's own name is used (the first in name order), so themes copied from
// systems that ignore case are read as they were made.
QString themeFilePath(const QString& themePath, const QString& fileName);
// themePath/name.extension of picture index.
QString themeImagePath(const QString& themePath, int index, const ThemeExtensions& extensions);

// What the window's load settles on: where the pictures come from and with
// which extensions.
struct ThemeLocation {
    QString path;
    ThemeExtensions extensions;
};

// The load's lookup: each picture in turn in themePath; at the first one that
// is missing the path becomes programDirectory for it and every later
// picture. When the path ends up equal to programDirectory (exact text), all
// nine extensions are "gif", the built-in theme's format.
ThemeLocation resolveStartupTheme(const QString& themePath, const QString& programDirectory);

// Reads all nine pictures. nullopt when one cannot be read; failedFile then
// names it.
std::optional<ThemePictures> loadThemePictures(const ThemeLocation& location, QString* failedFile = nullptr);
