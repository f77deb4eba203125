// The deck as a screen reader sees it: what each control is called and is,
// what its actions do, the sliders' values and the displays' text. (The
// events that tell a reader of a change reach only a live bridge; the
// desktop test listens for them.)
#include "display/dot_matrix_board.h"
#include "display/segment_lcd.h"
#include "slider/host/ax_slider_host.h"
#include "state/deck.h"
#include "state/player_state.h"
#include "testsupport/table_row.h"
#include "ui/main/main_window.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// kDark and kBright go into the player state before the window is made; the indicator test uses
// them as the two colours that leave an indicator unchecked or checked.
constexpr int32_t kDark = 0x808000;
constexpr int32_t kBright = 0xFFFF00;

// The result is dereferenced without a null check by every caller here, so each object passed must
// have an accessible interface.
QAccessibleInterface* accessOf(QObject& object)
{
    return QAccessible::queryAccessibleInterface(&object);
}

// A control without an action interface gives an empty list, so a plain caption compares equal to
// QStringList() instead of crashing.
QStringList actionsOf(QObject& object)
{
    QAccessibleActionInterface* actions = accessOf(object)->actionInterface();
    return actions ? actions->actionNames() : QStringList();
}

// The action as a reader calls it, and what it queued run.
void act(QObject& object, const QString& action)
{
    accessOf(object)->actionInterface()->doAction(action);
    // Press is posted as a queued call, so its signals fire only once the pending MetaCall events
    // are delivered; without this line every spy would still read 0 when it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

class DeckAccess : public ::testing::Test {
protected:
    PlayerState state_;
    std::unique_ptr<MainWindow> main_;

    // The colours are set on state_ before MainWindow is built from it, so the window starts with
    // them.
    void SetUp() override
    {
        state_.darkColor = kDark;
        state_.brightColor = kBright;
        main_ = std::make_unique<MainWindow>(state_);
    }
};

TEST_F(DeckAccess, TransportImagesArePushButtonsWhosePressIsAClick)
{
    using Signal = void (MainWindow::*)();
    struct Case {
        Transport image;
        const char* name;
        std::vector<Signal> emitted;
    };
    // Fast-forward and rewind act while held: Press holds and lets go, one step.
    const Case cases[] = {
        {Transport::BEject, "Eject", {&MainWindow::ejectRequested}},
        {Transport::BStop, "Stop", {&MainWindow::stopRequested}},
        {Transport::BPlay, "Play", {&MainWindow::playRequested}},
        {Transport::BPause, "Pause", {&MainWindow::pauseRequested}},
        {Transport::BPrev, "Previous", {&MainWindow::previousRequested}},
        {Transport::BRR, "Rewind", {&MainWindow::rewindHeld, &MainWindow::holdReleased}},
        {Transport::BFF, "Fast Forward", {&MainWindow::fastForwardHeld, &MainWindow::holdReleased}},
        {Transport::BNext, "Next", {&MainWindow::nextRequested}},
    };
    // Every signal any transport press might emit: a signal in this list but not in a case's
    // emitted list must stay at 0 for that case.
    const std::vector<Signal> all = {
        &MainWindow::ejectRequested,  &MainWindow::stopRequested,     &MainWindow::playRequested,
        &MainWindow::pauseRequested,  &MainWindow::previousRequested, &MainWindow::nextRequested,
        &MainWindow::fastForwardHeld, &MainWindow::rewindHeld,        &MainWindow::holdReleased};
    for (const Case& c : cases) {
        SCOPED_TRACE(tableRow(cases, c));
        TransportImage& image = main_->transport(c.image);
        QAccessibleInterface* access = accessOf(image);
        EXPECT_EQ(access->text(QAccessible::Name), c.name);
        EXPECT_EQ(access->role(), QAccessible::Button);
        // Tab reaches every control, so each also takes the focus.
        EXPECT_EQ(actionsOf(image),
                  (QStringList{QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::setFocusAction()}));

        // New spies are made for each case after the previous press, so each count covers only
        // this case's press; spies[i] watches all[i].
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        spies.reserve(all.size());
        for (Signal signal : all)
            spies.push_back(std::make_unique<QSignalSpy>(main_.get(), signal));
        act(image, QAccessibleActionInterface::pressAction());
        for (std::size_t i = 0; i < all.size(); ++i) {
            // For Rewind, only rewindHeld and holdReleased expect 1; the other seven signals
            // expect 0.
            const bool expected = std::find(c.emitted.begin(), c.emitted.end(), all[i]) != c.emitted.end();
            EXPECT_EQ(spies[i]->count(), expected ? 1 : 0) << "signal " << i;
        }
    }
}

TEST_F(DeckAccess, PressIsQueuedSoTheReadersCallReturnsFirst)
{
    QSignalSpy play(main_.get(), &MainWindow::playRequested);
    accessOf(main_->transport(Transport::BPlay))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // doAction has returned but playRequested has not fired yet, because the click is queued; it
    // fires only after the posted MetaCall events are sent.
    EXPECT_EQ(play.count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(play.count(), 1);
}

TEST_F(DeckAccess, IndicatorsAreOptionsTogglesOrLampsCheckedWhileLit)
{
    const QString toggle = QAccessibleActionInterface::toggleAction();
    const QString focus = QAccessibleActionInterface::setFocusAction();
    struct Case {
        int index;
        QAccessible::Role role;
        QStringList actions;
    };
    const Case cases[] = {
        {deck::kTitleLabel, QAccessible::RadioButton, {toggle, focus}},
        {deck::kRemainingLabel, QAccessible::RadioButton, {toggle, focus}},
        {deck::kRepeatLabel, QAccessible::CheckBox, {toggle, focus}},
        {deck::kOneLabel, QAccessible::CheckBox, {toggle, focus}},
        {deck::kShuffleLabel, QAccessible::CheckBox, {toggle, focus}},
        {deck::kProgramLabel, QAccessible::CheckBox, {toggle, focus}},
        {deck::kStopLabel, QAccessible::CheckBox, {}},
        {deck::kPauseLabel, QAccessible::CheckBox, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tableRow(cases, c));
        HotLabel& label = main_->indicator(c.index);
        QAccessibleInterface* access = accessOf(label);
        EXPECT_EQ(access->text(QAccessible::Name), label.text());
        EXPECT_EQ(access->role(), c.role);
        EXPECT_EQ(actionsOf(label), c.actions);
        // Every indicator is checkable, and it is read-only exactly when it offers no actions,
        // which in this table means only the Stop and Pause lamps.
        EXPECT_TRUE(access->state().checkable);
        EXPECT_EQ(access->state().readOnly, c.actions.isEmpty());

        // Checked follows the indicator's colour: kBright makes it checked and kDark clears it
        // again.
        main_->setIndicatorColour(c.index, kBright);
        EXPECT_TRUE(access->state().checked);
        main_->setIndicatorColour(c.index, kDark);
        EXPECT_FALSE(access->state().checked);
    }

    // Toggling an option indicator asks the window for that label's command, and the signal
    // carries the label's index.
    QSignalSpy command(main_.get(), &MainWindow::labelCommandRequested);
    act(main_->indicator(deck::kShuffleLabel), toggle);
    ASSERT_EQ(command.count(), 1);
    EXPECT_EQ(command.at(0).at(0).toInt(), deck::kShuffleLabel);
}

TEST_F(DeckAccess, GridNumbersStripCaptionsAndArrowsAreNamedButtons)
{
    const QString press = QAccessibleActionInterface::pressAction();
    // trackNumber takes a zero-based index: index 6 is named "Track 7", but its click signal
    // carries 6.
    HotLabel& seventh = main_->trackNumber(6);
    EXPECT_EQ(accessOf(seventh)->text(QAccessible::Name), "Track 7");
    EXPECT_EQ(accessOf(seventh)->role(), QAccessible::Button);
    QSignalSpy track(main_.get(), &MainWindow::trackNumberClicked);
    act(seventh, press);
    ASSERT_EQ(track.count(), 1);
    EXPECT_EQ(track.at(0).at(0).toInt(), 6);

    // A caption names its button, also once it changes.
    HotLabel& top = main_->strip().caption(static_cast<int>(StripButton::Top));
    EXPECT_EQ(accessOf(top)->text(QAccessible::Name), "TOP");
    EXPECT_EQ(actionsOf(top), (QStringList{press, QAccessibleActionInterface::setFocusAction()}));
    // Pressing TOP makes the window topmost and renames the caption "NOR", and the accessible name
    // follows the new text.
    act(top, press);
    EXPECT_TRUE(main_->isTopMost());
    EXPECT_EQ(accessOf(top)->text(QAccessible::Name), "NOR");
    QSignalSpy edit(main_.get(), &MainWindow::editRequested);
    act(main_->strip().caption(static_cast<int>(StripButton::Edit)), press);
    EXPECT_EQ(edit.count(), 1);

    QWidget& bassDown = main_->strip().arrow(static_cast<int>(ArrowButton::BassDown));
    EXPECT_EQ(accessOf(bassDown)->text(QAccessible::Name), "Bass Down");
    EXPECT_EQ(accessOf(bassDown)->role(), QAccessible::Button);
    EXPECT_EQ(accessOf(main_->driveIndicator(2))->text(QAccessible::Name), "CD Drive2");

    // Plain captions stay text.
    EXPECT_EQ(accessOf(main_->volumeCaption())->role(), QAccessible::StaticText);
    EXPECT_EQ(actionsOf(main_->volumeCaption()), QStringList());
}

TEST_F(DeckAccess, SlidersAreValuedByTheirLevelAndMoveAsADragDoes)
{
    QString error;
    // The slider hosts exist only after createSliders succeeds; on failure the error text is
    // printed.
    ASSERT_TRUE(main_->createSliders(&error)) << error.toStdString();
    for (glissor::AxSliderHost* host : {main_->masterVolumeSlider(), main_->cdVolumeSlider()}) {
        QWidget& slider = *host->widget();
        QAccessibleInterface* access = accessOf(slider);
        EXPECT_EQ(access->role(), QAccessible::Slider);
        EXPECT_EQ(access->childCount(), 0);
        QAccessibleValueInterface* value = access->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->minimumValue().toInt(), 0);
        EXPECT_EQ(value->maximumValue().toInt(), 655);
        EXPECT_EQ(value->minimumStepSize().toInt(), 1);
        // A fresh knob sits at the top: the loudest level.
        EXPECT_EQ(value->currentValue().toInt(), 655);

        QSignalSpy starts(host, &glissor::AxSliderHost::startOfMove);
        QSignalSpy moves(host, &glissor::AxSliderHost::sliderIsMoving);
        QSignalSpy ends(host, &glissor::AxSliderHost::endOfMove);
        // From a level of 655 with the knob at position 0, level 600 gives a drag of (655 − 600) −
        // 0 = 55, so the knob ends at position 55. The drag is reported as one start, one move and
        // one end.
        value->setCurrentValue(600);
        EXPECT_EQ(host->position(), 55);
        EXPECT_EQ(value->currentValue().toInt(), 600);
        ASSERT_EQ(moves.count(), 1);
        EXPECT_EQ(moves.at(0).at(0).toInt(), 55);
        ASSERT_EQ(ends.count(), 1);
        EXPECT_EQ(ends.at(0).at(0).toInt(), 55);
        EXPECT_EQ(starts.count(), 1);

        // Beyond either end the knob stops there; the same level moves nothing.
        value->setCurrentValue(-40);
        EXPECT_EQ(value->currentValue().toInt(), 0);
        value->setCurrentValue(0);
        value->setCurrentValue(9000);
        EXPECT_EQ(value->currentValue().toInt(), 655);
        EXPECT_EQ(moves.count(), 3);
    }
}

TEST_F(DeckAccess, DisplaysReadAsTheTextTheyShow)
{
    SegmentLcd lcd;
    // The LCD puts its caption on the time display, and the accessible name reads that caption;
    // the description stays "Time display".
    lcd.setContainer(&main_->timeDisplay());
    lcd.setCaption(QStringLiteral("01:23"));
    QAccessibleInterface* time = accessOf(main_->timeDisplay());
    EXPECT_EQ(time->role(), QAccessible::StaticText);
    EXPECT_EQ(time->text(QAccessible::Name), "01:23");
    EXPECT_EQ(time->text(QAccessible::Description), "Time display");

    DotMatrixBoard board;
    // setContainer reports failure, so the board is checked to be attached before its text is
    // read.
    ASSERT_TRUE(board.setContainer(&main_->boardBox()));
    QAccessibleInterface* shown = accessOf(main_->boardBox());
    EXPECT_EQ(shown->role(), QAccessible::StaticText);
    EXPECT_EQ(shown->text(QAccessible::Description), "Message board");
    // The board pads short texts to its cells; the reader gets the words.
    ASSERT_TRUE(board.setCaption(QStringLiteral("OPEN        ")));
    EXPECT_EQ(shown->text(QAccessible::Name), "OPEN");
    ASSERT_TRUE(board.setCaption(QStringLiteral("Second  Song")));
    // Two spaces inside the padded text reach the reader as one space.
    EXPECT_EQ(shown->text(QAccessible::Name), "Second Song");
    board.shutdown();
}

} // namespace
