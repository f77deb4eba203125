/*
 * Keeps at most one QSystemTrayIcon for each of the main and remote records. An icon is created by
 * its first sendToTray and kept for the life of the object; removeIcon only hides it. Records are
 * matched to slots by address against state_.remoteTrayIcon. Activations pass through codeFor and
 * go out as a signal unless the code is 0. The host is detected once and then cached.
 */
#include "ui/tray/tray_icons.h"

#include <QCursor>
#include <QWidget>

TrayIcons::TrayIcons(PlayerState& state)
    : state_(state), available_([] { return QSystemTrayIcon::isSystemTrayAvailable(); })
{}

TrayIcons::~TrayIcons() = default;

TrayHost TrayIcons::host()
{
    // The answer is cached, so a detector is consulted at most once; setHost overrides it at any
    // time.
    if (!host_)
        host_ = detect_ ? detect_() : TrayHost::Embedded;
    return *host_;
}

int TrayIcons::codeFor(QSystemTrayIcon::ActivationReason reason, TrayHost host)
{
    if (host == TrayHost::StatusNotifier) {
        switch (reason) {
        case QSystemTrayIcon::Trigger:
        case QSystemTrayIcon::MiddleClick:
        case QSystemTrayIcon::DoubleClick:
            return deck::kTrayLeftDoubleClick;
        default:
            // The host shows the menu itself.
            return 0;
        }
    }
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        return deck::kTrayLeftButtonDown;
    case QSystemTrayIcon::DoubleClick:
        return deck::kTrayLeftDoubleClick;
    case QSystemTrayIcon::Context:
        return deck::kTrayRightButtonDown;
    default:
        return 0;
    }
}

QPoint TrayIcons::menuAnchor() const
{
    const QRect place = main_ ? main_->geometry() : QRect();
    // When the tray does not report the icon's place, the geometry is an invalid QRect, and the
    // menu falls back to the mouse position.
    return place.isValid() ? place.bottomLeft() : QCursor::pos();
}

std::unique_ptr<QSystemTrayIcon>& TrayIcons::slotOf(const TrayIconRecord& record)
{
    // Any record other than the remote one refers to the main slot.
    return &record == &state_.remoteTrayIcon ? remote_ : main_;
}

QSystemTrayIcon* TrayIcons::iconOf(const TrayIconRecord& record) const
{
    return &record == &state_.remoteTrayIcon ? remote_.get() : main_.get();
}

void TrayIcons::sendToTray(TrayIconRecord& record, QWidget& window, const QString& tip)
{
    // The tip is stored even when no tray is available.
    record.tip = tip;
    if (!available()) {
        window.showMinimized();
        return;
    }
    std::unique_ptr<QSystemTrayIcon>& icon = slotOf(record);
    if (!icon) {
        icon = std::make_unique<QSystemTrayIcon>();
        const bool remote = &record == &state_.remoteTrayIcon;
        // The context menu is attached only when the icon is created, so a later setMainMenu or
        // host change leaves an existing icon untouched.
        if (!remote && host() == TrayHost::StatusNotifier)
            icon->setContextMenu(mainMenu_);
        connect(icon.get(), &QSystemTrayIcon::activated, this, [this, remote](QSystemTrayIcon::ActivationReason why) {
            const int code = codeFor(why, host());
            // A code of 0 means that this host and reason call for no message.
            if (code == 0)
                return;
            if (remote)
                emit remoteIconMessage(code);
            else
                emit mainIconMessage(code);
        });
    }
    // The icon and tip are refreshed on every send, not only at creation.
    icon->setIcon(window.windowIcon());
    icon->setToolTip(tip);
    icon->show();
    record.added = true;
    window.hide();
}

void TrayIcons::removeIcon(TrayIconRecord& record)
{
    if (QSystemTrayIcon* icon = iconOf(record))
        icon->hide();
    // The flag is cleared even when no icon exists.
    record.added = false;
}
