#include "display/tests/board_fixture.h"

#include "display/raster_ops.h"

namespace {

struct Border {
    int style, appearance;
    const char* name;
};
const Border kBorders[] = {{0, 0, "none"}, {1, 0, "flat"}, {1, 1, "3D"}};

// Puts effect on the board: entrances start at a caption set on a blank
// display, the others act on a caption already standing.
void startEffect(BoardFixture& f, BoardEffect effect, const QString& caption)
{
    const bool onCaption = actsOnDisplayed(effect);
    f.board.setEffect(BoardEffect::Static);
    f.board.setCaption(onCaption ? caption : QString());
    f.board.setEffect(effect);
    if (!onCaption)
        f.board.setCaption(caption);
}

TEST_F(BoardFixture, EffectsFinishAtTheirStep)
{
    struct Case {
        BoardEffect effect;
        int border;
        const char* caption;
        int interval, finishingStep;
    };
    const Case cases[] = {
        {BoardEffect::WipeLeftToRight, 0, "HELLO", 1, 11}, // R - L = 90: 99 > 90 at step 11
        {BoardEffect::OutToRight, 0, "HELLO", 1, 40},      // D = 116: 3n <= 118 through step 39
        {BoardEffect::OpenFromMiddleRows, 0, "HELLO", 125, 5},
        {BoardEffect::EraseFromRight, 0, "HELLO", 1, 21}, // 18n - 18 > 351 first at 21
        {BoardEffect::InFromTop, 2, "HELLO", 100, 9},
        {BoardEffect::Flash, 0, "HELLO", 500, 1}, // FlashCount 0 shows once
    };
    for (const Case& c : cases) {
        attach(350, kBorders[c.border].style, kBorders[c.border].appearance);
        board.setNotifyWhenFinished(true);
        startEffect(*this, c.effect, c.caption);
        EXPECT_EQ(board.interval(), c.interval) << int(c.effect);
        EXPECT_EQ(runWhileScrolling(), c.finishingStep) << int(c.effect);
        EXPECT_TRUE(board.timerHost().notifyTimer().isActive()) << int(c.effect);
        board.timerHost().notifyTick();
    }
    EXPECT_EQ(window.finishedCalls, int(std::size(cases)));
}

TEST_F(BoardFixture, WipeFromTheLeftStillDrawsOnItsFinishingStep)
{
    attach(350);
    const QImage blank = blankImage();
    const QImage before = staticImage(QString(20, 'W'));
    board.setEffect(BoardEffect::WipeLeftToRight);
    board.setCaption("HELLO"); // R - L = 90
    DisplayTimerHost& host = board.timerHost();
    for (int n = 1; n <= 10; ++n)
        host.scrollTick();
    EXPECT_EQ(shown().copy(220, 0, 9, 27), before.copy(220, 0, 9, 27));
    host.scrollTick();
    EXPECT_FALSE(host.scrollTimer().isActive());
    // Step 11 uncovered 99 pixels from x 130: the blank right of the message.
    EXPECT_EQ(shown().copy(220, 0, 9, 27), blank.copy(220, 0, 9, 27));
    EXPECT_EQ(shown().copy(229, 0, 9, 27), before.copy(229, 0, 9, 27));
}

TEST_F(BoardFixture, BlankWipeFromTheRightLaysACellPerStep)
{
    attach(350);
    const QImage blank = blankImage();
    const QImage before = staticImage(QString(20, 'W'));
    board.setEffect(BoardEffect::EraseFromRight);
    DisplayTimerHost& host = board.timerHost();
    for (int x : {330, 312, 294}) {
        host.scrollTick();
        EXPECT_EQ(shown().copy(x, 0, 18, 27), blank.copy(x, 0, 18, 27)) << x;
        EXPECT_EQ(shown().copy(x - 18, 0, 18, 27), before.copy(x - 18, 0, 18, 27)) << x;
    }
}

TEST_F(BoardFixture, InFromTopOnA3DBorderCopiesFromColumnTwo)
{
    attach(350, 1, 1);
    startEffect(*this, BoardEffect::InFromTop, "HELLO");
    board.timerHost().scrollTick();
    EXPECT_EQ(board.effectOffset(), 2);
    const QImage& p = board.offscreenPicture().image();
    const QImage& c = box->image();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < c.width(); ++x)
            ASSERT_EQ(c.pixel(x, y), p.pixel(x + 2, 21 + y)) << x << "," << y;
}

TEST_F(BoardFixture, MovesActOnWhatIsShownWithoutACaptionSet)
{
    attach(231);
    const QImage standing = staticImage("DOWN");
    board.setEffect(BoardEffect::OutToBottom);
    board.timerHost().scrollTick();
    const QImage moved = shown();
    EXPECT_EQ(moved.copy(0, 3, 231, 24), standing.copy(0, 0, 231, 24));
    // An entrance effect waits for the next caption.
    board.setEffect(BoardEffect::InFromTop);
    EXPECT_EQ(board.caption(), "DOWN");
    EXPECT_EQ(board.timerHost().stepCounter(), 1);
}

// Every entrance ends with the message in its centred place, every exit and
// erase with blank cells, on every border kind: the offsets of each effect
// keep the dots on the grid's phase.
TEST_F(BoardFixture, EveryTransitionEndsOnTheStillImage)
{
    for (const Border& border : kBorders)
        for (int number = 0; number < kBoardEffectCount; ++number) {
            const auto effect = BoardEffect(number);
            if (!isTransition(effect))
                continue;
            attach(231, border.style, border.appearance);
            const QString caption = QStringLiteral("Quillon");
            const bool entrance = effect <= BoardEffect::SlideInFromLeft
                                  || (effect >= BoardEffect::WipeDown && effect <= BoardEffect::OpenFromMiddle);
            QImage expected = entrance ? staticImage(caption) : blankImage();
            if (effect == BoardEffect::OpenFromMiddle && border.appearance == 1) {
                // Opening from the middle on a 3D border lands the message
                // one dot column right of its still place.
                const QImage still = expected;
                expected = blankImage();
                blit(expected, board.messageLeft() + 3, 0, board.messageRight() - board.messageLeft(), 27, still,
                     board.messageLeft(), 0);
            }
            startEffect(*this, effect, caption);
            const int steps = runWhileScrolling();
            EXPECT_GT(steps, 1) << number << " " << border.name;
            EXPECT_LT(steps, 1000) << number << " " << border.name;
            const QImage result = shown();
            EXPECT_EQ(result.copy(0, 0, result.width(), 27), expected.copy(0, 0, result.width(), 27))
                << "effect " << number << ", border " << border.name;
        }
}

} // namespace
