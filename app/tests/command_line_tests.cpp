#include "app/command_line.h"
#include "qt_print.h"

#include <gtest/gtest.h>

TEST(CommandLine, OwnOptionsComeOutAndTheRestIsThePlayersCommandLine)
{
    const CommandLine c = ParseCommandLine({"quillon", "--image", "a.cue", "/play", "--image=b.toc", "D:\\Track05.cda"});
    EXPECT_EQ(c.images, QStringList({"a.cue", "b.toc"}));
    EXPECT_EQ(c.playerArguments, "/play D:\\Track05.cda");

    EXPECT_EQ(ParseCommandLine({"quillon"}).playerArguments, "");
    // A dangling option is the player's, not a path.
    EXPECT_EQ(ParseCommandLine({"quillon", "/play", "--image"}).playerArguments, "/play --image");
}

TEST(CommandLine, TheDesktopsDiscLocationAfterPlayIsLeftOut)
{
    EXPECT_EQ(ParseCommandLine({"quillon", "/play", "/run/media/u/Audio CD"}).playerArguments, "/play");
    EXPECT_EQ(ParseCommandLine({"quillon", "/play", "cdda://sr0/"}).playerArguments, "/play");
    // A track file keeps its path, whatever the case of its extension.
    EXPECT_EQ(ParseCommandLine({"quillon", "/play", "/media/cd/Track05.CDA"}).playerArguments,
              "/play /media/cd/Track05.CDA");
    EXPECT_EQ(ParseCommandLine({"quillon", "/play"}).playerArguments, "/play");
}
