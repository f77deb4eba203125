// The deck by keyboard: each key asks for one thing, holds last while the
// key is down, and Tab reaches the controls, which Space and Enter press.
#include "display/colour.h"
#include "state/player_state.h"
#include "ui/main/focus_mark.h"
#include "ui/main/main_window.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

// Every request a key may make; a key must make exactly its own.
const char* const kRequests[] = {
    SIGNAL(playRequested()),     SIGNAL(pauseRequested()),     SIGNAL(playPauseRequested()),
    SIGNAL(stopRequested()),     SIGNAL(nextRequested()),      SIGNAL(previousRequested()),
    SIGNAL(fastForwardHeld()),   SIGNAL(rewindHeld()),         SIGNAL(holdReleased()),
    SIGNAL(volumeUpRequested()), SIGNAL(volumeDownRequested()), SIGNAL(editRequested()),
    SIGNAL(programRequested()),  SIGNAL(aboutRequested()),     SIGNAL(exitRequested()),
    SIGNAL(trayRequested()),     SIGNAL(remoteRequested()),    SIGNAL(labelCommandRequested(int)),
    SIGNAL(trackNumberClicked(int)),
};

// The window is shown and made active so that key events and QApplication::focusWidget work on it.
// Each request string in kRequests gets its own spy.
class DeckKeys : public ::testing::Test {
protected:
    PlayerState state_;
    std::unique_ptr<MainWindow> deck_;
    // The spies are keyed by the SIGNAL() string, which starts with a code character. made() drops
    // that character with substr(1), so the names read as "playRequested()".
    std::map<std::string, std::unique_ptr<QSignalSpy>> spies_;

    void SetUp() override
    {
        deck_ = std::make_unique<MainWindow>(state_);
        deck_->show();
        QApplication::setActiveWindow(deck_.get());
        for (const char* request : kRequests)
            spies_[request] = std::make_unique<QSignalSpy>(deck_.get(), request);
    }

    // The requests made so far, by name, each with its count.
    std::map<std::string, int> made() const
    {
        // Only requests emitted at least once are listed. An empty map therefore means nothing was
        // asked, and a one-entry map means exactly one request.
        std::map<std::string, int> counts;
        for (const auto& [request, spy] : spies_)
            if (!spy->isEmpty())
                counts[request.substr(1)] = static_cast<int>(spy->count());
        return counts;
    }

    QWidget* focused() const { return QApplication::focusWidget(); }
};

TEST_F(DeckKeys, EachKeyMakesOnlyItsOwnRequest)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* request;
    };
    const Case cases[] = {
        {Qt::Key_Space, Qt::NoModifier, "playPauseRequested()"},
        {Qt::Key_MediaTogglePlayPause, Qt::NoModifier, "playPauseRequested()"},
        {Qt::Key_Return, Qt::NoModifier, "playRequested()"},
        {Qt::Key_Enter, Qt::KeypadModifier, "playRequested()"},
        {Qt::Key_MediaPlay, Qt::NoModifier, "playRequested()"},
        {Qt::Key_P, Qt::NoModifier, "pauseRequested()"},
        {Qt::Key_S, Qt::ShiftModifier, "stopRequested()"},
        {Qt::Key_Right, Qt::NoModifier, "nextRequested()"},
        {Qt::Key_N, Qt::NoModifier, "nextRequested()"},
        {Qt::Key_Left, Qt::NoModifier, "previousRequested()"},
        {Qt::Key_B, Qt::NoModifier, "previousRequested()"},
        {Qt::Key_Right, Qt::ShiftModifier, "fastForwardHeld()"},
        {Qt::Key_Left, Qt::ShiftModifier, "rewindHeld()"},
        {Qt::Key_Up, Qt::NoModifier, "volumeUpRequested()"},
        {Qt::Key_Plus, Qt::ShiftModifier, "volumeUpRequested()"},
        {Qt::Key_Down, Qt::NoModifier, "volumeDownRequested()"},
        {Qt::Key_Minus, Qt::KeypadModifier, "volumeDownRequested()"},
        {Qt::Key_E, Qt::NoModifier, "editRequested()"},
        {Qt::Key_G, Qt::NoModifier, "programRequested()"},
        {Qt::Key_F1, Qt::NoModifier, "aboutRequested()"},
        {Qt::Key_Q, Qt::ControlModifier, "exitRequested()"},
        {Qt::Key_T, Qt::NoModifier, "trayRequested()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        for (auto& [request, spy] : spies_)
            spy->clear();
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(deck_.get(), &press);
        const std::map<std::string, int> only{{c.request, 1}};
        // On failure the message names the key and its modifiers as a key sequence. Keypad Enter
        // and keypad minus carry KeypadModifier, as real keypad keys do.
        EXPECT_EQ(made(), only) << "key " << QKeySequence(c.key | c.modifiers).toString().toStdString();
        // Let go, so no hold outlives its case.
        QKeyEvent release(QEvent::KeyRelease, c.key, Qt::NoModifier);
        // Released with no modifier, so a Shift+arrow hold is ended by the arrow alone.
        QApplication::sendEvent(deck_.get(), &release);
    }
}

