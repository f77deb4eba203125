/*
 * Tests the private-profile functions and the Windows-1252 code page against real files in a
 * temporary directory. Each test writes raw bytes, calls getPrivateProfileString or
 * writePrivateProfileString on the path, and compares the returned strings or the exact bytes on
 * disk, line endings included.
 */
#include "platform/profile/codepage.h"
#include "platform/profile/private_profile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PrivateProfile : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    // Every test of the fixture works on this one file, and QTemporaryDir deletes it with the
    // directory when the fixture is destroyed.
    QString path() const { return dir_.filePath("cdplayer.ini"); }
    void write(const QByteArray& bytes)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Gives an empty array when the file cannot be opened, so a test that expects content fails on
    // the comparison and does not crash.
    QByteArray contents() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(PrivateProfile, ReadsWithWindowsSemantics)
{
    write("[ABC123]\r\n artist =  Miles  \r\ntitle=\"Kind of Blue\"\r\n0=So What\n"
          "[Other]\nartist=wrong\n");
    struct Case {
        const char* section;
        const char* key;
        int buffer;
        const char* expected;
    };
    // The buffer size counts a terminator as Windows does, so a buffer of 4 yields the three
    // characters "So ". The default "dflt  " comes back with its trailing blanks cut.
    const Case cases[] = {
        {"abc123", "ARTIST", 128, "Miles"},       // names without case, value trimmed
        {" ABC123 ", "artist", 128, "Miles"},     // blanks around names
        {"ABC123", "title", 128, "Kind of Blue"}, // one pair of quotes dropped
        {"ABC123", "0", 128, "So What"},          // LF line endings
        {"ABC123", "0", 4, "So "},                // buffer of 4 holds three characters
        {"ABC123", "numtracks", 128, "dflt"},     // missing key → default, trailing blanks cut
        {"NOPE", "artist", 128, "dflt"},          // missing section
    };
    // The streamed section and key name the case that failed.
    for (const Case& c : cases)
        EXPECT_EQ(getPrivateProfileString(c.section, c.key, "dflt  ", c.buffer, path()), c.expected)
            << c.section << "/" << c.key;
    // A file that does not exist reads as the default and is not an error.
    EXPECT_EQ(getPrivateProfileString("x", "y", "d", 128, dir_.filePath("missing.ini")), "d");
}

TEST_F(PrivateProfile, WritesKeepEverythingElse)
{
    // A comment before any section, a line without '=', and a blank line closing section A must
    // all come back byte for byte.
    write("; comment\r\n[A]\r\nweird line\r\nk=1\r\n\r\n[B]\r\nk=2\r\n");
    ASSERT_TRUE(writePrivateProfileString("a", "K", "10", path()));
    ASSERT_TRUE(writePrivateProfileString("A", "new", "x", path()));
    ASSERT_TRUE(writePrivateProfileString("C", "order", "0 1 ", path()));
    // The key found as "k" is rewritten with the caller's spelling "K", "new" goes after A's last
    // key but before its blank line, and C is appended after a blank line, all with CRLF and the
    // value's trailing blank kept.
    EXPECT_EQ(contents(),
              "; comment\r\n[A]\r\nweird line\r\nK=10\r\nnew=x\r\n\r\n[B]\r\nk=2\r\n\r\n[C]\r\norder=0 1 \r\n");
}

TEST_F(PrivateProfile, CreatesMissingFile)
{
    ASSERT_TRUE(writePrivateProfileString("S", "k", "v", path()));
    // Writing to a missing file creates it, with CRLF line endings.
    EXPECT_EQ(contents(), "[S]\r\nk=v\r\n");
}

TEST_F(PrivateProfile, TextIsWindows1252)
{
    ASSERT_TRUE(writePrivateProfileString("S", "artist", QString::fromUtf8("Björk € 日"), path()));
    // ö and € are written as single bytes, while 日 lies outside the code page, is written as '?'
    // and reads back as '?'.
    EXPECT_EQ(contents(), QByteArray("[S]\r\nartist=Bj\xF6rk \x80 ?\r\n"));
    EXPECT_EQ(getPrivateProfileString("S", "artist", "", 128, path()), QString::fromUtf8("Björk € ?"));
}

TEST(Codepage, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    // Decoding and then encoding all 256 byte values gives back the same bytes, so no byte is lost
    // in a QString.
    EXPECT_EQ(codepage::toWindows1252(codepage::fromWindows1252(all)), all);
    EXPECT_EQ(codepage::fromWindows1252("\x93q\x94"), QString::fromUtf8("“q”"));
    // The emoji is a surrogate pair in UTF-16 but becomes a single '?', not two.
    EXPECT_EQ(codepage::toWindows1252(QString::fromUtf8("😀x")), "?x");
}

} // namespace
