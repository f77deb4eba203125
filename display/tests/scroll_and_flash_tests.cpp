/*
 * Drives a Board through BoardFixture and calls the DisplayTimerHost tick methods directly instead
 * of waiting on real timers, so each call is one deterministic animation step. The tests pin how
 * many ticks a scrolled character takes, how an interval of 0 holds the scroll, the notification
 * after one pass, the flash phases, pause and restart, and stopping on an empty caption or an
 * unknown effect.
 */
#include "display/tests/board_fixture.h"

#include <QCoreApplication>

namespace {

TEST_F(BoardFixture, SevenCharactersTakeFortyTwoTicksThenStartAgain)
{
    attach(231);
    board.setScrollAmount(0);
    board.setEffect(BoardEffect::Scroll);
    board.setCaption("ABCDEFG");
    DisplayTimerHost& host = board.timerHost();
    EXPECT_TRUE(host.scrollTimer().isActive());
    // With scroll amount 0 each character takes 6 ticks, so the seven letters need 42. The 43rd
    // tick starts the caption again, at character 1, column 1.
    for (int i = 0; i < 42; ++i)
        host.scrollTick();
    EXPECT_EQ(board.scrollIndex(), 7);
    EXPECT_EQ(board.scrollColumn(), 6);
    host.scrollTick();
    EXPECT_EQ(board.scrollIndex(), 1);
    EXPECT_EQ(board.scrollColumn(), 1);
    EXPECT_TRUE(host.scrollTimer().isActive());
}

TEST_F(BoardFixture, IntervalZeroHoldsTheScrollUntilANonZeroOneComes)
{
    attach(231);
    const QImage blank = blankImage();
    board.setInterval(0);
    board.setEffect(BoardEffect::Scroll);
    board.setCaption("ABCDEFG");
    DisplayTimerHost& host = board.timerHost();
    EXPECT_EQ(board.interval(), 0);
    EXPECT_FALSE(host.scrollTimer().isActive());
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(board.scrollIndex(), 0);
    EXPECT_EQ(shown(), blank);
    // Restarting does not start a timer while the interval is still 0.
    board.restart();
    EXPECT_FALSE(host.scrollTimer().isActive());

    // A running scroll held by 0 goes on at the next non-zero interval.
    board.setInterval(20);
    // The first non-zero interval starts the held scroll from where it stood.
    EXPECT_TRUE(host.scrollTimer().isActive());
    host.scrollTick();
    EXPECT_EQ(board.scrollIndex(), 1);
    board.setInterval(0);
    EXPECT_FALSE(host.scrollTimer().isActive());

    // A stopped display stays stopped whatever the interval.
    board.shutdown();
    board.setInterval(20);
    EXPECT_FALSE(host.scrollTimer().isActive());
}

TEST_F(BoardFixture, WithNotificationTheScrollStopsAfterOnePass)
{
    attach(231);
    board.setNotifyWhenFinished(true);
    board.setEffect(BoardEffect::Scroll);
    board.setCaption("ABCDEFG");
    // With notification on, the run takes 43 ticks: 42 to pass the caption and one that only arms
    // the notify timer. The callback fires on notifyTick.
    EXPECT_EQ(runWhileScrolling(), 43);
    const QImage after = shown();
    EXPECT_TRUE(board.timerHost().notifyTimer().isActive());
    board.timerHost().notifyTick();
    EXPECT_EQ(window.finishedCalls, 1);
    EXPECT_EQ(shown(), after); // the 43rd tick drew nothing
}

TEST_F(BoardFixture, ScrollAmountSetsTicksPerCharacter)
{
    struct Case {
        int16_t amount;
        int ticksPerCharacter;
    };
    // Amount 0 gives 6 ticks per character, 1 gives 3, 2 gives 2, and 3 or more (or a negative
    // amount) gives 1. stepColumns still reports the amount exactly as set.
    for (const Case c : {Case{0, 6}, Case{1, 3}, Case{2, 2}, Case{3, 1}, Case{-1, 1}, Case{7, 1}}) {
        attach(231);
        board.setScrollAmount(c.amount);
        board.setEffect(BoardEffect::Scroll);
        board.setCaption("AB");
        int ticks = 0;
        while (board.scrollIndex() < 2 && ticks < 10) {
            board.timerHost().scrollTick();
            ++ticks;
        }
        // The first tick starts character 1. Trace for amount 0: index 1 at tick 1 and index 2 at
        // tick 7, so 7 - 1 = 6 ticks per character.
        EXPECT_EQ(ticks - 1, c.ticksPerCharacter) << c.amount;
        EXPECT_EQ(board.stepColumns(), c.amount) << c.amount;
    }
}

TEST_F(BoardFixture, ScrollFeedsDotColumnsAndTheLetterGapAtTheEntryColumn)
{
    struct Case {
        int borderStyle, appearance;
        int16_t amount;
        int ticks;
    };
    // After one character has fully entered, its dot columns 1-5 and the gap
    // column right of it end at the entry column + 3.
    for (const Case c : {Case{0, 0, 0, 6}, Case{1, 1, 0, 6}, Case{1, 0, 1, 3}, Case{0, 0, 2, 2}, Case{1, 1, 3, 1}}) {
        attach(231, c.borderStyle, c.appearance);
        board.setScrollAmount(c.amount);
        board.setEffect(BoardEffect::Scroll);
        board.setCaption("Wy");
        for (int i = 0; i < c.ticks; ++i)
            board.timerHost().scrollTick();
        const QPoint w = dotCellOrigin('W');
        const int e = board.scrollEntryX();
        // The block starts 3 pixels into W's cell, skipping dot column 0, and spans 18 pixels: dot
        // columns 1-5 plus the gap column, at 3 pixels each.
        EXPECT_TRUE(showsSheetBlock(e - 15, w.x() + 3, w.y(), 18)) << c.borderStyle << c.appearance << c.amount;
    }
}

TEST_F(BoardFixture, ScrollAmountChangesAtTheNextCharacter)
{
    attach(231);
    board.setEffect(BoardEffect::Scroll);
    board.setCaption("ABC");
    DisplayTimerHost& host = board.timerHost();
    host.scrollTick();
    // The change comes while character 1 is in progress, so that character keeps 0 columns per
    // step and its 6 ticks. Character 2 begins at tick 7 with the new amount.
    board.setScrollAmount(3);
    host.scrollTick();
    EXPECT_EQ(board.stepColumns(), 0);
    for (int i = 0; i < 5; ++i)
        host.scrollTick();
    EXPECT_EQ(board.scrollIndex(), 2);
    EXPECT_EQ(board.stepColumns(), 3);
}

TEST_F(BoardFixture, FlashShowsAndBlanksThenStaysStatic)
{
    attach(231);
    const QImage message = staticImage("HI");
    const QImage blank = blankImage();
    board.setFlashCount(3);
    board.setEffect(BoardEffect::Flash);
    board.setCaption("HI");
    DisplayTimerHost& host = board.timerHost();
    // Flash runs on a 500 ms timer.
    EXPECT_EQ(host.scrollTimer().interval(), 500);
    // A flash count of 3 gives five phases, alternately shown and blank, starting shown.
    const bool expectShown[] = {true, false, true, false, true};
    for (bool show : expectShown) {
        host.scrollTick();
        EXPECT_EQ(shown(), show ? message : blank);
    }
    EXPECT_EQ(board.effect(), BoardEffect::Static);
    // After the last phase the effect becomes Static, but the timer stops only at the following
    // tick, which leaves the message shown.
    EXPECT_TRUE(host.scrollTimer().isActive());
    host.scrollTick();
    EXPECT_FALSE(host.scrollTimer().isActive());
    EXPECT_EQ(shown(), message);

    // FlashOn carries over: a second run begins with the blank phase.
    board.setFlashCount(1);
    board.setEffect(BoardEffect::Flash);
    board.setCaption("HI");
    host.scrollTick();
    EXPECT_EQ(shown(), blank);
    host.scrollTick();
    EXPECT_EQ(shown(), message);
}

TEST_F(BoardFixture, FlashWithNotificationCallsBackAfterTheLastShowing)
{
    attach(231);
    board.setNotifyWhenFinished(true);
    board.setFlashCount(0);
    board.setEffect(BoardEffect::Flash);
    board.setCaption("HI");
    // A flash count of 0 takes a single tick before the notification is armed.
    EXPECT_EQ(runWhileScrolling(), 1);
    EXPECT_TRUE(board.timerHost().notifyTimer().isActive());
}

TEST_F(BoardFixture, PauseFreezesTheScrollAndRestartResumesIt)
{
    attach(231);
    board.setEffect(BoardEffect::Scroll);
    board.setCaption("ABCDEFG");
    DisplayTimerHost& host = board.timerHost();
    for (int i = 0; i < 8; ++i)
        host.scrollTick();
    const QImage frozen = shown();

    // pause(2) holds the picture for two pause ticks; scroll ticks in between draw nothing. The
    // next scroll tick then advances to column 3.
    board.pause(2);
    EXPECT_TRUE(host.pauseTimer().isActive());
    host.scrollTick();
    EXPECT_EQ(shown(), frozen);
    host.pauseTick();
    host.scrollTick();
    EXPECT_EQ(shown(), frozen);
    host.pauseTick();
    EXPECT_FALSE(host.pauseTimer().isActive());
    host.scrollTick();
    EXPECT_NE(shown(), frozen);
    EXPECT_EQ(board.scrollIndex(), 2);
    EXPECT_EQ(board.scrollColumn(), 3);

    // pause() with no argument stops the scroll timer and clears the host's owner and step
    // counter. restart() resumes at the same character, so the next tick reaches column 4.
    board.pause();
    EXPECT_FALSE(host.scrollTimer().isActive());
    EXPECT_EQ(host.owner(), nullptr);
    EXPECT_EQ(host.stepCounter(), 0);
    board.restart();
    EXPECT_TRUE(host.scrollTimer().isActive());
    host.scrollTick();
    EXPECT_EQ(board.scrollIndex(), 2);
    EXPECT_EQ(board.scrollColumn(), 4);

    board.pause(5);
    // pause(0) cancels a pending timed pause.
    board.pause(0);
    EXPECT_FALSE(host.pauseTimer().isActive());
}

TEST_F(BoardFixture, IntervalReadsTheTimerInForce)
{
    attach(231);
    board.setInterval(20);
    board.setEffect(BoardEffect::SlideInFromRight);
    board.setCaption("HI");
    // The slide-in runs at interval 1 whatever was set. The set value, 20, is reported again once
    // the slide-in ends, and a following scroll uses it.
    EXPECT_EQ(board.interval(), 1);
    runWhileScrolling();
    EXPECT_EQ(board.interval(), 20);
    // The scroll keeps whatever interval it finds.
    board.setEffect(BoardEffect::Scroll);
    board.setCaption("HI");
    EXPECT_EQ(board.interval(), 20);
}

TEST_F(BoardFixture, EmptyCaptionClearsAndStops)
{
    attach(231);
    const QImage blank = blankImage();
    board.setEffect(BoardEffect::Scroll);
    board.setCaption("SCROLLING");
    board.timerHost().scrollTick();
    // An empty caption stops the timer and blanks the display.
    board.setCaption("");
    EXPECT_FALSE(board.timerHost().scrollTimer().isActive());
    EXPECT_EQ(shown(), blank);
    // Effects that act on what is shown only clear it too.
    board.setEffect(BoardEffect::OutToBottom);
    EXPECT_FALSE(board.timerHost().scrollTimer().isActive());
    EXPECT_EQ(shown(), blank);
}

TEST_F(BoardFixture, UnknownEffectsShowNothingAndStop)
{
    attach(231);
    const QImage blank = blankImage();
    // 35 is not among the BoardEffect values the board handles, so it draws nothing and stops.
    board.setEffect(BoardEffect(35));
    board.setCaption("HI");
    EXPECT_FALSE(board.timerHost().scrollTimer().isActive());
    EXPECT_EQ(shown(), blank);
    // A running effect switched to Static stops at its next tick.
    board.setEffect(BoardEffect::Scroll);
    board.setCaption("HI");
    // Switching to Static does not stop the running timer at once; the next tick does.
    board.setEffect(BoardEffect::Static);
    board.timerHost().scrollTick();
    EXPECT_FALSE(board.timerHost().scrollTimer().isActive());
}

TEST_F(BoardFixture, StepCounterWrapsAfter32000)
{
    attach(231);
    board.setEffect(BoardEffect::Scroll);
    board.setCaption("A");
    DisplayTimerHost& host = board.timerHost();
    for (int i = 0; i < 32000; ++i)
        host.scrollTick();
    // The counter counts ticks up to 32000, and the next tick resets it to 0.
    EXPECT_EQ(host.stepCounter(), 32000);
    host.scrollTick();
    EXPECT_EQ(host.stepCounter(), 0);
}

} // namespace
