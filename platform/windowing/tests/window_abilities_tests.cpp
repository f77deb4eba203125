/*
 * Checks that WindowAbilities::ofPlatform denies keeping above, placement and restoring minimised
 * windows for every platform name that starts with "wayland". It also checks that all three are
 * granted for other names, the empty name included.
 */
#include "platform/windowing/window_abilities.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowAbilities, WaylandPluginsOfferNoStackingPlacingOrRestoring)
{
    struct Row {
        const char* platform;
        bool granted;
    };
    const Row rows[] = {
        {"xcb", true},      {"offscreen", true},    {"minimal", true},
        {"wayland", false}, {"wayland-egl", false}, {"wayland-xcomposite-glx", false},
        {"", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.platform);
        const WindowAbilities abilities = WindowAbilities::ofPlatform(QString::fromLatin1(row.platform));
        EXPECT_EQ(abilities.keepAbove, row.granted);
        EXPECT_EQ(abilities.placement, row.granted);
        EXPECT_EQ(abilities.restoreMinimised, row.granted);
    }
}

TEST(WindowAbilities, TheTestPlatformGrantsEverything)
{
    const WindowAbilities abilities = WindowAbilities::ofRunningPlatform();
    // Passes only when the plugin the tests run under has a name that does not start with
    // "wayland".
    EXPECT_TRUE(abilities.keepAbove && abilities.placement && abilities.restoreMinimised);
}

} // namespace
