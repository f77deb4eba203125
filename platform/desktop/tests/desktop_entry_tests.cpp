/*
 * Tests of the desktop entry: how one Exec argument is quoted and escaped, which lines an
 * installed entry holds, and where the applications directory lies.
 */
#include "platform/desktop/desktop_entry.h"
#include "testsupport/qt_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DesktopEntry, ExecArgumentQuotesOnlyWhereTheSyntaxNeedsIt)
{
    struct Case {
        QString argument;
        QString expected;
    };
    // Trace "/opt/a$b/quillon": '$' needs quotes and gets a backslash inside them, then
    // escapedForString doubles that backslash. '%' alone needs no quotes and is only doubled.
    const Case cases[] = {
        {"/usr/bin/quillon", "/usr/bin/quillon"},
        {"/opt/my apps/quillon", "\"/opt/my apps/quillon\""},
        // Inside quotes '"', '`', '$' and '\' take a backslash; the entry's
        // string syntax then doubles every backslash once more.
        {"/opt/a$b/quillon", "\"/opt/a\\\\$b/quillon\""},
        {"/opt/a\"b/quillon", "\"/opt/a\\\\\"b/quillon\""},
        {"/opt/a\\b/quillon", "\"/opt/a\\\\\\\\b/quillon\""},
        {"/opt/100%/quillon", "/opt/100%%/quillon"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(desktop::execArgument(c.argument), c.expected) << c.argument.toStdString();
}

TEST(DesktopEntry, InstalledEntryStartsTheRealProgramWithPlay)
{
    QTemporaryDir root;
    const QString dir = root.path() + "/applications/";
    // The blank in the path forces quotes on the Exec line; the directory does not exist yet, and
    // installDesktopEntry creates it.
    ASSERT_TRUE(desktop::installDesktopEntry("/opt/my apps/quillon", dir));

    QFile file(dir + "quillon.desktop");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    EXPECT_EQ(lines.first(), "[Desktop Entry]");
    EXPECT_TRUE(lines.contains("Type=Application"));
    EXPECT_TRUE(lines.contains("Exec=\"/opt/my apps/quillon\" /play %f"));
    EXPECT_TRUE(lines.contains("MimeType=x-content/audio-cdda;"));
}

TEST(DesktopEntry, ApplicationsDirectoryFollowsXdgDataHome)
{
    // Expects XDG_DATA_HOME set to an absolute path; when it is unset, applicationsDirectory uses
    // ~/.local/share and this comparison fails.
    EXPECT_EQ(desktop::applicationsDirectory(), qEnvironmentVariable("XDG_DATA_HOME") + "/applications/");
}
