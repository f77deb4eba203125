// What the user asks for in the deck, the remote and the pop-up menu reaches
// the engine operation it names: each request, made on a playing disc, leaves
// the device, the displays and the player's state exactly as that operation
// called on a twin deck does.
#include "app/tests/deck_fixture.h"
#include "state/deck.h"
#include "testsupport/qt_print.h"
#include "ui/tray/tray_texts.h"

#include <QMenu>

#include <functional>

using namespace deck_fixture;

namespace {

// What a request leaves behind.
struct Outcome {
    Strings sent;
    PlayMode mode = PlayMode::NoDisc;
    TimeMode timeMode = TimeMode::TrackElapsed;
    int track = 0;
    bool stopped = false;
    bool paused = false;
    bool holding = false;
    bool scrollTitles = false;
    bool showArtist = false;
    QString board;
    QString time;
    QString remote;
    std::size_t boxes = 0;

    bool operator==(const Outcome&) const = default;
};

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

    MainWindow& main() { return app->main(); }
    RemoteWindow& remote() { return app->remote(); }
    PlayerEngine& engine() { return app->engine(); }

    // The pop-up menu's item of that caption, chosen.
    void choose(const QString& caption)
    {
        app->menus().setRunner([caption](QMenu& menu, QPoint) -> QAction* {
            for (QAction* action : menu.actions())
                if (action->text() == caption)
                    return action;
            return nullptr;
        });
        app->menus().showPopMenu();
    }

    // A fresh deck playing track 3 of twelve, then step.
    Outcome after(const std::function<void()>& step)
    {
        app.reset();
        boxes.clear();
        device.answer("status cd_1 mode", "stopped");
        startWithDisc("12");
        // Shuffle draws the same tracks on both decks.
        engine().SetRandomSource([n = 0]() mutable { return (n++ % 10) / 10.0; });
        engine().GoToTrack(3);
        device.answer("status cd_1 mode", "playing");
        const std::size_t before = device.sent.size();
        step();
        Outcome o;
        o.sent.assign(device.sent.begin() + static_cast<std::ptrdiff_t>(before), device.sent.end());
        const PlayerState& s = app->state();
        o.mode = s.PlayMode;
        o.timeMode = s.TimeMode;
        o.track = s.CurrentTrack;
        o.stopped = s.Stopped;
        o.paused = s.Paused;
        o.holding = engine().Holding();
        o.scrollTitles = s.ScrollLongTitles;
        o.showArtist = s.ShowArtist;
        o.board = app->MessageBoard().Caption();
        o.time = app->TimeLcd().Caption();
        o.remote = app->RemoteLcd().Caption();
        o.boxes = boxes.size();
        return o;
    }

    void expectSameAsOperations(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(after(c.request), after(c.operation));
        }
    }
};

