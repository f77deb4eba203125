/*
 * Tests the default-player and AutoRun buttons end to end: each click must update the command
 * lines in the classes tree, the "Defaultplayer" setting, the desktop entry and the audio-CD
 * default in the mimeapps list together. Files are written and read directly, so the fixture
 * removes them before each test. The last test checks that the desktop default is ours only when
 * our command is registered and AutoPlay is not switched off.
 */
#include "options/cd_player_registration.h"
#include "platform/classes/classes_tree.h"
#include "platform/desktop/desktop_entry.h"
#include "platform/desktop/mime_defaults.h"
#include "state/windows_directory.h"
#include "testsupport/qt_print.h"
#include "ui/options/default_player_buttons.h"
#include "ui/options/tests/options_fixture.h"

#include <QPushButton>

using namespace options_fixture;

namespace {

// Another player's default plus unrelated lines, so the tests can check that registering and
// unregistering restores this exact text.
const QString kOtherLines = "[Default Applications]\n"
                            "text/plain=editor.desktop\n"
                            "x-content/audio-cdda=other-player.desktop\n"
                            "\n"
                            "[Added Associations]\n"
                            "x-content/audio-cdda=rhythm.desktop;\n";

// A missing or unreadable file reads as empty, which desktopDefault then treats as no default.
QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// ASSERT_TRUE may return early, which gtest allows only in a void function like this one.
void writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// The audio-CD default as recorded in the mimeapps list, empty when none is set.
QString desktopDefault()
{
    return desktop::defaultApplication(readFile(desktop::mimeappsListPath()).toUtf8(), desktop::kAudioCdContentType);
}

class Registration : public OptionsTest {
protected:
    void SetUp() override
    {
        OptionsTest::SetUp();
        // Removes the classes tree, the mimeapps list and our desktop entry, so each test starts
        // with nothing registered.
        QFile::remove(classes::defaultTreePath());
        QFile::remove(desktop::mimeappsListPath());
        QFile::remove(desktop::applicationsDirectory() + desktop::kDesktopEntryName);
    }
};

} // namespace

TEST(CommandLines, AProgramPathWithABlankIsQuoted)
{
    EXPECT_EQ(cd_player::playCommand("/usr/bin/quillon"), "/usr/bin/quillon /play");
    EXPECT_EQ(cd_player::trackFileCommand("/usr/bin/quillon"), "/usr/bin/quillon /play %1");
    // A blank in the path puts quotes around the program, while the arguments stay outside the
    // quotes.
    EXPECT_EQ(cd_player::playCommand("/opt/my apps/quillon"), "\"/opt/my apps/quillon\" /play");
    EXPECT_EQ(cd_player::trackFileCommand("/opt/my apps/quillon"), "\"/opt/my apps/quillon\" /play %1");
}

TEST_F(Registration, DefaultPlayerButtonTwiceRegistersUsThenTheOtherPlayer)
{
    program_ = "/opt/my apps/quillon";
    writeFile(desktop::mimeappsListPath(), kOtherLines);
    DefaultPlayerButtons& buttons = open().playerButtons();

    buttons.defaultPlayerButton().click();
    EXPECT_EQ(texts(), std::vector<QString>{"Default Player Set to Quillon"});
    EXPECT_EQ(shown_.back().icon, BoxIcon::Information);
    EXPECT_EQ(buttons.defaultPlayerButton().text(), "Set MSCD as default player");
    EXPECT_EQ(getSetting("Defaultplayer"), "Quillon");
    EXPECT_EQ(classes::readValue("AudioCD\\shell\\play\\command"), "\"/opt/my apps/quillon\" /play");
    EXPECT_EQ(classes::readValue("cdafile\\shell\\play\\command"), "\"/opt/my apps/quillon\" /play %1");
    EXPECT_EQ(desktopDefault(), "quillon.desktop");
    EXPECT_TRUE(readFile(desktop::applicationsDirectory() + "quillon.desktop")
                    .contains("\nExec=\"/opt/my apps/quillon\" /play %f\n"));

    // The second click registers the other player's commands and hands the desktop default back to
    // the player it belonged to.
    buttons.defaultPlayerButton().click();
    EXPECT_EQ(texts(), (std::vector<QString>{"Default Player Set to Quillon", "Default Player Set to MS CDPlayer"}));
    EXPECT_EQ(buttons.defaultPlayerButton().text(), "Set Quillon as default player");
    EXPECT_EQ(getSetting("Defaultplayer"), "MS");
    EXPECT_EQ(classes::readValue("AudioCD\\shell\\play\\command"), windowsDirectory() + "Cdplayer /play");
    EXPECT_EQ(classes::readValue("cdafile\\shell\\play\\command"), windowsDirectory() + "Cdplayer /play %1");
    // The other program's default comes back, and no other line moved.
    EXPECT_EQ(readFile(desktop::mimeappsListPath()), kOtherLines);
}

TEST_F(Registration, AutoRunTwiceSwitchesTheVerbAndTheDesktopDefault)
{
    OptionsPages& page = open();
    DefaultPlayerButtons& buttons = page.playerButtons();
    buttons.defaultPlayerButton().click();
    ASSERT_EQ(desktopDefault(), "quillon.desktop");

    buttons.autoRunButton().click();
    EXPECT_EQ(classes::readValue("AudioCD\\shell"), "play");
    EXPECT_EQ(buttons.autoRunButton().text(), "Autorun Enabled");
    EXPECT_EQ(desktopDefault(), "quillon.desktop");

    buttons.autoRunButton().click();
    EXPECT_EQ(classes::readValue("AudioCD\\shell"), "");
    EXPECT_EQ(buttons.autoRunButton().text(), "Autorun Disabled");
    EXPECT_EQ(desktopDefault(), "");
    // The single message is the one from the default-player click; AutoRun clicks add none.
    EXPECT_EQ(shown_.size(), 1u) << "AutoRun shows no message";

    // Reopened, the caption starts afresh and the next click goes on from
    // the last state: AutoPlay on again, and the desktop default back.
    page.load();
    // load() resets the caption, while the AutoRun state itself survives in the buttons.
    EXPECT_EQ(buttons.autoRunButton().text(), "AutoRun");
    buttons.autoRunButton().click();
    EXPECT_EQ(buttons.autoRunButton().text(), "Autorun Enabled");
    EXPECT_EQ(classes::readValue("AudioCD\\shell"), "play");
    EXPECT_EQ(desktopDefault(), "quillon.desktop");
}

TEST_F(Registration, DesktopDefaultFollowsBothTheCommandAndTheVerb)
{
    struct Case {
        const char* name;
        std::function<void()> steps;
        bool ours;
    };
    const QString us = program_;
    const Case cases[] = {
        {"our command, verb never written", [&] { cd_player::registerPlayer(us, us); }, true},
        {"autoplay off, then our command",
         [&] {
             cd_player::setAutoPlay(false, us);
             cd_player::registerPlayer(us, us);
         },
         false},
        {"autoplay on, other command",
         [&] {
             cd_player::setAutoPlay(true, us);
             cd_player::registerPlayer(cd_player::otherProgram(), us);
         },
         false},
        {"other command, then ours",
         [&] {
             cd_player::registerPlayer(cd_player::otherProgram(), us);
             cd_player::registerPlayer(us, us);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case resets the files itself, because the cases share one test and must not inherit
        // each other's registrations.
        SetUp();
        c.steps();
        // Ours is expected only when our command is registered last and AutoPlay was not switched
        // off first.
        EXPECT_EQ(desktopDefault(), c.ours ? "quillon.desktop" : "");
    }
}
