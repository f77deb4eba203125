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

    tray.removeIcon(state.mainTrayIcon); // nothing there: harmless
    tray.setAvailability([] { return false; });
    tray.sendToTray(state.mainTrayIcon, window, "Quillon");
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMinimized());
    EXPECT_FALSE(state.mainTrayIcon.added);

    window.showNormal();
    tray.setAvailability([] { return true; });
    tray.sendToTray(state.remoteTrayIcon, window, "QuillonRemote");
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(state.remoteTrayIcon.added);
    ASSERT_NE(tray.iconOf(state.remoteTrayIcon), nullptr);
    EXPECT_EQ(tray.iconOf(state.remoteTrayIcon)->toolTip(), "QuillonRemote");
    EXPECT_EQ(tray.iconOf(state.mainTrayIcon), nullptr);
    tray.removeIcon(state.remoteTrayIcon);
    EXPECT_FALSE(state.remoteTrayIcon.added);
    EXPECT_FALSE(tray.iconOf(state.remoteTrayIcon)->isVisible());
}

TEST(PopupMenusTest, TrackMenuKeepsItsFirstItem)
{
    PopupMenus menus;
    ASSERT_EQ(menus.trackMenuItemCount(), 1);
    EXPECT_EQ(menus.trackMenu().actions()[0]->text(), "No Disc");
    menus.setTrackMenuItems({"01. A", "02. B", "03. C"});
    EXPECT_EQ(menus.trackMenuItemCount(), 3);
    menus.setTrackMenuItems({"01. X"});
    ASSERT_EQ(menus.trackMenuItemCount(), 1);
    EXPECT_EQ(menus.trackMenu().actions()[0]->text(), "01. X");
}

TEST(PopupMenusTest, ChoosingAModeItemLeavesItsMarkToTheMode)
{
    PopupMenus menus;
    menus.setRunner([&](QMenu&, QPoint) {
        QAction* item = menus.item(PopItem::Shuffle);
        item->trigger(); // what a real menu does to a checkable item
        return item;
    });
    menus.showPopMenu();
    EXPECT_FALSE(menus.item(PopItem::Shuffle)->isChecked());
    menus.setModeChecked(ModeMenuItem::Shuffle, true);
    EXPECT_TRUE(menus.item(PopItem::Shuffle)->isChecked());
}

} // namespace
