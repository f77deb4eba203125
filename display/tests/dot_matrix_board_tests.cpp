/*
 * Exercises DotMatrixBoard through the fixture's picture box and owner window. It covers how the
 * container is sized to whole 3-pixel dot columns, where blank cells and centred captions land,
 * how colours and the grid change the drawing, and how the finished notification travels from the
 * notify timer to the owner. Errors are read from the DisplayError a call fills in when it returns
 * false, or from the fixture's reporter when a timer signal raises them.
 */
#include "display/tests/board_fixture.h"

#include "display/colour.h"
#include "testsupport/table_row.h"
#include "testsupport/throwing_code.h"

#include <QLabel>
#include <QMdiArea>

namespace {

// The error a call of the board fails with; action makes the call with the
// error it is handed and returns what the call returned.
template <typename Action>
DisplayError errorOf(Action action)
{
    // Default-constructed so that a call which wrongly succeeds still yields a value to compare,
    // alongside the recorded failure.
    DisplayError error;
    if (action(&error))
        ADD_FAILURE() << "the call did not fail";
    return error;
}

TEST_F(BoardFixture, ContainerIsFittedToWholeDotColumnsAndOneCellRow)
{
    struct Case {
        int width, borderStyle, appearance;
        int outerWidth, outerHeight, dotColumns, scrollEntryX;
        bool bordered3D;
    };
    const Case cases[] = {
        {350, 0, 0, 348, 28, 116, 346, false}, {350, 0, 1, 348, 28, 116, 346, false},
        {350, 1, 0, 348, 30, 116, 343, false}, {350, 1, 1, 348, 32, 116, 341, true},
        {231, 0, 0, 231, 28, 77, 229, false},
    };
    // Worked case: width 350 fits to 348, which is 116 columns of 3 pixels, while 231 is already a
    // multiple of 3 and gives 77. The inner height stays 28 while the border adds to the outer
    // height: 2 for a flat border, 4 for a 3D one.
    for (const Case& c : cases) {
        SCOPED_TRACE(tableRow(cases, c));
        attach(c.width, c.borderStyle, c.appearance);
        EXPECT_EQ(box->outerWidth(), c.outerWidth);
        EXPECT_EQ(box->outerHeight(), c.outerHeight);
        EXPECT_EQ(box->innerHeight(), 28);
        EXPECT_EQ(board.outerWidth(), c.outerWidth);
        EXPECT_EQ(board.dotColumns(), c.dotColumns);
        EXPECT_EQ(board.scrollEntryX(), c.scrollEntryX);
        EXPECT_EQ(board.bordered3D(), c.bordered3D);
    }
}

TEST_F(BoardFixture, MisuseRaisesNumberedErrors)
{
    const DisplayError noContainer = errorOf([&](DisplayError* e) { return board.setCaption("X", e); });
    EXPECT_EQ(noContainer.number(), int32_t(0x80040001u));
    EXPECT_EQ(noContainer.source(), "Quillon");
    EXPECT_EQ(noContainer.description(), "The Container property has not been set!");

    attach(350);
    QLabel label;
    // A widget that is not a PictureBox is refused even though a box is already attached.
    const DisplayError notBox = errorOf([&](DisplayError* e) { return board.setContainer(&label, e); });
    EXPECT_EQ(notBox.number(), int32_t(0x80040002u));
    EXPECT_EQ(notBox.description(), "Container is not a PictureBox!");

    QMdiArea area;
    PictureBox onArea(&area);
    const DisplayError mdi = errorOf([&](DisplayError* e) { return board.setContainer(&onArea, e); });
    EXPECT_EQ(mdi.number(), int32_t(0x80040004u));
    EXPECT_EQ(mdi.source(), "Quillon");
    EXPECT_EQ(mdi.description(), "Control cannot be placed directly on an MDI form.  However, you can place it "
                                 "inside another PictureBox control which is on the MDI form.");
    // A box inside the MDI area's viewport is refused too, and after all three refusals the first
    // attached box is still the container.
    PictureBox inViewport(area.viewport());
    EXPECT_EQ(errorOf([&](DisplayError* e) { return board.setContainer(&inViewport, e); }).number(),
              int32_t(0x80040004u));
    EXPECT_EQ(board.container(), box);
}

TEST_F(BoardFixture, ClsLaysBlankCellsFromTheRightEdge)
{
    struct Case {
        int borderStyle, appearance;
        int firstCellX; // where the leftmost of the 20 cells starts
    };
    // Borderless: right edge 349, so cells start at 331, 313, ... -11.
    for (const Case c : {Case{0, 0, -11}, Case{1, 0, 346 - 360}, Case{1, 1, 344 - 360}}) {
        // firstCellX is negative, so (x - firstCellX) % 18 is the column inside the blank block at
        // sheet (0, 0); borderless, x = 0 reads column 11. firstCellX + 20 * 18 is where the last
        // cell ends, which is 346 and 344 in the bordered cases.
        attach(350, c.borderStyle, c.appearance);
        board.clearScreen();
        for (int x = 0; x < box->innerWidth(); ++x)
            ASSERT_TRUE(showsSheetBlock(x, (x - c.firstCellX) % 18, 0, 1)) << c.borderStyle << " x " << x;
    }
}

TEST_F(BoardFixture, DrawMessageCentresOnTheGridPhase)
{
    struct Case {
        int borderStyle, appearance;
        QString caption;
        int left, right;
    };
    const Case cases[] = {
        {0, 0, "HELLO", 130, 220},
        {1, 1, "HELLO", 128, 218},
        {1, 0, "HELLO", 130, 220},
        {0, 0, QString(30, 'W'), -95, 445}, // longer than the display: cut at both ends
    };
    // Each left edge keeps the dot phase of the blank cells: 130 and -11 both leave 1 modulo 3,
    // 128 and -16 both leave 2, and 130 and -14 both leave 1. HELLO spans 5 cells of 18, so right
    // is left plus 90, and thirty W cells span 540, from -95 to 445.
    for (const Case& c : cases) {
        SCOPED_TRACE(tableRow(cases, c));
        attach(350, c.borderStyle, c.appearance);
        board.setEffect(BoardEffect::Static);
        board.setCaption(c.caption);
        EXPECT_EQ(board.messageLeft(), c.left);
        EXPECT_EQ(board.messageRight(), c.right);
        const QPoint origin = dotCellOrigin(c.caption.front().unicode());
        EXPECT_TRUE(showsSheetBlock(c.left, origin.x(), origin.y(), 18)) << c.left;
    }
}

TEST_F(BoardFixture, ControlCodesAndWhiteSpaceShowABlankCell)
{
    attach(350);
    board.setEffect(BoardEffect::Static);
    // Six characters: tab, no-break space and ideographic space each take a cell drawn from the
    // blank block at sheet (0, 0), so the message spans 6 * 18.
    board.setCaption(QStringLiteral("A\tB\u00A0\u3000C"));
    EXPECT_TRUE(showsSheetBlock(board.messageLeft() + 18, 0, 0, 18));
    EXPECT_TRUE(showsSheetBlock(board.messageLeft() + 36, dotCellOrigin('B').x(), dotCellOrigin('B').y(), 18));
    EXPECT_TRUE(showsSheetBlock(board.messageLeft() + 54, 0, 0, 18));
    EXPECT_TRUE(showsSheetBlock(board.messageLeft() + 72, 0, 0, 18));
    EXPECT_EQ(board.messageRight() - board.messageLeft(), 6 * 18);
    EXPECT_EQ(board.cellOrigin("Bx"), dotCellOrigin('B'));
}

TEST_F(BoardFixture, WithoutGridOnlyLitDotsShowOnTheBackground)
{
    attach(231);
    board.setBackColor(0x000040);
    board.setForeColor(0x00FFFF);
    board.setEffect(BoardEffect::Static);
    board.setShowGrid(false);
    board.setCaption("AB");
    const QImage image = shown();
    int lit = 0;
    // Every pixel is either the back or the fore colour, so no grid or unlit-dot shading is drawn.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            ASSERT_TRUE(p == rgbFromColour(0x000040) || p == rgbFromColour(0x00FFFF)) << x << "," << y;
            lit += p == rgbFromColour(0x00FFFF);
        }
    EXPECT_GT(lit, 0);
    board.setShowGrid(true);
    // With the grid back, unlit dots in the sheet mix the low six bits of each back channel with
    // the top two bits of the fore channel; here that is 0x000000 | 0x00C0C0.
    EXPECT_EQ(board.sourceSheet().pixel(0, 1), rgbFromColour((0x000040 & 0x3F3F3F) | (0x00FFFF & 0xC0C0C0)));
}

