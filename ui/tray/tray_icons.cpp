#include "ui/tray/tray_icons.h"

#include <QWidget>

TrayIcons::TrayIcons(PlayerState& state)
    : state_(state), available_([] { return QSystemTrayIcon::isSystemTrayAvailable(); })
{}

TrayIcons::~TrayIcons() = default;

int TrayIcons::codeFor(QSystemTrayIcon::ActivationReason reason)
{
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

std::unique_ptr<QSystemTrayIcon>& TrayIcons::slotOf(const TrayIconRecord& record)
{
    return &record == &state_.remoteTrayIcon ? remote_ : main_;
}

QSystemTrayIcon* TrayIcons::iconOf(const TrayIconRecord& record) const
{
    return &record == &state_.remoteTrayIcon ? remote_.get() : main_.get();
}

void TrayIcons::sendToTray(TrayIconRecord& record, QWidget& window, const QString& tip)
{
    record.tip = tip;
    if (!available()) {
        window.showMinimized();
        return;
    }
    std::unique_ptr<QSystemTrayIcon>& icon = slotOf(record);
    if (!icon) {
        icon = std::make_unique<QSystemTrayIcon>();
        const bool remote = &record == &state_.remoteTrayIcon;
        connect(icon.get(), &QSystemTrayIcon::activated, this, [this, remote](QSystemTrayIcon::ActivationReason why) {
            const int code = codeFor(why);
            if (code == 0)
                return;
            if (remote)
                emit remoteIconMessage(code);
            else
                emit mainIconMessage(code);
        });
    }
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
    record.added = false;
}