TEST_F(DeckKeys, KeysOutsideTheTableAndCtrlLettersAskForNothing)
{
    // Ctrl+Q is exit, but plain Q is nothing. Shift+S is stop, but Ctrl+S is nothing. Up is volume
    // up, but Alt+Up is nothing. X has no meaning at all.
    for (auto [key, modifiers] : {std::pair{Qt::Key_Q, Qt::KeyboardModifiers(Qt::NoModifier)},
                                  std::pair{Qt::Key_S, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                  std::pair{Qt::Key_Up, Qt::KeyboardModifiers(Qt::AltModifier)},
                                  std::pair{Qt::Key_X, Qt::KeyboardModifiers(Qt::NoModifier)}})
        QTest::keyClick(deck_.get(), key, modifiers);
    EXPECT_TRUE(made().empty());
}

TEST_F(DeckKeys, AShiftedArrowHoldsUntilTheArrowIsLetGoEvenAfterShift)
{
    QTest::keyPress(deck_.get(), Qt::Key_Right, Qt::ShiftModifier);
    // The keyboard repeats while the key is down; the hold is one.
    QTest::simulateEvent(deck_.get(), true, Qt::Key_Right, Qt::ShiftModifier, QString(), true);
    // Letting go of Shift first does not end the hold; only the arrow's release does.
    QTest::keyRelease(deck_.get(), Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(made(), (std::map<std::string, int>{{"fastForwardHeld()", 1}}));
    QTest::keyRelease(deck_.get(), Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(made(), (std::map<std::string, int>{{"fastForwardHeld()", 1}, {"holdReleased()", 1}}));
    // A plain arrow's release after that is no second release.
    QTest::keyClick(deck_.get(), Qt::Key_Left);
    EXPECT_EQ(made()["holdReleased()"], 1);
}

TEST_F(DeckKeys, TabReachesTheTransportFirstAndSpacePressesTheFocusedControl)
{
    ASSERT_EQ(focused(), deck_.get()) << "the deck holds the focus to begin with";
    // From the deck, Tab visits Eject, then Stop, then Play.
    QTest::keyClick(deck_.get(), Qt::Key_Tab); // Eject
    QTest::keyClick(focused(), Qt::Key_Tab);   // Stop
    QTest::keyClick(focused(), Qt::Key_Tab);   // Play
    ASSERT_EQ(focused(), &deck_->transport(Transport::BPlay));
    // Space on a focused transport image presses that image, which is playRequested here rather
    // than the deck's playPauseRequested.
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_EQ(made(), (std::map<std::string, int>{{"playRequested()", 1}}));

    // Fast-forward stays held while Enter is down.
    deck_->transport(Transport::BFF).setFocus(Qt::TabFocusReason);
    QTest::keyPress(focused(), Qt::Key_Return);
    EXPECT_EQ(made()["fastForwardHeld()"], 1);
    EXPECT_EQ(made().count("holdReleased()"), 0U);
    QTest::keyRelease(focused(), Qt::Key_Return);
    EXPECT_EQ(made()["holdReleased()"], 1);

    // A track number plays its track; the other keys keep their meaning.
    deck_->trackNumber(2).setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_Space);
    QTest::keyClick(focused(), Qt::Key_N);
    EXPECT_EQ(made()["trackNumberClicked(int)"], 1);
    EXPECT_EQ(made()["nextRequested()"], 1);

    // Escape gives the focus back to the deck, where Space plays again.
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_EQ(focused(), deck_.get());
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_EQ(made()["playPauseRequested()"], 1);
}

TEST_F(DeckKeys, TheFocusMarkFramesTheFocusedControlInTheBrightColour)
{
    auto* mark = deck_->findChild<FocusMark*>();
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->isVisible());
    HotLabel& shuffle = deck_->indicator(1);
    shuffle.setFocus(Qt::TabFocusReason);
    ASSERT_EQ(mark->target(), &shuffle);
    EXPECT_TRUE(mark->isVisible());
    // The mark's geometry must cover the label's rectangle, mapped into the deck's coordinates.
    EXPECT_TRUE(mark->geometry().contains(QRect(shuffle.mapTo(deck_.get(), QPoint(0, 0)), shuffle.size())));

    const QImage shot = deck_->grab().toImage();
    const QRect frame = mark->geometry();
    // The test counts top-edge pixels equal to the bright colour. More than a third of the width
    // must match, so some differing pixels along the edge are tolerated.
    int bright = 0;
    for (int x = frame.left(); x <= frame.right(); ++x)
        bright += shot.pixelColor(x, frame.top()) == qColorFromColour(state_.brightColor) ? 1 : 0;
    EXPECT_GT(bright, frame.width() / 3) << "the frame's top edge is not drawn in the bright colour";

    deck_->setFocus();
    // Focus on the deck itself hides the mark.
    EXPECT_FALSE(mark->isVisible());
}

} // namespace