TEST_F(BoardFixture, ColourChangesRestartTheCaption)
{
    attach(231);
    board.setEffect(BoardEffect::Static);
    board.setCaption("PLAY");
    // Changing the fore colour redraws the caption at once, matching a fresh static drawing in the
    // new colour.
    board.setForeColor(0x0000FF);
    EXPECT_EQ(shown(), staticImage("PLAY"));
    board.setColourPicker([](QWidget*, const QColor&) { return QColor(0, 0, 255); });
    board.selectBackColor();
    // The picker's QColor(0, 0, 255) is stored as 0xFF0000, and the bottom row at x = 0 shows it
    // as the background.
    EXPECT_EQ(board.backColor(), 0xFF0000);
    EXPECT_EQ(shown().pixel(0, 27), rgbFromColour(0xFF0000));
    EXPECT_EQ(shown(), staticImage("PLAY"));
}

TEST_F(BoardFixture, NotifyDelayIsKeptInMillisecondsWithAFloorOfOne)
{
    attach(231);
    // Before any set, the delay reads 0 while the timer keeps a 1000 ms interval; setting 0
    // afterwards gives the 1 ms floor instead.
    EXPECT_EQ(board.notifyDelay(), 0);
    EXPECT_EQ(board.timerHost().notifyTimer().interval(), 1000);
    board.setNotifyDelay(0);
    EXPECT_EQ(board.timerHost().notifyTimer().interval(), 1);
    EXPECT_EQ(board.notifyDelay(), 0);
    board.setNotifyDelay(32);
    EXPECT_EQ(board.timerHost().notifyTimer().interval(), 32000);
    EXPECT_EQ(board.notifyDelay(), 32);
    // Values above 32 are refused with error 6, and the stored 32 is kept.
    EXPECT_EQ(errorOf([&](DisplayError* e) { return board.setNotifyDelay(33, e); }).number(), 6);
    EXPECT_EQ(board.notifyDelay(), 32);
}

