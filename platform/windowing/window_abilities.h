#pragma once
// What the window system lets the player do with its own windows. An X11
// window manager keeps a window above the others when asked, puts it where
// the program says and reports where it is, and brings a minimised window
// back when the program shows it. A Wayland compositor keeps all of that to
// itself: a client cannot stack its windows, cannot choose or learn their
// places (they read 0,0), and is never told that a minimised window is back.
// The windows are handed one of these and offer only what it allows.
#include <QString>

struct WindowAbilities {
    // A window can ask to stay above the others.
    bool keepAbove = true;
    // A window can be put at a place on the screen, and its place read back.
    bool placement = true;
    // A minimised window comes back when the program shows it normally.
    bool restoreMinimised = true;

    // What the Qt platform plugin of that name allows.
    static WindowAbilities ofPlatform(const QString& platformName);
    // What the platform this application runs on allows.
    static WindowAbilities ofRunningPlatform();
};
