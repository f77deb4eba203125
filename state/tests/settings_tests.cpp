/*
 * Drives the settings store through its real file, which the fixture deletes before each test: the
 * tests write raw bytes, save keys and read them back. They check case-blind keys, exact values
 * and kept lines, and that broken or unreadable files give defaults, print the listed messages and
 * lose nothing.
 */
#include "state/settings.h"
#include "testsupport/unprivileged_child.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class SettingsStore : public ::testing::Test {
protected:
    // Only the settings file is removed, so each test starts from built-in defaults.
    void SetUp() override { QFile::remove(settingsFilePath()); }
};

TEST_F(SettingsStore, AbsentKeyGivesDefault)
{
    EXPECT_EQ(getSetting("skip", "3000"), "3000");
    // With no default given, an absent key reads as the empty string.
    EXPECT_EQ(getSetting("skip"), "");
}

TEST_F(SettingsStore, ValuesRoundTripExactlyAndKeysIgnoreCase)
{
    saveSetting("Dark", " 8421376");
    saveSetting("StartTray", "True");
    saveSetting("theme", "/home/u/My Themes/Blue  ");
    EXPECT_EQ(getSetting("dark", "x"), " 8421376");
    EXPECT_EQ(getSetting("Starttray", "x"), "True");
    EXPECT_EQ(getSetting("THEME", "x"), "/home/u/My Themes/Blue  ");

    // Saving under another casing changes what the first casing reads.
    saveSetting("STARTTRAY", "False");
    EXPECT_EQ(getSetting("StartTray", "x"), "False");
}

