#include "platform/desktop/mime_defaults.h"
#include "testsupport/qt_print.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kType = "x-content/audio-cdda";
const QString kOurs = "quillon.desktop";

// A list another program wrote, with lines an edit must leave alone.
const QString kOthers = "[Added Associations]\n"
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
        QString before;
        QString withOurs;
    };
    const Case cases[] = {
        {"no file", "", "[Default Applications]\nx-content/audio-cdda=quillon.desktop;\n"},
        {"another section only", "[Added Associations]\ntext/plain=a.desktop;\n",
         "[Added Associations]\ntext/plain=a.desktop;\n\n[Default Applications]\n"
         "x-content/audio-cdda=quillon.desktop;\n"},
        {"section without the type", "[Default Applications]\ntext/plain=a.desktop\n\n[Other]\nk=v\n",
         "[Default Applications]\ntext/plain=a.desktop\nx-content/audio-cdda=quillon.desktop;\n\n[Other]\nk=v\n"},
        {"another default", kOthers,
         QString(kOthers).replace("x-content/audio-cdda = other-player.desktop",
                                  "x-content/audio-cdda =quillon.desktop; other-player.desktop")},
        {"crlf lines", "[Default Applications]\r\nx-content/audio-cdda=b.desktop;\r\n",
         "[Default Applications]\r\nx-content/audio-cdda=quillon.desktop;b.desktop;\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString set = desktop::WithDefaultApplication(c.before, kType, kOurs);
        EXPECT_EQ(set, c.withOurs);
        EXPECT_EQ(desktop::DefaultApplication(set, kType), kOurs);
        EXPECT_EQ(desktop::WithDefaultApplication(set, kType, kOurs), set) << "set twice";
        const QString removed = desktop::WithoutDefaultApplication(set, kType, kOurs);
        EXPECT_EQ(removed, c.before);
    }
}

TEST(MimeDefaults, RemovingLeavesOtherProgramsAlone)
{
    // Not ours to remove: the file stays as it is.
    EXPECT_EQ(desktop::WithoutDefaultApplication(kOthers, kType, kOurs), kOthers);
    // Ours further down the list: only our entry goes.
    const QString later = "[Default Applications]\nx-content/audio-cdda=a.desktop;quillon.desktop;b.desktop;\n";
    EXPECT_EQ(desktop::WithoutDefaultApplication(later, kType, kOurs),
              "[Default Applications]\nx-content/audio-cdda=a.desktop;b.desktop;\n");
    // Making it first again moves it rather than listing it twice.
    EXPECT_EQ(desktop::WithDefaultApplication(later, kType, kOurs),
              "[Default Applications]\nx-content/audio-cdda=quillon.desktop;a.desktop;b.desktop;\n");
    // The same type in another section is a different list.
    EXPECT_EQ(desktop::DefaultApplication(kOthers, kType), "other-player.desktop");
}

TEST(MimeDefaults, FileEditsKeepEveryOtherLine)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/config/mimeapps.list";
    ASSERT_TRUE(desktop::SetDefaultApplication(kType, kOurs, path));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        file.write("text/html=browser.desktop\n");
    }
    ASSERT_TRUE(desktop::RemoveDefaultApplication(kType, kOurs, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "[Default Applications]\ntext/html=browser.desktop\n");
}
