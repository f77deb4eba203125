#pragma once
// The program's two pop-up menus: mnuPop (the hidden frmmenu's menu, offered
// by the main tray icon's right button) and the track menu trackMenu (the
// hidden frmtrackmenu's, offered by its left button). Both run modally at the
// tray icon, or at the mouse where the icon's place is unknown; the runner is
// replaceable so tests can pick an item. A StatusNotifier host shows the pop
// menu itself. The chosen item's request goes out as a signal.
#include "engine/player_views.h"

#include <QMenu>
#include <QObject>
#include <QPoint>

#include <array>
#include <functional>

enum class PopItem {
    Play,
    Stop,
    Previous,
    Next,
    Repeat,
    RepeatOne,
    Shuffle,
    Program,
    Remote,
    Restore,
    Cancel,
    About,
    Exit,
};

class PopupMenus : public QObject {
    Q_OBJECT
public:
    // Shows the menu and returns the chosen action, null when dismissed.
    using Runner = std::function<QAction*(QMenu& menu, QPoint at)>;

    PopupMenus();

    void setRunner(Runner runner) { runner_ = std::move(runner); }
    // Where the menus open; the mouse position unless told.
    void setAnchor(std::function<QPoint()> anchor) { anchor_ = std::move(anchor); }

    QMenu& popupMenu() { return pop_; }
    QMenu& trackMenu() { return track_; }
    QAction* item(PopItem which) const { return items_[static_cast<int>(which)]; }

    // Both return when the menu has closed and the chosen item has acted.
    void showPopMenu();
    void showTrackMenu();

    int trackMenuItemCount() const;
    void setTrackMenuItems(const QStringList& captions);
    void setModeChecked(ModeMenuItem item, bool checked);

signals:
    void playRequested();
    void stopRequested();
    void previousRequested();
    void nextRequested();
    // Repeat, Repeat 1, Shuffle and Program act as the deck's labels do.
    void labelCommandRequested(int label);
    // The track menu's item, counted from 0.
    void trackMenuItemChosen(int index);
    void remoteRequested();
    void restoreRequested();
    void aboutRequested();
    void exitRequested();

private:
    QAction* run(QMenu& menu);
    // An item chosen while the menu was shown by someone else: the tray's
    // host, which shows the menu at its icon.
    void chosenOutside(QAction* chosen);
    void act(QAction* chosen);

    QMenu pop_;
    QMenu track_;
    std::array<QAction*, 13> items_{};
    Runner runner_;
    std::function<QPoint()> anchor_;
    bool running_ = false;
};