TEST_F(BoardFixture, FinishedCallbackReachesTheOwnerWindowOnce)
{
    attach(231);
    board.setNotifyWhenFinished(true);
    board.setNotifyDelay(0);
    board.setEffect(BoardEffect::Static);
    board.setCaption("DONE");
    DisplayTimerHost& host = board.timerHost();
    // A static caption with notification on starts only the notify timer, and the host points at
    // the board while a notification is pending.
    EXPECT_TRUE(host.notifyTimer().isActive());
    EXPECT_FALSE(host.scrollTimer().isActive());
    EXPECT_EQ(host.owner(), &board);
    EXPECT_EQ(window.finishedCalls, 0);
    // One tick calls the owner window once, stops the timer and clears the host's owner.
    host.notifyTick();
    EXPECT_EQ(window.finishedCalls, 1);
    EXPECT_FALSE(host.notifyTimer().isActive());
    EXPECT_EQ(host.owner(), nullptr);
}

TEST_F(BoardFixture, AWindowWithoutTheRoutineGetsErrorThree)
{
    QWidget plainWindow;
    PictureBox plainBox(&plainWindow);
    plainBox.setOuterSize(231, 28);
    // The box's window is a plain QWidget, not a DotMatrixBoardOwner, so there is no routine to
    // call.
    board.setContainer(&plainBox);
    board.setNotifyWhenFinished(true);
    board.setEffect(BoardEffect::Static);
    board.setCaption("DONE");
    const DisplayError error = errorOf([&](DisplayError* e) { return board.notifyDisplayFinishedEvent(e); });
    EXPECT_EQ(error.number(), int32_t(0x80040003u));
    EXPECT_EQ(error.source(), "Quillon");
    EXPECT_EQ(error.description(), "In order to use NotifyWhenFinished, you have to code a 'Public Sub "
                                   "DotmarkElectronicDisplay_Finished' routine in your form.");

    // From the timer itself the error goes to the reporter, not up the loop.
    board.setCaption("AGAIN");
    ASSERT_TRUE(board.timerHost().notifyTimer().isActive());
    // Invoking the timeout signal directly runs the timer's handler at once, without waiting on
    // the event loop.
    QMetaObject::invokeMethod(&board.timerHost().notifyTimer(), "timeout");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].number(), int32_t(0x80040003u));
}

