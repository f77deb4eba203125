#pragma once
// The two notification-area icons, one for the main window and one for the
// remote window. Clicks on an icon come back as the mouse codes the windows
// decode (deck::kTrayLeftButtonDown and the others). Where the desktop has no
// tray, a window sent there is minimised instead, so that it can always be
// found again.
//
// A StatusNotifier host never reports a double click: its single click (and
// its middle click) is the icon's primary activation and brings the window
// back, and it shows the main icon's menu itself, at the icon.
#include "platform/desktop/tray_host.h"
#include "state/deck.h"
#include "state/player_state.h"

#include <QObject>
#include <QPoint>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QWidget;

class TrayIcons : public QObject {
    Q_OBJECT
public:
    explicit TrayIcons(PlayerState& state);
    ~TrayIcons() override;

    // Whether the desktop shows tray icons; tests may decide it.
    void setAvailability(std::function<bool()> available) { available_ = std::move(available); }
    bool available() const { return available_(); }
    // Which host shows the icons: what detect answers when first needed
    // (the embedded icons unless told), or what a test sets.
    void setHostDetector(std::function<TrayHost()> detect) { detect_ = std::move(detect); }
    void setHost(TrayHost host) { host_ = host; }
    TrayHost host();
    // The main icon's menu, which a StatusNotifier host shows on its own.
    void setMainMenu(QMenu* menu) { mainMenu_ = menu; }

    // Adds the icon for record (the window's own icon, tip) and hides the
    // window; without a tray it minimises the window.
    void sendToTray(TrayIconRecord& record, QWidget& window, const QString& tip);
    // Harmless when the icon is not shown.
    void removeIcon(TrayIconRecord& record);

    // The Qt icon behind a record; null until the record is first used.
    QSystemTrayIcon* iconOf(const TrayIconRecord& record) const;

    // Where the menus of the main icon open: at the icon when the tray says
    // where it is, else at the mouse.
    QPoint menuAnchor() const;

    static int codeFor(QSystemTrayIcon::ActivationReason reason, TrayHost host);

signals:
    void mainIconMessage(int code);
    void remoteIconMessage(int code);

private:
    std::unique_ptr<QSystemTrayIcon>& slotOf(const TrayIconRecord& record);

    PlayerState& state_;
    std::function<bool()> available_;
    std::function<TrayHost()> detect_;
    std::optional<TrayHost> host_;
    QMenu* mainMenu_ = nullptr;
    std::unique_ptr<QSystemTrayIcon> main_;
    std::unique_ptr<QSystemTrayIcon> remote_;
};