TEST_F(RequestWiring, DeckControlsAndKeys)
{
    auto image = [this](Transport which) { return &main().transport(which); };
    expectSameAsOperations({
        {"play", [&] { emit image(Transport::BPlay)->clicked(); }, [&] { engine().Play(); }},
        {"pause", [&] { emit image(Transport::BPause)->clicked(); }, [&] { engine().PauseResume(); }},
        {"stop", [&] { emit image(Transport::BStop)->clicked(); }, [&] { engine().StopPlayback(); }},
        {"eject", [&] { emit image(Transport::BEject)->clicked(); }, [&] { engine().EjectOrClose(); }},
        {"next", [&] { emit image(Transport::BNext)->clicked(); }, [&] { engine().SkipNext(); }},
        {"previous", [&] { emit image(Transport::BPrev)->clicked(); }, [&] { engine().SkipPrevious(); }},
        {"fast-forward held", [&] { emit image(Transport::BFF)->pressed(); }, [&] { engine().HoldFastForward(); }},
        {"rewind held", [&] { emit image(Transport::BRR)->pressed(); }, [&] { engine().HoldRewind(); }},
        {"fast-forward let go",
         [&] {
             emit image(Transport::BFF)->pressed();
             emit image(Transport::BFF)->released();
         },
         [&] {
             engine().HoldFastForward();
             engine().ReleaseHold();
         }},
        {"rewind let go",
         [&] {
             emit image(Transport::BRR)->pressed();
             emit image(Transport::BRR)->released();
         },
         [&] {
             engine().HoldRewind();
             engine().ReleaseHold();
         }},
        {"repeat label", [&] { emit main().Label(deck::kRepeatLabel).clicked(); },
         [&] { engine().ApplyLabelCommand(deck::kRepeatLabel); }},
        {"shuffle label", [&] { emit main().Label(deck::kShuffleLabel).clicked(); },
         [&] { engine().ApplyLabelCommand(deck::kShuffleLabel); }},
        {"remaining label", [&] { emit main().Label(3).clicked(); }, [&] { engine().ApplyLabelCommand(3); }},
        {"track number", [&] { emit main().LTrackNumber(6).clicked(); }, [&] { engine().TrackNumberClicked(6); }},
        {"drive", [&] { emit main().lbldisc(1).clicked(); }, [&] { engine().ChooseDrive(1); }},
        {"artist line", [&] { emit main().LArtist().clicked(); }, [&] { engine().ArtistLineClicked(); }},
        {"board right button", [&] { emit main().boardBox().mousePressed(Qt::RightButton, QPoint()); },
         [&] { engine().MessageBoardRightClick(); }},
        {"board left button", [&] { emit main().boardBox().mousePressed(Qt::LeftButton, QPoint()); }, [] {}},
        {"key B", [&] { type('b'); }, [&] { engine().SkipPrevious(); }},
        {"key N", [&] { type('N'); }, [&] { engine().SkipNext(); }},
        {"key P", [&] { type('p'); }, [&] { engine().PauseResume(); }},
        {"key S", [&] { type('S'); }, [&] { engine().StopPlayback(); }},
    });
}

TEST_F(RequestWiring, RemoteButtons)
{
    using Pic = RemoteWindow::Pic;
    auto click = [this](Pic which) { remote().button(which).click(); };
    expectSameAsOperations({
        {"play", [&] { click(Pic::BPlay); }, [&] { engine().Play(); }},
        {"pause", [&] { click(Pic::BPause); }, [&] { engine().PauseResume(); }},
        {"stop", [&] { click(Pic::BStop); }, [&] { engine().StopPlayback(); }},
        {"eject", [&] { click(Pic::BEject); }, [&] { engine().EjectOrClose(); }},
        {"next", [&] { click(Pic::BNext); }, [&] { engine().SkipNext(); }},
        {"previous", [&] { click(Pic::BPrev); }, [&] { engine().SkipPrevious(); }},
        // The remote's fast-forward and rewind step once per click.
        {"fast-forward", [&] { click(Pic::Bff); }, [&] { engine().FastForward(); }},
        {"rewind", [&] { click(Pic::Brr); }, [&] { engine().Rewind(); }},
        {"mode", [&] { remote().BMode().click(); }, [&] { engine().CycleMode(); }},
    });
}

TEST_F(RequestWiring, PopMenuAndTrackMenu)
{
    using namespace tray_texts;
    expectSameAsOperations({
        {"play", [&] { choose(kPlay); }, [&] { engine().Play(); }},
        {"stop", [&] { choose(kStop); }, [&] { engine().StopPlayback(); }},
        {"next", [&] { choose(kNext); }, [&] { engine().SkipNext(); }},
        {"previous", [&] { choose(kPrevious); }, [&] { engine().SkipPrevious(); }},
        {"repeat", [&] { choose(kRepeat); }, [&] { engine().ApplyLabelCommand(deck::kRepeatLabel); }},
        {"repeat one", [&] { choose(kRepeatOne); }, [&] { engine().ApplyLabelCommand(deck::kOneLabel); }},
        {"shuffle", [&] { choose(kShuffle); }, [&] { engine().ApplyLabelCommand(deck::kShuffleLabel); }},
        {"program", [&] { choose(kProgram); }, [&] { engine().ApplyLabelCommand(deck::kProgramLabel); }},
        {"track menu",
         [&] {
             app->menus().setRunner([](QMenu& menu, QPoint) { return menu.actions().value(7); });
             app->menus().showTrackMenu();
         },
         [&] { engine().TrackMenuItemClicked(7); }},
    });
}

} // namespace
