// What the user asks for in the deck, the remote and the pop-up menu reaches
// the engine operation it names: each request, made on a playing disc, leaves
// the device, the displays and the player's state exactly as that operation
// called on a twin deck does.
#include "app/tests/deck_fixture.h"
#include "state/deck.h"
#include "testsupport/qt_print.h"
#include "ui/tray/tray_texts.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QMenu>

#include <functional>

using namespace deck_fixture;

namespace {

// What a request leaves behind.
struct Outcome {
    // Only the commands sent during the step, not those sent while the deck started and went to
    // track 3.
    Strings sent;
    PlayMode mode = PlayMode::NoDisc;
    TimeMode timeMode = TimeMode::TrackElapsed;
    int track = 0;
    bool stopped = false;
    bool paused = false;
    // Read from the engine and not from the state, because holding is not part of PlayerState
    // here.
    bool holding = false;
    bool scrollTitles = false;
    bool showArtist = false;
    QString board;
    QString time;
    QString remote;
    // The number of message boxes raised on this deck. boxes_ is cleared in after, so the start-up
    // counts too, the same way on both decks.
    std::size_t boxes = 0;

    // The defaulted comparison checks every member, so any difference in commands, state or
    // captions fails the case.
    bool operator==(const Outcome&) const = default;
};

// Google Test calls this to print Outcome values when they differ, so a failure shows both
// outcomes. Enums are printed as their numbers.
void PrintTo(const Outcome& o, std::ostream* out)
{
    *out << "sent {";
    for (const std::string& command : o.sent)
        *out << " \"" << command << '"';
    *out << " } mode " << int(o.mode) << " time mode " << int(o.timeMode) << " track " << o.track << " stopped "
         << o.stopped << " paused " << o.paused << " holding " << o.holding << " board \"" << o.board.toStdString()
         << "\" time \"" << o.time.toStdString() << "\" remote \"" << o.remote.toStdString() << "\" boxes " << o.boxes;
}

class RequestWiring : public Deck {
protected:
    struct Case {
        const char* what;
        // The request as the user makes it, and the operation it stands for.
        std::function<void()> request;
        std::function<void()> operation;
    };

    MainWindow& main() { return app_->main(); }
    RemoteWindow& remote() { return app_->remote(); }
    PlayerEngine& engine() { return app_->engine(); }

    // The pop-up menu's item of that caption, chosen.
    void choose(const QString& caption)
    {
        // The runner replaces showing the menu. It returns the first action whose text equals the
        // caption exactly, or nullptr when none does.
        app_->menus().setRunner([caption](QMenu& menu, QPoint) -> QAction* {
            for (QAction* action : menu.actions())
                if (action->text() == caption)
                    return action;
            return nullptr;
        });
        app_->menus().showPopMenu();
    }

    // A fresh deck playing track 3 of twelve, then step.
    Outcome after(const std::function<void()>& step)
    {
        // Each run builds a new deck, so the request and the operation start from the same state
        // and neither sees what the other left.
        app_.reset();
        boxes_.clear();
        // Reported as stopped while the deck starts and goes to track 3, then as playing, so the
        // step acts on a playing disc.
        device_.answer("status cd_1 mode", "stopped");
        startWithDisc("12");
        // Shuffle draws the same tracks on both decks.
        engine().setRandomSource([n = 0]() mutable { return (n++ % 10) / 10.0; });
        engine().goToTrack(3);
        device_.answer("status cd_1 mode", "playing");
        const std::size_t before = device_.sent.size();
        step();
        Outcome o;
        o.sent.assign(device_.sent.begin() + static_cast<std::ptrdiff_t>(before), device_.sent.end());
        const PlayerState& s = app_->state();
        o.mode = s.playMode;
        o.timeMode = s.timeMode;
        o.track = s.currentTrack;
        o.stopped = s.stopped;
        o.paused = s.paused;
        o.holding = engine().holding();
        o.scrollTitles = s.scrollLongTitles;
        o.showArtist = s.showArtist;
        o.board = app_->messageBoard().caption();
        o.time = app_->timeLcd().caption();
        o.remote = app_->remoteLcd().caption();
        o.boxes = boxes_.size();
        return o;
    }

    void expectSameAsOperations(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // The request runs on one fresh deck and the operation on another. Their outcomes must
            // match member for member.
            EXPECT_EQ(after(c.request), after(c.operation));
        }
    }
};

