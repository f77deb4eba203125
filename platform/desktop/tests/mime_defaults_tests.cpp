/*
 * Tests of mimeapps.list editing: putting our entry first for the audio CD type and taking it out
 * again must give back the original bytes, in memory and on disk. Cases cover a missing file,
 * another section only, another default, CRLF and mixed line ends, no final newline, bytes that
 * are not UTF-8 and a symbolic link.
 */
#include "platform/desktop/mime_defaults.h"
#include "testsupport/qt_print.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kType = "x-content/audio-cdda";
const QString kOurs = "quillon.desktop";

// A list another program wrote, with lines an edit must leave alone.
const QByteArray kOthers = "[Added Associations]\n"
                           "x-content/audio-cdda=rhythm.desktop;\n"
                           "\n"
                           "[Default Applications]\n"
                           "text/plain=editor.desktop\n"
                           "x-content/audio-cdda = other-player.desktop\n"
                           "image/png=viewer.desktop;\n";

} // namespace

TEST(MimeDefaults, OurEntryGoesFirstAndComingOutRestoresTheFileExactly)
{
    struct Case {
        const char* name;
        QByteArray before;
        QByteArray withOurs;
    };
    // Trace "another default": keyPart is "x-content/audio-cdda =", and the old value "
    // other-player.desktop" keeps its leading blank behind "quillon.desktop;". On removal the
    // value starts with our entry and ';', so the rest goes back unchanged. "another section only"
    // gains a blank line before the new section, which dropIfEmpty takes out again.
    const Case cases[] = {
        {"no file", "", "[Default Applications]\nx-content/audio-cdda=quillon.desktop;\n"},
        {"another section only", "[Added Associations]\ntext/plain=a.desktop;\n",
         "[Added Associations]\ntext/plain=a.desktop;\n\n[Default Applications]\n"
         "x-content/audio-cdda=quillon.desktop;\n"},
        {"section without the type", "[Default Applications]\ntext/plain=a.desktop\n\n[Other]\nk=v\n",
         "[Default Applications]\ntext/plain=a.desktop\nx-content/audio-cdda=quillon.desktop;\n\n[Other]\nk=v\n"},
        {"another default", kOthers,
         QByteArray(kOthers).replace("x-content/audio-cdda = other-player.desktop",
                                     "x-content/audio-cdda =quillon.desktop; other-player.desktop")},
        {"crlf lines", "[Default Applications]\r\nx-content/audio-cdda=b.desktop;\r\n",
         "[Default Applications]\r\nx-content/audio-cdda=quillon.desktop;b.desktop;\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray set = desktop::withDefaultApplication(c.before, kType, kOurs);
        EXPECT_EQ(set, c.withOurs);
        EXPECT_EQ(desktop::defaultApplication(set, kType), kOurs);
        // With ours already first, the input comes back unchanged.
        EXPECT_EQ(desktop::withDefaultApplication(set, kType, kOurs), set) << "set twice";
        const QByteArray removed = desktop::withoutDefaultApplication(set, kType, kOurs);
        EXPECT_EQ(removed, c.before);
    }
}

TEST(MimeDefaults, RemovingLeavesOtherProgramsAlone)
{
    // Not ours to remove: the file stays as it is.
    EXPECT_EQ(desktop::withoutDefaultApplication(kOthers, kType, kOurs), kOthers);
    // Ours further down the list: only our entry goes.
    const QByteArray later = "[Default Applications]\nx-content/audio-cdda=a.desktop;quillon.desktop;b.desktop;\n";
    // Ours is not at the front, so the remaining entries are joined again, each with a trailing
    // ';'.
    EXPECT_EQ(desktop::withoutDefaultApplication(later, kType, kOurs),
              "[Default Applications]\nx-content/audio-cdda=a.desktop;b.desktop;\n");
    // Making it first again moves it rather than listing it twice.
    EXPECT_EQ(desktop::withDefaultApplication(later, kType, kOurs),
              "[Default Applications]\nx-content/audio-cdda=quillon.desktop;a.desktop;b.desktop;\n");
    // The same type in another section is a different list.
    EXPECT_EQ(desktop::defaultApplication(kOthers, kType), "other-player.desktop");
}

TEST(MimeDefaults, FileEditsKeepEveryOtherLine)
{
    QTemporaryDir dir;
    // The config directory does not exist; editFile creates it before writing.
    const QString path = dir.path() + "/config/mimeapps.list";
    ASSERT_TRUE(desktop::setDefaultApplication(kType, kOurs, path));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        // Another writer adds a line between set and remove. Removal takes only our line, and the
        // section stays because it is not empty.
        file.write("text/html=browser.desktop\n");
    }
    ASSERT_TRUE(desktop::removeDefaultApplication(kType, kOurs, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "[Default Applications]\ntext/html=browser.desktop\n");
}

// Files other programs and editors leave behind: every byte that is not our
// entry comes back as it was, and a linked file is edited where it lives.
TEST(MimeDefaults, FilesComeBackByteForByte)
{
    struct Case {
        const char* name;
        QByteArray before;
        QByteArray withOurs;
        bool linked = false;
    };
    // Trace "no final newline": append gives the last line a CRLF like the header's, and our line
    // goes with no end. Removing it leaves text/plain last with finalNewline false, so no end is
    // written after it.
    const Case cases[] = {
        {"mixed line ends",
         "[Added Associations]\r\ntext/plain=a.desktop;\r\n[Default Applications]\n"
         "x-content/audio-cdda=b.desktop;\r\nimage/png=v.desktop;\nk=v\r\n",
         "[Added Associations]\r\ntext/plain=a.desktop;\r\n[Default Applications]\n"
         "x-content/audio-cdda=quillon.desktop;b.desktop;\r\nimage/png=v.desktop;\nk=v\r\n"},
        {"no final newline", "[Default Applications]\r\ntext/plain=a.desktop",
         "[Default Applications]\r\ntext/plain=a.desktop\r\nx-content/audio-cdda=quillon.desktop;"},
        {"comment not in UTF-8", "# caf\xe9 \xff\xfe\n[Default Applications]\nx-content/audio-cdda=b.desktop;\n",
         "# caf\xe9 \xff\xfe\n[Default Applications]\nx-content/audio-cdda=quillon.desktop;b.desktop;\n"},
        {"symlinked file", "[Default Applications]\ntext/plain=a.desktop\n",
         "[Default Applications]\ntext/plain=a.desktop\nx-content/audio-cdda=quillon.desktop;\n", true},
    };
    const auto read = [](const QString& path) {
        QFile file(path);
        // An unreadable file yields a marker that none of the cases' bytes equal, so the
        // comparison fails rather than matching.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString target = dir.path() + "/dotfiles/mimeapps.list";
        // Unlinked cases edit the target directly; linked ones edit through a link that points
        // into the dotfiles directory.
        const QString path = c.linked ? dir.path() + "/mimeapps.list" : target;
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/dotfiles"));
        {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.before);
        }
        if (c.linked) {
            // editedPath follows this link, so the edit lands in target and the link itself stays
            // a link, as the isSymLink check below asserts.
            ASSERT_TRUE(QFile::link(target, path));
        }
        ASSERT_TRUE(desktop::setDefaultApplication(kType, kOurs, path));
        EXPECT_EQ(read(target), c.withOurs);
        EXPECT_EQ(QFileInfo(path).isSymLink(), c.linked);
        ASSERT_TRUE(desktop::removeDefaultApplication(kType, kOurs, path));
        EXPECT_EQ(read(target), c.before);
    }
}
