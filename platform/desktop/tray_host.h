#pragma once
// Which kind of notification area the desktop offers. A StatusNotifier host
// (what the watcher on the session bus reports) shows icons drawn from D-Bus
// and reports a single click as the icon's primary activation, never a double
// click; the older embedded icons report every click as it happens. Qt picks
// the same way when it creates an icon.
#include <QDBusConnection>

enum class TrayHost { Embedded, StatusNotifier };

TrayHost detectTrayHost(const QDBusConnection& bus = QDBusConnection::sessionBus());
