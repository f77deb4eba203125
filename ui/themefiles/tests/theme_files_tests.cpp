/*
 * Tests the theme directory functions on real files that ThemeDir writes into a temporary folder:
 * extension choice, color.ini keys, case-blind names, path joining, the startup fallback and
 * decoding. GIFs are 1 x 1 and BMPs are 3 x 2, so an image size shows which file was read.
 */
#include "ui/themefiles/tests/theme_fixture.h"
#include "ui/themefiles/theme_files.h"

#include <gtest/gtest.h>

using theme_fixture::ThemeDir;

TEST(FindThemeImage, PrefersBmpAndLeavesTheSlotAloneWhenNothingIsThere)
{
    ThemeDir theme;
    theme.withGifs({"rr"}).withBmp("play").withBmp("rr");
    // Makes stop.bmp a directory; fileExists rejects it, so stop falls through to the gif that
    // withGifs wrote.
    QDir().mkpath(theme.file("stop.bmp")); // a directory is not a picture

    struct Case {
        const char* name;
        bool found;
        const char* extension;
    };
    const Case cases[] = {
        {"play", true, "bmp"},  // both .bmp and .gif
        {"rr", true, "bmp"},    // .bmp only
        {"eject", true, "gif"}, // .gif only
        {"stop", true, "gif"},  // "stop.bmp" is a directory
        {"missing", false, "xyz"},
    };
    for (const Case& c : cases) {
        // The seed "xyz" lets the missing case show that the extension is left untouched when
        // nothing is found.
        QString extension = "xyz";
        EXPECT_EQ(findThemeImage(theme.file(c.name), extension), c.found) << c.name;
        EXPECT_EQ(extension, c.extension) << c.name;
    }
}

TEST(ReadThemeKey, ReadsTheQuillonSectionAndGivesEmptyForAnythingMissing)
{
    ThemeDir theme;
    // The lookup is expected to skip [Other], match [quillon] in lower case, trim the blanks in "
    // dark = &H808000 " and cut the 200-character Note to 127, which is the 128 buffer less its
    // terminator.
    theme.withColorIni("[Other]\r\nDark=1\r\n[quillon]\r\n  dark = &H808000 \r\nName=Blue Steel\r\nNote="
                       + QByteArray(200, 'n') + "\r\n");
    EXPECT_EQ(readThemeKey(theme.path(), "Dark"), "&H808000");
    // A trailing slash on the path and a key in other case must read the same values.
    EXPECT_EQ(readThemeKey(theme.path() + "/", "NAME"), "Blue Steel");
    EXPECT_EQ(readThemeKey(theme.path(), "Note"), QString(127, 'n'));
    EXPECT_EQ(readThemeKey(theme.path(), "Bright"), "");

    ThemeDir bare;
    // A directory with no color.ini at all reads every key as empty.
    EXPECT_EQ(readThemeKey(bare.path(), "Dark"), "");
}

TEST(ThemeFiles, NamesAreFoundWithoutRegardToCaseAndBmpStillWins)
{
    ThemeDir theme;
    // Every picture is an upper-case .GIF and play also has Play.BMP, so findThemeImage can only
    // succeed through themeFilePath's case-blind search.
    theme.withWindowsNames("[QUILLON]\r\nDark=&H808000\r\n");
    ThemeDir program;
    program.withGifs();

    const ThemeLocation location = resolveStartupTheme(theme.path(), program.path());
    EXPECT_EQ(location.path, theme.path());
    EXPECT_EQ(location.extensions[ThemePlay], "bmp");
    EXPECT_EQ(location.extensions[ThemeRR], "gif");
    // The path comes back with the file's real name, RR.GIF, not the lower-case rr.gif that was
    // asked for.
    EXPECT_EQ(themeImagePath(theme.path(), ThemeRR, location.extensions), theme.file("RR.GIF"));
    const auto pictures = loadThemePictures(location);
    ASSERT_TRUE(pictures.has_value());
    // A 3 x 2 image proves that Play.BMP was loaded and not the 1 x 1 PLAY.GIF.
    EXPECT_EQ((*pictures)[ThemePlay].size(), QSize(3, 2));
    EXPECT_EQ(readThemeKey(theme.path(), "Dark"), "&H808000");

    // The exact name wins over one that differs only in case; a name that is
    // not there at all stays as asked.
    theme.withColorIni("[Quillon]\nDark=1\n");
    EXPECT_EQ(readThemeKey(theme.path(), "Dark"), "1");
    // No file named stop.bmp exists in any case, so the exact joined path comes back as asked.
    EXPECT_EQ(themeFilePath(theme.path(), "stop.bmp"), theme.file("stop.bmp"));
}

