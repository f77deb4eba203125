#include "platform/windowing/window_abilities.h"

#include <QGuiApplication>

WindowAbilities WindowAbilities::ofPlatform(const QString& platformName)
{
    // Every Wayland plugin ("wayland", "wayland-egl", ...) talks to a
    // compositor through the same shell protocol, which has no request for
    // any of these.
    if (platformName.startsWith(QLatin1String("wayland")))
        return {.keepAbove = false, .placement = false, .restoreMinimised = false};
    return {};
}

WindowAbilities WindowAbilities::ofRunningPlatform()
{
    return ofPlatform(QGuiApplication::platformName());
}
