// The deck on a window system that denies some of what X11 allows (a
// Wayland compositor keeps stacking, placing and un-minimising to itself):
// nothing claims to do what cannot be done, nothing saves places that are
// not real, and the desktop's Raise brings the deck back from anywhere.
#include "app/mpris_binding.h"
#include "app/tests/deck_fixture.h"
#include "state/settings_keys.h"
#include "ui/cddb/match_chooser.h"
#include "ui/common/twips.h"
#include "ui/common/window_ability_tips.h"
#include "ui/main/main_texts.h"

#include <QEvent>
#include <QWindow>

#include <functional>

namespace {

using namespace deck_fixture;
using namespace setting_keys;

constexpr WindowAbilities kWayland{.keepAbove = false, .placement = false, .restoreMinimised = false};

HotLabel& topCaption(MainWindow& main)
{
    return main.strip().caption(static_cast<int>(StripButton::Top));
}

TEST_F(Deck, WithoutKeepAboveTopIsGreyedOutSaysWhyAndNeverFlips)
{
    windows_ = kWayland;
    saveSetting(kTop, kTrue);
    start();
    MainWindow& main = app_->main();
    EXPECT_EQ(main.topCaption(), main_texts::kTopCaption) << "not top-most, whatever the setting says";
    EXPECT_FALSE(topCaption(main).isEnabled());
    EXPECT_EQ(topCaption(main).toolTip(), window_ability_tips::kNoKeepAbove);

    main.stripClicked(static_cast<int>(StripButton::Top));
    EXPECT_EQ(main.topCaption(), main_texts::kTopCaption);
    EXPECT_FALSE(main.isTopMost());
    EXPECT_FALSE(main.windowHandle()->flags() & Qt::WindowStaysOnTopHint);

    app_->shutdown();
    EXPECT_EQ(getSetting(kTop), kTrue) << "kept for a desktop that keeps windows above";
}

TEST_F(Deck, WithKeepAboveTopStaysOffered)
{
    saveSetting(kTop, kTrue);
    start();
    EXPECT_EQ(app_->main().topCaption(), main_texts::kNormalCaption);
    EXPECT_TRUE(topCaption(app_->main()).isEnabled());
    EXPECT_TRUE(topCaption(app_->main()).toolTip().isEmpty());
    EXPECT_TRUE(app_->main().windowHandle()->flags() & Qt::WindowStaysOnTopHint);
}

// Where windows cannot be placed they read 0,0 wherever they are: saving
// that would later put the deck in the corner of a desktop that can place it.
TEST_F(Deck, WithoutPlacementNoPositionIsUsedOrSaved)
{
    windows_ = kWayland;
    saveSetting(kSavePos, kTrue);
    saveSetting(kSaveRemotePos, kTrue);
    const QString saved[] = {QStringLiteral("1500"), QStringLiteral("750"), QStringLiteral("3000"),
                             QStringLiteral("1200")};
    const QString* keys[] = {&kPositionX, &kPositionY, &kPositionRX, &kPositionRY};
    for (int i = 0; i < 4; ++i)
        saveSetting(*keys[i], saved[i]);
    start();
    app_->remote().showRemote();
    EXPECT_NE(app_->main().pos(), QPoint(twips::toPixels(1500), twips::toPixels(750)));
    EXPECT_NE(app_->remote().pos(), QPoint(twips::toPixels(3000), twips::toPixels(1200)));

    app_->main().move(0, 0);
    app_->remote().move(0, 0);
    app_->shutdown();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(getSetting(*keys[i]), saved[i]) << keys[i]->toStdString();
}

// Counts the deck's hiding, which on a compositor that never un-minimises is
// how the deck is mapped afresh.
class HideCounter : public QObject {
public:
    int hides = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            ++hides;
        return false;
    }
};

TEST_F(Deck, RaiseBringsTheDeckBackFromHiddenMinimisedOrTheTray)
{
    struct Way {
        const char* name;
        std::function<void(QuillonApp&)> putAway;
        bool visibleWhileAway; // minimised, still mapped
    };
    const Way ways[] = {
        {"hidden", [](QuillonApp& app) { app.main().hide(); }, false},
        {"minimised", [](QuillonApp& app) { app.main().stripClicked(static_cast<int>(StripButton::Min)); }, true},
        {"in the tray",
         [](QuillonApp& app) {
             app.tray().setAvailability([] { return true; });
             app.main().stripClicked(static_cast<int>(StripButton::Tray));
         },
         false},
        {"minimised for want of a tray",
         [](QuillonApp& app) {
             app.tray().setAvailability([] { return false; });
             app.main().stripClicked(static_cast<int>(StripButton::Tray));
         },
         true},
    };
    for (const WindowAbilities& abilities : {WindowAbilities{}, kWayland}) {
        SCOPED_TRACE(abilities.restoreMinimised ? "un-minimising desktop" : "compositor");
        app_.reset();
        windows_ = abilities;
        start();
        MprisBinding binding(*app_);
        HideCounter counter;
        app_->main().installEventFilter(&counter);
        for (const Way& way : ways) {
            SCOPED_TRACE(way.name);
            way.putAway(*app_);
            ASSERT_EQ(app_->main().isVisible(), way.visibleWhileAway);
            ASSERT_TRUE(!app_->main().isVisible() || app_->main().isMinimized());
            counter.hides = 0;

            binding.raise();
            EXPECT_TRUE(app_->main().isVisible());
            EXPECT_FALSE(app_->main().isMinimized());
            EXPECT_FALSE(app_->state().mainTrayIcon.added);
            // A minimised deck is mapped afresh only where showing it does
            // not bring it back.
            EXPECT_EQ(counter.hides, way.visibleWhileAway && !abilities.restoreMinimised ? 1 : 0);
        }
        app_->main().removeEventFilter(&counter);
    }
}

// Without a tray the remote's minimise button minimises it; RM brings it back
// even where showing it does not un-minimise it.
TEST_F(Deck, RmBringsBackTheRemoteMinimisedForWantOfATray)
{
    windows_ = kWayland;
    start();
    RemoteWindow& remote = app_->remote();
    remote.showRemote();
    emit remote.minimiseRequested();
    ASSERT_TRUE(remote.isMinimized());
    HideCounter counter;
    remote.installEventFilter(&counter);

    app_->main().stripClicked(static_cast<int>(StripButton::Remote));
    EXPECT_TRUE(remote.isVisible());
    EXPECT_FALSE(remote.isMinimized());
    EXPECT_EQ(counter.hides, 1) << "mapped afresh";
    remote.removeEventFilter(&counter);
}

// A compositor learns that a window has one size from its equal least and
// greatest sizes, and then offers no maximising; nor may the window ask.
TEST_F(Deck, FixedSizeWindowsOfferNoMaximise)
{
    start();
    app_->remote().showRemote();
    MatchChooser chooser({});
    for (const QWidget* window : {static_cast<QWidget*>(&app_->main()), static_cast<QWidget*>(&app_->remote()),
                                  static_cast<QWidget*>(&chooser)}) {
        SCOPED_TRACE(window->metaObject()->className());
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
        EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    }
}

} // namespace
