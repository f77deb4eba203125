#pragma once
// Builds theme directories in a private temporary folder.
#include "ui/themefiles/theme_files.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <initializer_list>
#include <utility>

namespace theme_fixture {

// The smallest GIF there is: one white pixel.
inline QByteArray onePixelGif()
{
    static const unsigned char kBytes[] = {'G',  'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0,   0, 0, 0xFF, 0xFF,
                                           0xFF, ',', 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 'D', 1, 0, ';'};
    return QByteArray(reinterpret_cast<const char*>(kBytes), sizeof kBytes);
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// A BMP of the given size (so a test can tell it from the 1 x 1 GIF).
inline void writeBmp(const QString& path, QSize size = QSize(3, 2))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(path, "BMP");
}

class ThemeDir {
public:
    ThemeDir() { QDir().mkpath(path()); }
    QString path() const { return root_.path() + "/theme"; }
    QString file(const QString& name) const { return path() + '/' + name; }

    // Every picture as .gif except those named in missing.
    ThemeDir& withGifs(std::initializer_list<QString> missing = {})
    {
        for (const QString& name : kThemeImageNames) {
            if (std::find(missing.begin(), missing.end(), name) == missing.end())
                writeFile(file(name + ".gif"), onePixelGif());
        }
        return *this;
    }
    ThemeDir& withBmp(const QString& name)
    {
        writeBmp(file(name + ".bmp"));
        return *this;
    }
    ThemeDir& withColorIni(const QByteArray& text, const QString& fileName = QStringLiteral("color.ini"))
    {
        writeFile(file(fileName), text);
        return *this;
    }
    // A theme as it comes from a system that ignores case: every picture a
    // .GIF in capitals, play also as Play.BMP, the colours in COLOR.INI.
    ThemeDir& withWindowsNames(const QByteArray& colours)
    {
        for (const QString& name : kThemeImageNames)
            writeFile(file(name.toUpper() + ".GIF"), onePixelGif());
        writeBmp(file("Play.BMP"));
        return withColorIni(colours, QStringLiteral("COLOR.INI"));
    }

private:
    QTemporaryDir root_;
};

} // namespace theme_fixture
