#pragma once
// The program's two pop-up menus: mnuPop (the hidden frmmenu's menu, offered
// by the main tray icon's right button) and the track menu mnuPoptrack (the
// hidden frmtrackmenu's, offered by its left button). Both run modally at the
// mouse position; the runner is replaceable so tests can pick an item.
#include "engine/player_views.h"

#include <QMenu>
#include <QObject>
#include <QPoint>

#include <array>
#include <functional>

class PlayerEngine;

enum class PopItem {
    mnuPlay,
    mnuStop,
    mnuPrev,
    mnuNext,
    mnuRepeat,
    mnuROne,
    mnuShuffle,
    mnuProgram,
    mnuRemote,
    mnuRestore,
    mnuCancel,
    mnuAbout,
    mnuExit,
};

class PopupMenus : public QObject {
    Q_OBJECT
public:
    // Shows the menu and returns the chosen action, null when dismissed.
    using Runner = std::function<QAction*(QMenu& menu, QPoint at)>;

    PopupMenus();

    void attach(PlayerEngine& engine);
    void setRunner(Runner runner) { runner_ = std::move(runner); }

    QMenu& mnuPop() { return pop_; }
    QMenu& mnuPoptrack() { return track_; }
    QAction* item(PopItem which) const { return items_[static_cast<int>(which)]; }

    // Both return when the menu has closed and the chosen item has acted.
    void showPopMenu();
    void showTrackMenu();

    int TrackMenuItemCount() const;
    void SetTrackMenuItems(const QStringList& captions);
    void SetModeChecked(ModeMenuItem item, bool checked);

signals:
    void remoteRequested();
    void restoreRequested();
    void aboutRequested();
    void exitRequested();

private:
    QAction* run(QMenu& menu);

    PlayerEngine* engine_ = nullptr;
    QMenu pop_;
    QMenu track_;
    std::array<QAction*, 13> items_{};
    Runner runner_;
};