TEST_F(RequestWiring, DeckControlsAndKeys)
{
    // Returns a pointer so that emit can fire the transport image's signals directly, without
    // mouse events.
    auto image = [this](Transport which) { return &main().transport(which); };
    expectSameAsOperations({
        {"play", [&] { emit image(Transport::BPlay)->clicked(); }, [&] { engine().play(); }},
        {"pause", [&] { emit image(Transport::BPause)->clicked(); }, [&] { engine().pauseResume(); }},
        {"stop", [&] { emit image(Transport::BStop)->clicked(); }, [&] { engine().stopPlayback(); }},
        {"eject", [&] { emit image(Transport::BEject)->clicked(); }, [&] { engine().ejectOrClose(); }},
        {"next", [&] { emit image(Transport::BNext)->clicked(); }, [&] { engine().skipNext(); }},
        {"previous", [&] { emit image(Transport::BPrev)->clicked(); }, [&] { engine().skipPrevious(); }},
        {"fast-forward held", [&] { emit image(Transport::BFF)->pressed(); }, [&] { engine().holdFastForward(); }},
        {"rewind held", [&] { emit image(Transport::BRR)->pressed(); }, [&] { engine().holdRewind(); }},
        {"fast-forward let go",
         [&] {
             emit image(Transport::BFF)->pressed();
             emit image(Transport::BFF)->released();
         },
         [&] {
             engine().holdFastForward();
             engine().releaseHold();
         }},
        {"rewind let go",
         [&] {
             emit image(Transport::BRR)->pressed();
             emit image(Transport::BRR)->released();
         },
         [&] {
             engine().holdRewind();
             engine().releaseHold();
         }},
        {"repeat label", [&] { emit main().indicator(deck::kRepeatLabel).clicked(); },
         [&] { engine().applyLabelCommand(deck::kRepeatLabel); }},
        {"shuffle label", [&] { emit main().indicator(deck::kShuffleLabel).clicked(); },
         [&] { engine().applyLabelCommand(deck::kShuffleLabel); }},
        {"remaining label", [&] { emit main().indicator(3).clicked(); }, [&] { engine().applyLabelCommand(3); }},
        {"track number", [&] { emit main().trackNumber(6).clicked(); }, [&] { engine().trackNumberClicked(6); }},
        {"drive", [&] { emit main().driveIndicator(1).clicked(); }, [&] { engine().chooseDrive(1); }},
        {"artist line", [&] { emit main().artistLine().clicked(); }, [&] { engine().artistLineClicked(); }},
        {"board right button", [&] { emit main().boardBox().mousePressed(Qt::RightButton, QPoint()); },
         [&] { engine().messageBoardRightClick(); }},
        {"board left button", [&] { emit main().boardBox().mousePressed(Qt::LeftButton, QPoint()); }, [] {}},
        {"key B", [&] { type(Qt::Key_B); }, [&] { engine().skipPrevious(); }},
        {"key N", [&] { type(Qt::Key_N); }, [&] { engine().skipNext(); }},
        {"key P", [&] { type(Qt::Key_P); }, [&] { engine().pauseResume(); }},
        {"key S", [&] { type(Qt::Key_S, Qt::ShiftModifier); }, [&] { engine().stopPlayback(); }},
        {"key Space", [&] { type(Qt::Key_Space); }, [&] { engine().playPause(); }},
        {"key Enter", [&] { type(Qt::Key_Return); }, [&] { engine().play(); }},
        {"key Right", [&] { type(Qt::Key_Right); }, [&] { engine().skipNext(); }},
        {"key Left", [&] { type(Qt::Key_Left); }, [&] { engine().skipPrevious(); }},
        {"key Shift+Right pressed",
         [&] {
             // Unlike type, only a press event is sent here, so the result must match a hold that
             // is never released.
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
             QApplication::sendEvent(&main(), &press);
         },
         [&] { engine().holdFastForward(); }},
        {"key Shift+Left pressed and let go", [&] { type(Qt::Key_Left, Qt::ShiftModifier); },
         [&] {
             engine().holdRewind();
             engine().releaseHold();
         }},
    });
}

