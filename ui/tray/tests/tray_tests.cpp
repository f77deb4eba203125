/*
 * Tests the tray icons and the pop-up menus without a real desktop tray or a modal menu. Tray
 * availability, the tray host and the menu runner are injected in their place. The tests check how
 * activations map to mouse codes, which icon receives the main menu, what happens to a window sent
 * to the tray, how the track menu is rebuilt, and that a choice acts once while leaving check
 * marks to the mode.
 */
#include "state/deck.h"
#include "state/player_state.h"
#include "ui/tray/popup_menus.h"
#include "ui/tray/tray_icons.h"

#include <QMenu>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(TrayIconsTest, ActivationsBecomeTheMouseCodesEachHostMeans)
{
    // Gives the expected code for each host; 0 means the activation is ignored.
    struct Case {
        QSystemTrayIcon::ActivationReason reason;
        int embedded;
        int statusNotifier;
    };
    // A StatusNotifier host's click and middle click are its activations and
    // bring the window back; it shows the menu itself.
    const Case cases[] = {
        {QSystemTrayIcon::Trigger, deck::kTrayLeftButtonDown, deck::kTrayLeftDoubleClick},
        {QSystemTrayIcon::DoubleClick, deck::kTrayLeftDoubleClick, deck::kTrayLeftDoubleClick},
        {QSystemTrayIcon::Context, deck::kTrayRightButtonDown, 0},
        {QSystemTrayIcon::MiddleClick, 0, deck::kTrayLeftDoubleClick},
    };
    // Each reason is checked against both hosts, and streaming c.reason names the failing case in
    // the output.
    for (const Case& c : cases) {
        EXPECT_EQ(TrayIcons::codeFor(c.reason, TrayHost::Embedded), c.embedded) << c.reason;
        EXPECT_EQ(TrayIcons::codeFor(c.reason, TrayHost::StatusNotifier), c.statusNotifier) << c.reason;
    }
}

TEST(TrayIconsTest, AStatusNotifierHostIsHandedTheMainIconsMenu)
{
    PlayerState state;
    QMenu menu;
    QWidget deck;
    QWidget remote;
    // A new TrayIcons is made for each host because the context menu is attached only when an icon
    // is first created.
    for (TrayHost host : {TrayHost::Embedded, TrayHost::StatusNotifier}) {
        TrayIcons tray(state);
        tray.setAvailability([] { return true; });
        tray.setHost(host);
        tray.setMainMenu(&menu);
        tray.sendToTray(state.mainTrayIcon, deck, "Quillon");
        tray.sendToTray(state.remoteTrayIcon, remote, "QuillonRemote");
        const bool shown = host == TrayHost::StatusNotifier;
        // Only the main icon under a StatusNotifier host carries the menu; the remote icon never
        // does, under either host.
        EXPECT_EQ(tray.iconOf(state.mainTrayIcon)->contextMenu(), shown ? &menu : nullptr);
        EXPECT_EQ(tray.iconOf(state.remoteTrayIcon)->contextMenu(), nullptr);
    }
}

TEST(TrayIconsTest, SendingToTheTrayHidesOrMinimisesWithoutOne)
{
    PlayerState state;
    TrayIcons tray(state);
    QWidget window;
    window.show();

    // With no icon created yet, iconOf is null and only the added flag is cleared.
    tray.removeIcon(state.mainTrayIcon); // nothing there: harmless
    tray.setAvailability([] { return false; });
    // With no tray, the window is minimised rather than hidden, and the record is not marked as
    // added.
    tray.sendToTray(state.mainTrayIcon, window, "Quillon");
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMinimized());
    EXPECT_FALSE(state.mainTrayIcon.added);

    // The window is restored first so that the hide done by the second send can be observed.
    window.showNormal();
    tray.setAvailability([] { return true; });
    tray.sendToTray(state.remoteTrayIcon, window, "QuillonRemote");
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(state.remoteTrayIcon.added);
    ASSERT_NE(tray.iconOf(state.remoteTrayIcon), nullptr);
    EXPECT_EQ(tray.iconOf(state.remoteTrayIcon)->toolTip(), "QuillonRemote");
    // Only the remote slot was filled, so the main icon is still absent.
    EXPECT_EQ(tray.iconOf(state.mainTrayIcon), nullptr);
    tray.removeIcon(state.remoteTrayIcon);
    EXPECT_FALSE(state.remoteTrayIcon.added);
    // removeIcon hides the icon but keeps the object, so iconOf still returns it.
    EXPECT_FALSE(tray.iconOf(state.remoteTrayIcon)->isVisible());
}

TEST(PopupMenusTest, TrackMenuKeepsItsFirstItem)
{
    PopupMenus menus;
    ASSERT_EQ(menus.trackMenuItemCount(), 1);
    EXPECT_EQ(menus.trackMenu().actions()[0]->text(), "No Disc");
    // Three captions give three items; the first reuses the initial item.
    menus.setTrackMenuItems({"01. A", "02. B", "03. C"});
    EXPECT_EQ(menus.trackMenuItemCount(), 3);
    // Shrinking from three captions to one deletes items 1 and 2 and relabels item 0; the expected
    // text shows that this caption passes through unchanged.
    menus.setTrackMenuItems({"01. X"});
    ASSERT_EQ(menus.trackMenuItemCount(), 1);
    EXPECT_EQ(menus.trackMenu().actions()[0]->text(), "01. X");
}

// What a tray host that shows the menu itself sends back: the item's trigger.
TEST(PopupMenusTest, AnItemChosenInTheHostsMenuActsOnceAndKeepsItsMark)
{
    PopupMenus menus;
    QSignalSpy play(&menus, &PopupMenus::playRequested);
    QSignalSpy label(&menus, &PopupMenus::labelCommandRequested);
    // A trigger outside showPopMenu takes the chosenOutside path, just as a host's own menu does.
    menus.item(PopItem::Play)->trigger();
    EXPECT_EQ(play.count(), 1);

    QAction* shuffle = menus.item(PopItem::Shuffle);
    // The trigger toggles the checkable item and chosenOutside toggles it back, so the mark stays
    // off.
    shuffle->trigger();
    ASSERT_EQ(label.count(), 1);
    EXPECT_EQ(label.at(0).at(0).toInt(), deck::kShuffleLabel);
    EXPECT_FALSE(shuffle->isChecked());

    // Chosen in the menu the player runs itself, an item acts only once.
    menus.setRunner([&](QMenu&, QPoint) {
        // Triggering while running_ is set is ignored, so only the returned action acts, and the
        // count goes from 1 to 2 rather than 3.
        shuffle->trigger();
        return shuffle;
    });
    menus.showPopMenu();
    EXPECT_EQ(label.count(), 2);
}

TEST(PopupMenusTest, ChoosingAModeItemLeavesItsMarkToTheMode)
{
    PopupMenus menus;
    menus.setRunner([&](QMenu&, QPoint) {
        QAction* item = menus.item(PopItem::Shuffle);
        item->trigger(); // what a real menu does to a checkable item
        return item;
    });
    // The runner's trigger checked the item, but showPopMenu restores the saved mark afterwards.
    menus.showPopMenu();
    EXPECT_FALSE(menus.item(PopItem::Shuffle)->isChecked());
    // Only setModeChecked changes the mark.
    menus.setModeChecked(ModeMenuItem::Shuffle, true);
    EXPECT_TRUE(menus.item(PopItem::Shuffle)->isChecked());
}

} // namespace
