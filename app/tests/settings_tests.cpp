/*
 * Tests the INI-backed settings store. SetUp deletes the file at SettingsFilePath() before each
 * test, so no value carries over from one test to the next. The tests cover defaults for absent
 * keys, keys that ignore case, and values kept exactly, spaces included. They also check that
 * saving writes into the [Setting] section while keeping every other line, and that a line break
 * inside a value cannot split the line.
 */
#include "app/settings.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(SettingsFilePath()); }
};

TEST_F(SettingsStore, AbsentKeyGivesDefault)
{
    EXPECT_EQ(GetSetting("skip", "3000"), "3000");
    EXPECT_EQ(GetSetting("skip"), "");
}

TEST_F(SettingsStore, ValuesRoundTripExactlyAndKeysIgnoreCase)
{
    SaveSetting("Dark", " 8421376");
    SaveSetting("StartTray", "True");
    SaveSetting("theme", "/home/u/My Themes/Blue  ");
    EXPECT_EQ(GetSetting("dark", "x"), " 8421376");
    EXPECT_EQ(GetSetting("Starttray", "x"), "True");
    EXPECT_EQ(GetSetting("THEME", "x"), "/home/u/My Themes/Blue  ");

    SaveSetting("STARTTRAY", "False");
    EXPECT_EQ(GetSetting("StartTray", "x"), "False");
}

TEST_F(SettingsStore, WritesOneSectionAndKeepsOtherLines)
{
    QFile f(SettingsFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("; kept\n[Other]\nDark=1\n[Setting]\ndrive=2\n");
    f.close();

    SaveSetting("cdvol", " 320");
    EXPECT_EQ(GetSetting("drive"), "2");
    EXPECT_EQ(GetSetting("cdvol"), " 320");

    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The rewrite keeps the comment line and the other section, and puts the new key after drive
    // in [Setting]. Every line ends in CR LF, even where the seeded file had only LF.
    EXPECT_TRUE(text.startsWith("; kept\r\n[Other]\r\nDark=1\r\n[Setting]\r\ndrive=2\r\ncdvol= 320\r\n")) << text.constData();
}

TEST_F(SettingsStore, ValueThatWouldBreakTheLineStaysOnOneLine)
{
    SaveSetting("theme", "a\nb=c");
    SaveSetting("drive", "3");
    // The newline becomes a space, so "b=c" stays inside the theme value and is never read as a
    // key of its own. The save that follows shows the next line is still read.
    EXPECT_EQ(GetSetting("theme"), "a b=c");
    EXPECT_EQ(GetSetting("b", "absent"), "absent");
    EXPECT_EQ(GetSetting("drive"), "3");
}

} // namespace