TEST_F(BoardFixture, ErrorsOfTheRoutineArePassedOnUnderTheProductName)
{
    attach(231);
    window.onFinished = [](DisplayError* error) {
        *error = DisplayError(1234, "owner trouble", "elsewhere");
        return false;
    };
    board.setNotifyWhenFinished(true);
    board.setEffect(BoardEffect::Static);
    board.setCaption("DONE");
    const DisplayError error = errorOf([&](DisplayError* e) { return board.notifyDisplayFinishedEvent(e); });
    EXPECT_EQ(error.number(), 1234);
    EXPECT_EQ(error.description(), "owner trouble");
    // The number and description pass through unchanged; only the source is replaced by the
    // board's own.
    EXPECT_EQ(error.source(), "Quillon");
}

TEST_F(BoardFixture, AnyOtherExceptionOfTheRoutineBecomesADisplayError)
{
    attach(231);
    board.setNotifyWhenFinished(true);
    board.setEffect(BoardEffect::Static);
    struct Case {
        std::function<void()> thrower;
        QString description;
    };
    const Case cases[] = {
        {[] { throwStandardError("disk full"); }, QStringLiteral("disk full")},
        {[] { throwNonException(); }, QStringLiteral("Application-defined or object-defined error")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tableRow(cases, c));
        // The routine throws rather than returning. A standard exception keeps its message,
        // anything else gets the generic text, and both come back as number 1004.
        window.onFinished = [&c](DisplayError*) {
            c.thrower();
            return true;
        };
        board.setCaption("DONE");
        const DisplayError error = errorOf([&](DisplayError* e) { return board.notifyDisplayFinishedEvent(e); });
        EXPECT_EQ(error.number(), 1004);
        EXPECT_EQ(error.description(), c.description);
        EXPECT_EQ(error.source(), "Quillon");

        // From the timer, the same error reaches the reporter and the loop goes on.
        reported.clear();
        board.setCaption("AGAIN");
        QMetaObject::invokeMethod(&board.timerHost().notifyTimer(), "timeout");
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].number(), 1004);
        EXPECT_EQ(reported[0].description(), c.description);
    }
}

TEST_F(BoardFixture, DestructionClearsTheContainer)
{
    auto display = std::make_unique<DotMatrixBoard>();
    box->setOuterSize(231, 28);
    display->setContainer(box);
    display->setEffect(BoardEffect::Static);
    display->setCaption("BYE");
    // After the board is destroyed, row 5 of the box reads colour 0 at every x, so no part of the
    // caption remains.
    display.reset();
    const QImage image = shown();
    for (int x = 0; x < image.width(); ++x)
        ASSERT_EQ(image.pixel(x, 5), rgbFromColour(0));
}

} // namespace
