// A theme from outside: color.ini of any bytes gives every key (at most 127
// characters) and every colour value either a number or a clear failure;
// then the input as a picture goes through the theme's picture loading.
#include "fuzz/fuzz_support.h"
#include "state/setting_values.h"
#include "ui/themefiles/theme_files.h"

#include <QGuiApplication>
#include <QImage>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzing::scratchDirectory();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    // Eight plain pictures beside the one the input becomes.
    const QString dir = fuzzing::scratchSubdirectory(QStringLiteral("theme"));
    QImage plain(4, 4, QImage::Format_RGB32);
    plain.fill(Qt::gray);
    for (int i = 1; i < kThemeImageCount; ++i)
        plain.save(dir + kThemeImageNames[i] + QStringLiteral(".bmp"), "BMP");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString dir = fuzzing::scratchSubdirectory(QStringLiteral("theme"));
    fuzzing::writeFile(dir + kThemeColourFile, data, size);
    for (const QString& key : {kThemeKeyName, kThemeKeyAuthor, kThemeKeyNote}) {
        fuzzing::require(readThemeKey(dir, key).size() <= 127, "a theme text is cut to 127 characters");
    }
    for (const QString& key : {kThemeKeyDark, kThemeKeyBright, kThemeKeyTimeColour, kThemeKeyBoardColour}) {
        (void)parseColour(readThemeKey(dir, key));
    }

    // The first byte picks the extension the picture is filed under.
    const QString extension = size > 0 && (data[0] & 1) ? kGifExtension : kBmpExtension;
    QFile::remove(dir + QStringLiteral("back.bmp"));
    QFile::remove(dir + QStringLiteral("back.gif"));
    fuzzing::writeFile(dir + QStringLiteral("back.") + extension, data, size);
    ThemeLocation location{dir, {}};
    location.extensions.fill(kBmpExtension);
    location.extensions[ThemeBack] = extension;
    QString failed;
    const auto pictures = loadThemePictures(location, &failed);
    fuzzing::require(pictures.has_value() || !failed.isEmpty(), "a picture that fails is named");
    return 0;
}
