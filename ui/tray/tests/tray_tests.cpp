#include "state/deck.h"
#include "state/player_state.h"
#include "ui/tray/popup_menus.h"
#include "ui/tray/tray_icons.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(TrayIconsTest, ActivationsBecomeTheMouseCodes)
{
    EXPECT_EQ(TrayIcons::codeFor(QSystemTrayIcon::Trigger), deck::kTrayLeftButtonDown);
    EXPECT_EQ(TrayIcons::codeFor(QSystemTrayIcon::DoubleClick), deck::kTrayLeftDoubleClick);
    EXPECT_EQ(TrayIcons::codeFor(QSystemTrayIcon::Context), deck::kTrayRightButtonDown);
    EXPECT_EQ(TrayIcons::codeFor(QSystemTrayIcon::MiddleClick), 0);
}

TEST(TrayIconsTest, SendingToTheTrayHidesOrMinimisesWithoutOne)
{
    PlayerState state;
    TrayIcons tray(state);
    QWidget window;
    window.show();

    tray.RemoveIcon(state.MainTrayIcon); // nothing there: harmless
    tray.setAvailability([] { return false; });
    tray.SendToTray(state.MainTrayIcon, window, "Quillon");
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMinimized());
    EXPECT_FALSE(state.MainTrayIcon.added);

    window.showNormal();
    tray.setAvailability([] { return true; });
    tray.SendToTray(state.RemoteTrayIcon, window, "QuillonRemote");
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(state.RemoteTrayIcon.added);
    ASSERT_NE(tray.iconOf(state.RemoteTrayIcon), nullptr);
    EXPECT_EQ(tray.iconOf(state.RemoteTrayIcon)->toolTip(), "QuillonRemote");
    EXPECT_EQ(tray.iconOf(state.MainTrayIcon), nullptr);
    tray.RemoveIcon(state.RemoteTrayIcon);
    EXPECT_FALSE(state.RemoteTrayIcon.added);
    EXPECT_FALSE(tray.iconOf(state.RemoteTrayIcon)->isVisible());
}

TEST(PopupMenusTest, TrackMenuKeepsItsFirstItem)
{
    PopupMenus menus;
    ASSERT_EQ(menus.TrackMenuItemCount(), 1);
    EXPECT_EQ(menus.mnuPoptrack().actions()[0]->text(), "No Disc");
    menus.SetTrackMenuItems({"01. A", "02. B", "03. C"});
    EXPECT_EQ(menus.TrackMenuItemCount(), 3);
    menus.SetTrackMenuItems({"01. X"});
    ASSERT_EQ(menus.TrackMenuItemCount(), 1);
    EXPECT_EQ(menus.mnuPoptrack().actions()[0]->text(), "01. X");
}

TEST(PopupMenusTest, ChoosingAModeItemLeavesItsMarkToTheMode)
{
    PopupMenus menus;
    menus.setRunner([&](QMenu&, QPoint) {
        QAction* item = menus.item(PopItem::mnuShuffle);
        item->trigger(); // what a real menu does to a checkable item
        return item;
    });
    menus.showPopMenu();
    EXPECT_FALSE(menus.item(PopItem::mnuShuffle)->isChecked());
    menus.SetModeChecked(ModeMenuItem::Shuffle, true);
    EXPECT_TRUE(menus.item(PopItem::mnuShuffle)->isChecked());
}

} // namespace
