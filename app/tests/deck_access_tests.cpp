// The player as a screen reader meets it once the program has wired it: the
// deck's controls named, the sliders holding the levels the mixer keeps, the
// mode check boxes following the player, the board reading as the track it
// announces, and the remote's keys and title.
#include "app/tests/deck_fixture.h"
#include "slider/host/ax_slider_host.h"
#include "state/deck.h"
#include "testsupport/table_row.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QCoreApplication>
#include <QPushButton>

#include <utility>

namespace {

using namespace deck_fixture;

// Asks Qt's accessibility layer for the interface a screen reader would get for object; the
// helpers below assume one exists.
QAccessibleInterface* accessOf(QObject& object)
{
    return QAccessible::queryAccessibleInterface(&object);
}

QString nameOf(QObject& object)
{
    return accessOf(object)->text(QAccessible::Name);
}

// Runs a named accessibility action on control, then delivers the queued meta-calls it posted, so
// queued connections have reached the player before the test looks.
void act(QObject& control, const QString& action)
{
    accessOf(control)->actionInterface()->doAction(action);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// Adds a shortcut from the whole-deck fixture to the started program's main window.
class DeckAccess : public Deck {
protected:
    MainWindow& main() { return app_->main(); }
};

TEST_F(DeckAccess, TransportAndSlidersAreNamedAsThePlayerBuildsThem)
{
    start();
    struct Case {
        QObject* control;
        const char* name;
        QAccessible::Role role;
    };
    // Each row pairs a control with its expected accessible name and role; SCOPED_TRACE tags a
    // failing check with its row.
    const Case cases[] = {
        {&main().transport(Transport::BEject), "Eject", QAccessible::Button},
        {&main().transport(Transport::BPlay), "Play", QAccessible::Button},
        {&main().transport(Transport::BFF), "Fast Forward", QAccessible::Button},
        {main().masterVolumeSlider()->widget(), "Master Volume", QAccessible::Slider},
        {main().cdVolumeSlider()->widget(), "CD Audio Volume", QAccessible::Slider},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tableRow(cases, c));
        EXPECT_EQ(nameOf(*c.control), c.name);
        EXPECT_EQ(accessOf(*c.control)->role(), c.role);
    }
}

TEST_F(DeckAccess, ASlidersValueIsTheLevelAndSettingItKeepsIt)
{
    start();
    QAccessibleValueInterface* cd = accessOf(*main().cdVolumeSlider()->widget())->valueInterface();
    ASSERT_NE(cd, nullptr);
    // Before any change, the slider reports the CD level that the player state holds.
    EXPECT_EQ(cd->currentValue().toInt(), app_->state().cdVolume);

    const int saves = mixer_.saves;
    // A level of 300 on the 0..655 scale goes to the mixer as 30000, and both the state and the
    // slider follow it.
    cd->setCurrentValue(300);
    EXPECT_EQ(app_->state().cdVolume, 300);
    EXPECT_EQ(cd->currentValue().toInt(), 300);
    EXPECT_EQ(mixer_.writes.back(), "cd.volume=30000");
    // Kept as a drag's end keeps it.
    EXPECT_EQ(mixer_.saves, saves + 1);
}

TEST_F(DeckAccess, ModeCheckBoxesFollowThePlayerWhoeverChangesTheMode)
{
    startWithDisc();
    HotLabel& repeat = main().indicator(deck::kRepeatLabel);
    HotLabel& shuffle = main().indicator(deck::kShuffleLabel);
    EXPECT_FALSE(accessOf(repeat)->state().checked);

    // Toggling Repeat through the accessibility action sets the mode, and the check box then
    // reports itself checked.
    act(repeat, QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(app_->state().playMode, PlayMode::Repeat);
    EXPECT_TRUE(accessOf(repeat)->state().checked);

    // A mode change made through the engine rather than the check box must still move the checked
    // state from Repeat to Shuffle; a second Shuffle command returns to Normal.
    app_->engine().applyLabelCommand(deck::kShuffleLabel);
    EXPECT_FALSE(accessOf(repeat)->state().checked);
    EXPECT_TRUE(accessOf(shuffle)->state().checked);

    app_->engine().applyLabelCommand(deck::kShuffleLabel);
    EXPECT_EQ(app_->state().playMode, PlayMode::Normal);
    EXPECT_FALSE(accessOf(shuffle)->state().checked);
}

TEST_F(DeckAccess, TheBoardReadsAsTheTrackItAnnounces)
{
    startWithDisc();
    // Naming track 2 before going to it lets the board announce that title, which becomes its
    // accessible name.
    app_->record().trackNames[2] = QStringLiteral("Second Song");
    app_->engine().goToTrack(2);
    EXPECT_EQ(nameOf(main().boardBox()), "Second Song");
    EXPECT_EQ(accessOf(main().boardBox())->role(), QAccessible::StaticText);
}

TEST_F(DeckAccess, TheRemotesKeysAreNamedAndItsTitleSaysWhatItIs)
{
    startWithDisc("25"); // every key lit: a disabled key has no action
    RemoteWindow& remote = app_->remote();
    // Loading the remote builds its keys so they can be looked up.
    remote.load();
    EXPECT_EQ(remote.windowTitle(), "Quillon – Remote");
    // Pairs each remote key with its expected accessible name; every one must be a button that
    // offers the press action.
    const std::pair<QObject*, const char*> keys[] = {
        {&remote.button(RemoteWindow::PictureKey::Play), "Play"},
        {&remote.button(RemoteWindow::PictureKey::FastForward), "Fast Forward"},
        {&remote.button(RemoteWindow::PictureKey::VolumeUp), "Volume Up"},
        {&remote.trackKey(4), "Track 4"},
        {&remote.tensKey(20), "+20"},
        {&remote.modeKey(), "Play Mode"},
    };
    for (const auto& [key, name] : keys) {
        SCOPED_TRACE(name);
        EXPECT_EQ(nameOf(*key), name);
        EXPECT_EQ(accessOf(*key)->role(), QAccessible::Button);
        EXPECT_TRUE(
            accessOf(*key)->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
}

} // namespace
