/*
 * Tests parseCommandLine. The program's own options (--image, --sim-drive, help, version) are
 * taken out, and what remains becomes the player's command line as one space-joined string. Each
 * test feeds an argument list whose first entry is the program name, then checks the action, the
 * collected fields or the rebuilt arguments.
 */
#include "app/command_line.h"
#include "testsupport/qt_print.h"

#include <gtest/gtest.h>

TEST(CommandLine, OwnOptionsComeOutAndTheRestIsThePlayersCommandLine)
{
    const CommandLine c = parseCommandLine(
        {"quillon", "--image", "a.cue", "/play", "--sim-drive", "drive.txt", "--image=b.toc", "D:\\Track05.cda"});
    // Both --image forms, the separate value and the =value, gather in order into images.
    EXPECT_EQ(c.images, QStringList({"a.cue", "b.toc"}));
    EXPECT_EQ(c.simDrive, "drive.txt");
    // The removed options leave no gap, so /play and the track path join with one space.
    EXPECT_EQ(c.playerArguments, "/play D:\\Track05.cda");

    EXPECT_EQ(c.action, CommandAction::Run);
    EXPECT_EQ(parseCommandLine({"quillon"}).playerArguments, "");
}

TEST(CommandLine, HelpVersionAndErrorsAreActionsOfTheirOwn)
{
    const struct {
        QStringList arguments;
        CommandAction action;
    } cases[] = {
        {{"quillon", "--help"}, CommandAction::Help},
        {{"quillon", "-h", "/play"}, CommandAction::Help},
        {{"quillon", "--version"}, CommandAction::Version},
        {{"quillon", "--version", "--help"}, CommandAction::Help},
        {{"quillon", "--unregister-glissor"}, CommandAction::UnregisterGlissor},
        {{"quillon", "--bogus"}, CommandAction::UsageError},
        {{"quillon", "--help", "--bogus"}, CommandAction::UsageError},
        {{"quillon", "-x"}, CommandAction::UsageError},
        // A dangling --image has no path to mount.
        {{"quillon", "/play", "--image"}, CommandAction::UsageError},
        // A track file's path after /play is the player's, whatever it starts with.
        {{"quillon", "/play", "-odd-Track01.cda"}, CommandAction::Run},
    };
    // Each failure prints its argument list, so the failing row is named.
    for (const auto& c : cases)
        EXPECT_EQ(parseCommandLine(c.arguments).action, c.action) << c.arguments.join(' ').toStdString();

    // The usage error's message names the option that was not recognised.
    const CommandLine bad = parseCommandLine({"quillon", "--bogus"});
    EXPECT_TRUE(bad.error.contains("--bogus"));
}

TEST(CommandLine, TheToolkitsOwnOptionsArePassedOverUntilItHasTakenThem)
{
    const QStringList withToolkit{"quillon", "-platform", "offscreen", "--version"};
    // With StillPresent, "-platform offscreen" is passed over as the toolkit's, so --version
    // stands; with Removed the same words count as an unknown option.
    EXPECT_EQ(parseCommandLine(withToolkit, ToolkitOptions::StillPresent).action, CommandAction::Version);
    EXPECT_EQ(parseCommandLine(withToolkit, ToolkitOptions::Removed).action, CommandAction::UsageError);
    EXPECT_EQ(parseCommandLine({"quillon", "--bogus"}, ToolkitOptions::StillPresent).action, CommandAction::UsageError);
}

TEST(CommandLine, TheDesktopsDiscLocationAfterPlayIsLeftOut)
{
    // A mounted disc's folder or a cdda address after /play is dropped, leaving /play alone.
    EXPECT_EQ(parseCommandLine({"quillon", "/play", "/run/media/u/Audio CD"}).playerArguments, "/play");
    EXPECT_EQ(parseCommandLine({"quillon", "/play", "cdda://sr0/"}).playerArguments, "/play");
    // A track file keeps its path, whatever the case of its extension.
    EXPECT_EQ(parseCommandLine({"quillon", "/play", "/media/cd/Track05.CDA"}).playerArguments,
              "/play /media/cd/Track05.CDA");
    EXPECT_EQ(parseCommandLine({"quillon", "/play"}).playerArguments, "/play");
}