// What a screen reader's action does is what the mouse does.
TEST_F(RequestWiring, ScreenReaderActions)
{
    auto act = [](QObject& control, const QString& action) {
        // The action is done through the accessibility interface. The posted meta-calls are then
        // delivered, so anything the action queued runs before after reads the outcome.
        QAccessible::queryAccessibleInterface(&control)->actionInterface()->doAction(action);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    };
    const QString press = QAccessibleActionInterface::pressAction();
    const QString toggle = QAccessibleActionInterface::toggleAction();
    auto image = [this](Transport which) -> QObject& { return main().transport(which); };
    expectSameAsOperations({
        {"play", [&] { act(image(Transport::BPlay), press); }, [&] { engine().play(); }},
        {"stop", [&] { act(image(Transport::BStop), press); }, [&] { engine().stopPlayback(); }},
        {"fast-forward", [&] { act(image(Transport::BFF), press); },
         [&] {
             engine().holdFastForward();
             engine().releaseHold();
         }},
        {"rewind", [&] { act(image(Transport::BRR), press); },
         [&] {
             engine().holdRewind();
             engine().releaseHold();
         }},
        {"repeat", [&] { act(main().indicator(deck::kRepeatLabel), toggle); },
         [&] { engine().applyLabelCommand(deck::kRepeatLabel); }},
        {"track number", [&] { act(main().trackNumber(6), press); }, [&] { engine().trackNumberClicked(6); }},
    });
}

TEST_F(RequestWiring, RemoteButtons)
{
    using PictureKey = RemoteWindow::PictureKey;
    auto click = [this](PictureKey which) { remote().button(which).click(); };
    expectSameAsOperations({
        {"play", [&] { click(PictureKey::Play); }, [&] { engine().play(); }},
        {"pause", [&] { click(PictureKey::Pause); }, [&] { engine().pauseResume(); }},
        {"stop", [&] { click(PictureKey::Stop); }, [&] { engine().stopPlayback(); }},
        {"eject", [&] { click(PictureKey::Eject); }, [&] { engine().ejectOrClose(); }},
        {"next", [&] { click(PictureKey::Next); }, [&] { engine().skipNext(); }},
        {"previous", [&] { click(PictureKey::Previous); }, [&] { engine().skipPrevious(); }},
        // The remote's fast-forward and rewind step once per click.
        {"fast-forward", [&] { click(PictureKey::FastForward); }, [&] { engine().fastForward(); }},
        {"rewind", [&] { click(PictureKey::Rewind); }, [&] { engine().rewind(); }},
        {"mode", [&] { remote().modeKey().click(); }, [&] { engine().cycleMode(); }},
        {"key 4", [&] { keyIn(remote(), Qt::Key_4); }, [&] { engine().pressRemoteTrack(4); }},
        {"key Space", [&] { keyIn(remote(), Qt::Key_Space); }, [&] { engine().playPause(); }},
        {"key Right", [&] { keyIn(remote(), Qt::Key_Right); }, [&] { engine().skipNext(); }},
        {"key Shift+Left", [&] { keyIn(remote(), Qt::Key_Left, Qt::ShiftModifier); }, [&] { engine().rewind(); }},
    });
}

TEST_F(RequestWiring, PopMenuAndTrackMenu)
{
    using namespace tray_texts;
    expectSameAsOperations({
        {"play", [&] { choose(kPlay); }, [&] { engine().play(); }},
        {"stop", [&] { choose(kStop); }, [&] { engine().stopPlayback(); }},
        {"next", [&] { choose(kNext); }, [&] { engine().skipNext(); }},
        {"previous", [&] { choose(kPrevious); }, [&] { engine().skipPrevious(); }},
        {"repeat", [&] { choose(kRepeat); }, [&] { engine().applyLabelCommand(deck::kRepeatLabel); }},
        {"repeat one", [&] { choose(kRepeatOne); }, [&] { engine().applyLabelCommand(deck::kOneLabel); }},
        {"shuffle", [&] { choose(kShuffle); }, [&] { engine().applyLabelCommand(deck::kShuffleLabel); }},
        {"program", [&] { choose(kProgram); }, [&] { engine().applyLabelCommand(deck::kProgramLabel); }},
        {"track menu",
         [&] {
             // QList::value returns nullptr past the end. Item 7 must reach the engine unchanged
             // as trackMenuItemClicked(7).
             app_->menus().setRunner([](QMenu& menu, QPoint) { return menu.actions().value(7); });
             app_->menus().showTrackMenu();
         },
         [&] { engine().trackMenuItemClicked(7); }},
    });
}

} // namespace
