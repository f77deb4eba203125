/*
 * Checks the generated built-in theme end to end. writeBuiltInTheme fills a temporary directory,
 * which is then read back through the theme-file functions: resolution, extensions, picture sizes,
 * key values, the black control strip and distinct transport keys. A second test expects false for
 * a directory that cannot be written.
 */
#include "tools/quillon-themegen/builtin_theme.h"
#include "ui/themefiles/theme_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

TEST(BuiltInTheme, IsACompleteGifThemeWithColoursAndTheWindowsSizes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeBuiltInTheme(dir.path()));

    // Given the written directory and a second path, the resolver must pick the written directory.
    const ThemeLocation location = resolveStartupTheme(dir.path(), "/elsewhere");
    EXPECT_EQ(location.path, dir.path());
    for (const QString& extension : location.extensions)
        EXPECT_EQ(extension, "gif");
    const auto pictures = loadThemePictures(location);
    ASSERT_TRUE(pictures.has_value());
    EXPECT_EQ((*pictures)[ThemeBack].size(), QSize(418, 143));
    for (int i = ThemeEject; i <= ThemeRR; ++i)
        EXPECT_EQ((*pictures)[i].size(), QSize(48, 25));

    struct Key {
        const QString& key;
        const char* value;
    };
    // The expected values are compared as the exact strings readThemeKey returns.
    for (const Key& k : {Key{kThemeKeyDark, "&H808000"}, Key{kThemeKeyBright, "&HFFFF00"},
                         Key{kThemeKeyTimeColour, "16744576"}, Key{kThemeKeyBoardColour, "16744576"}})
        EXPECT_EQ(readThemeKey(dir.path(), k.key), k.value);
    EXPECT_FALSE(readThemeKey(dir.path(), kThemeKeyName).isEmpty());
    EXPECT_FALSE(readThemeKey(dir.path(), kThemeKeyAuthor).isEmpty());

    // The control strip's area is black, as the window expects under its captions.
    const QImage back = (*pictures)[ThemeBack].convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(back.pixel(200, 128), qRgb(0, 0, 0));
    // Every key differs: each carries its own glyph.
    for (int i = ThemeEject; i < ThemeRR; ++i)
        for (int j = i + 1; j <= ThemeRR; ++j)
            EXPECT_NE((*pictures)[i], (*pictures)[j]) << i << " " << j;
}

TEST(BuiltInTheme, ReportsADirectoryItCannotWrite)
{
    // writeBuiltInTheme must return false here.
    EXPECT_FALSE(writeBuiltInTheme("/proc/no-such-place"));
}
