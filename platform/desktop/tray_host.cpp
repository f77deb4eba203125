/*
 * Decides which notification area the session offers by asking the StatusNotifier watcher on the
 * bus whether a host is registered. A missing bus, a missing watcher, a failed or slow call, or an
 * empty reply all fall back to embedded icons. Only a reply that reads as true gives
 * StatusNotifier.
 */
#include "platform/desktop/tray_host.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {
const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kHostRegistered = QStringLiteral("IsStatusNotifierHostRegistered");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr int kAnswerMs = 1000;
} // namespace

TrayHost detectTrayHost(const QDBusConnection& bus)
{
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kWatcherService))
        return TrayHost::Embedded;
    QDBusMessage get = QDBusMessage::createMethodCall(kWatcherService, kWatcherPath, kPropertiesInterface,
                                                      QStringLiteral("Get"));
    // The Properties Get call takes two arguments: the interface that owns the property (here the
    // watcher's own name) and the property name.
    get << kWatcherService << kHostRegistered;
    // A host that does not answer soon is no host to rely on.
    const QDBusMessage reply = bus.call(get, QDBus::Block, kAnswerMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return TrayHost::Embedded;
    // The property arrives wrapped in a D-Bus variant, so it is unwrapped twice before it is read
    // as a bool.
    const bool registered = reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
    return registered ? TrayHost::StatusNotifier : TrayHost::Embedded;
}
