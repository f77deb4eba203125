#pragma once
// The two notification-area icons, one for the main window and one for the
// remote window. Clicks on an icon come back as the mouse codes the windows
// decode (deck::kTrayLeftButtonDown and the others). Where the desktop has no tray, a window sent there is minimised
// instead, so that it can always be found again.
#include "state/deck.h"
#include "state/player_state.h"

#include <QObject>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

class QWidget;

class TrayIcons : public QObject {
    Q_OBJECT
public:
    explicit TrayIcons(PlayerState& state);
    ~TrayIcons() override;

    // Whether the desktop shows tray icons; tests may decide it.
    void setAvailability(std::function<bool()> available) { available_ = std::move(available); }
    bool available() const { return available_(); }

    // Adds the icon for record (the window's own icon, tip) and hides the
    // window; without a tray it minimises the window.
    void sendToTray(TrayIconRecord& record, QWidget& window, const QString& tip);
    // Harmless when the icon is not shown.
    void removeIcon(TrayIconRecord& record);

    // The Qt icon behind a record; null until the record is first used.
    QSystemTrayIcon* iconOf(const TrayIconRecord& record) const;

    static int codeFor(QSystemTrayIcon::ActivationReason reason);

signals:
    void mainIconMessage(int code);
    void remoteIconMessage(int code);

private:
    std::unique_ptr<QSystemTrayIcon>& slotOf(const TrayIconRecord& record);

    PlayerState& state_;
    std::function<bool()> available_;
    std::unique_ptr<QSystemTrayIcon> main_;
    std::unique_ptr<QSystemTrayIcon> remote_;
};