TEST(ThemeFilePath, JoinsWithOneSeparator)
{
    EXPECT_EQ(themeFilePath("/a/b", "color.ini"), "/a/b/color.ini");
    EXPECT_EQ(themeFilePath("/a/b/", "color.ini"), "/a/b/color.ini");
    ThemeExtensions extensions;
    extensions.fill("gif");
    extensions[ThemeRR] = "bmp";
    // Only the ThemeRR slot was set to bmp; back keeps the gif that fill gave it.
    EXPECT_EQ(themeImagePath("/t", ThemeRR, extensions), "/t/rr.bmp");
    EXPECT_EQ(themeImagePath("/t", ThemeBack, extensions), "/t/back.gif");
}

TEST(ResolveStartupTheme, KeepsACompleteThemeWithTheExtensionsFound)
{
    ThemeDir theme;
    theme.withGifs().withBmp("play");
    ThemeDir program;
    program.withGifs();

    const ThemeLocation location = resolveStartupTheme(theme.path(), program.path());
    EXPECT_EQ(location.path, theme.path());
    EXPECT_EQ(location.extensions[ThemePlay], "bmp");
    EXPECT_EQ(location.extensions[ThemeBack], "gif");
}

TEST(ResolveStartupTheme, AThemeMissingRewindFallsBackWhollyToTheProgramDirectoryAsGif)
{
    ThemeDir theme;
    // rr is missing in every form and is the last index, so only at that step does the path switch
    // to the program directory; the back and play bmps found earlier are then reset to gif.
    theme.withGifs({"rr"}).withBmp("back").withBmp("play");
    ThemeDir program;
    program.withGifs();

    const ThemeLocation location = resolveStartupTheme(theme.path(), program.path());
    EXPECT_EQ(location.path, program.path());
    for (const QString& extension : location.extensions)
        EXPECT_EQ(extension, "gif");
    // The program directory holds all nine gifs, so the fallback location loads.
    EXPECT_TRUE(loadThemePictures(location).has_value());
}

TEST(ResolveStartupTheme, TheProgramDirectoryItselfAlwaysReadsAsGif)
{
    ThemeDir program;
    program.withGifs().withBmp("play");
    // The theme path equals the program directory, so play.bmp is found but its extension is still
    // reset to gif.
    const ThemeLocation location = resolveStartupTheme(program.path(), program.path());
    EXPECT_EQ(location.extensions[ThemePlay], "gif");
}

TEST(LoadThemePictures, NamesTheFileThatCannotBeRead)
{
    ThemeDir theme;
    theme.withGifs().withBmp("play");
    // ff.gif exists, so resolution stays in the theme directory and never uses "/nowhere", but its
    // bytes do not decode, so the load names that file.
    theme_fixture::writeFile(theme.file("ff.gif"), "not a picture");
    QString failed;
    const auto pictures = loadThemePictures(resolveStartupTheme(theme.path(), "/nowhere"), &failed);
    EXPECT_FALSE(pictures.has_value());
    EXPECT_EQ(failed, theme.file("ff.gif"));

    theme_fixture::writeFile(theme.file("ff.gif"), theme_fixture::onePixelGif());
    const auto loaded = loadThemePictures(resolveStartupTheme(theme.path(), "/nowhere"));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ((*loaded)[ThemePlay].size(), QSize(3, 2)); // the .bmp, not the 1 x 1 .gif
}