TEST_F(SettingsStore, WritesOneSectionAndKeepsOtherLines)
{
    QFile f(settingsFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("; kept\n[Other]\nDark=1\n[Setting]\ndrive=2\n");
    f.close();

    saveSetting("cdvol", " 320");
    EXPECT_EQ(getSetting("drive"), "2");
    EXPECT_EQ(getSetting("cdvol"), " 320");

    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // Every line ending is rewritten as CRLF, the [Other] section is untouched, and the new key
    // follows drive=2 in its section.
    EXPECT_TRUE(text.startsWith("; kept\r\n[Other]\r\nDark=1\r\n[Setting]\r\ndrive=2\r\ncdvol= 320\r\n"))
        << text.constData();
}

TEST_F(SettingsStore, ValueThatWouldBreakTheLineStaysOnOneLine)
{
    saveSetting("theme", "a\nb=c");
    saveSetting("drive", "3");
    EXPECT_EQ(getSetting("theme"), "a b=c");
    EXPECT_EQ(getSetting("b", "absent"), "absent");
    EXPECT_EQ(getSetting("drive"), "3");
}

// Collects what the code under test writes with qWarning.
class WarningLog {
public:
    WarningLog() { previous_ = qInstallMessageHandler(&WarningLog::record); }
    ~WarningLog() { qInstallMessageHandler(previous_); }
    // Function-local static so the static handler can reach it; each test clears it after
    // installing the handler.
    static QStringList& lines()
    {
        static QStringList all;
        return all;
    }

private:
    // Messages are only recorded, not passed on to the previous handler.
    static void record(QtMsgType, const QMessageLogContext&, const QString& text) { lines().append(text); }
    QtMessageHandler previous_ = nullptr;
};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(SettingsStore, BrokenFilesGiveDefaultsAMessageAndLoseNothing)
{
    const QString path = settingsFilePath();
    const QByteArray binary("\x00\xff\xfe[Setting]\x00\r\nskip=\xc3\x28\n", 24);
    QByteArray huge;
    // 200000 lines of about 65 bytes, some 13 MB, put the section far into the file, and its
    // skip=4000 must still be found.
    for (int i = 0; i < 200000; ++i)
        huge += "; " + QByteArray::number(i) + " padding padding padding padding padding padding padding\r\n";
    huge += "[Setting]\r\nskip=4000\r\n";
    struct Row {
        const char* what;
        std::function<void()> make;
        QString skip; // what "skip" reads with default "3000"
        QStringList messages;
        std::function<void()> check; // after a save of "drive"
    };
    // Checked after the save: the old contents, compared with line ends made uniform, must begin
    // the new file, and the saved drive must read back.
    const auto startsAsBefore = [&](const QByteArray& before) {
        return [=] {
            // Every line kept; line ends become CRLF.
            EXPECT_TRUE(readAll(path).replace("\r\n", "\n").startsWith(QByteArray(before).replace("\r\n", "\n")));
            EXPECT_EQ(getSetting("drive"), "2");
        };
    };
    const auto write = [&](const QByteArray& bytes) {
        return [=] {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        };
    };
    const QByteArray garbage("]]] not [an ini\n==\n\x01\x02\n");
    // Garbage still decodes as text, so it draws no message or copy, unlike binary; in the huge
    // row 11 is the length of "skip=4000\r\n", so the compared prefix ends at the [Setting]
    // header.
    const Row rows[] = {
        {"garbage", write(garbage), "3000", {}, startsAsBefore(garbage)},
        {"binary",
         write(binary),
         "3000",
         {settings_messages::kNotText.arg(path, path + ".bad")},
         [&] {
             EXPECT_EQ(readAll(path + ".bad"), binary);
             EXPECT_EQ(getSetting("drive"), "2");
         }},
        {"huge", write(huge), "4000", {}, startsAsBefore(huge.left(huge.size() - 11))},
        {"a directory in its place",
         [&] { QDir().mkpath(path + "/kept"); },
         "3000",
         {settings_messages::kUnreadable.arg(path), settings_messages::kUnreadable.arg(path)},
         [&] { EXPECT_TRUE(QDir(path + "/kept").exists()); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QFile::remove(path + ".bad");
        QDir(path).removeRecursively();
        QFile::remove(path);
        row.make();
        // The handler goes in before clearing, and its destructor restores the previous one at the
        // end of each row.
        WarningLog log;
        WarningLog::lines().clear();
        EXPECT_EQ(getSetting("skip", "3000"), row.skip);
        saveSetting("drive", "2");
        // Only the leading messages are compared; the directory case expects kUnreadable twice,
        // once for the read and once for the save, which then leaves the directory as it was.
        EXPECT_EQ(WarningLog::lines().mid(0, row.messages.size()), row.messages);
        row.check();
    }
    QDir(path).removeRecursively();
}

TEST_F(SettingsStore, AFileItsOwnerCannotReadIsNamedAndLeftAlone)
{
    {
        QFile f(settingsFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Setting]\nskip=4000\n");
    }
    // Write-only for the owner, so reading fails while the file still exists.
    QFile::setPermissions(settingsFilePath(), QFileDevice::WriteOwner);
    const auto unreadable = [] {
        WarningLog log;
        WarningLog::lines().clear();
        EXPECT_EQ(getSetting("skip", "3000"), "3000");
        saveSetting("skip", "5000");
        EXPECT_EQ(WarningLog::lines().value(0), settings_messages::kUnreadable.arg(settingsFilePath()));
    };
    // Root reads the file despite its permissions, so the checks run in a child as an unprivileged
    // user.
    if (geteuid() != 0) {
        unreadable();
    } else {
        // The test's private home, its config folder, the player's folder
        // and the file.
        QStringList paths = {settingsFilePath()};
        for (int up = 0; up < 3; ++up)
            paths.prepend(QFileInfo(paths.front()).absolutePath());
        switch (testsupport::runAsNobody(paths, unreadable)) {
        case testsupport::ChildOutcome::Passed:
            break;
        case testsupport::ChildOutcome::Failed:
            ADD_FAILURE() << "the checks failed for an unprivileged user (see above)";
            break;
        case testsupport::ChildOutcome::CannotDropRoot:
            GTEST_SKIP() << "root reads every file, and this process cannot become another user";
        }
    }
    QFile::setPermissions(settingsFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // With read access back, 4000 shows the failed save of 5000 left the file unchanged.
    EXPECT_EQ(getSetting("skip", "3000"), "4000");
}

} // namespace

// Found by fuzzing: a second byte-order mark, then a section header that is
// not alone on its line, lost a saved value.
TEST_F(SettingsStore, ASavedValueReadsBackWhateverTheFileHeldBefore)
{
    const QByteArray before =
        QByteArray::fromBase64("77u/77u/W1NldHRpbmddCkxhYmxlRmEiW1NldHRpbmddCkxhYmVsPSJGTjEwX19jeHhhPWJp");
    QFile f(settingsFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(before);
    f.close();
    saveSetting("skip", "4000");
    EXPECT_EQ(getSetting("skip"), "4000");
    // SetUp removes only the settings file, so any .bad copy this save kept is deleted here.
    QFile::remove(settingsFilePath() + ".bad");
}
