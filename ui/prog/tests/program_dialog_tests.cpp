// The program dialog on a record in memory and a private data.cd: what the
// lists, counts and totals show after each action, and what reaches the
// record and the file.
#include "discinfo/disc_record_store.h"
#include "discinfo/tests/disc_test_support.h"
#include "state/player_disc.h"
#include "testsupport/qt_print.h"
#include "ui/prog/program_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Entries = std::vector<int>;
using Texts = std::vector<QString>;

// A TopMostHost whose answer to topMostCaptionShown is whatever the test sets, and which records
// each insertAfter value passed to setTopMost, so a test can count how many times the dialog
// lowered the deck and with what value.
struct RecordingHost : TopMostHost {
    bool topMostCaption = false;
    std::vector<int> calls;
    bool topMostCaptionShown() const override { return topMostCaption; }
    void setTopMost(int insertAfter) override { calls.push_back(insertAfter); }
};

// Track 1 plays 3:00, track 2 2:05, every other track 1:00.
long lengthOf(int track)
{
    // Passed to the dialog as its TrackSeconds. For the five-track disc the total is 180 + 125 + 3
    // × 60 = 485 s, which the dialog shows as "8:5": minutes, then seconds with no leading zero.
    return track == 1 ? 180 : track == 2 ? 125 : 60;
}

// Each test gets its own DiscDirectory, whose database is the data.cd being checked, plus a player
// state, an in-memory record and at most one dialog. The dialog edits record_ in place, so
// program() reads the result straight from the record and not from the lists.
class ProgramDialogTest : public ::testing::Test {
protected:
    // The serial of the disc every test starts with. A test changes discs by setting another
    // serial and track count and then calling loadRecord again.
    static constexpr int32_t kKey = 0x2468;

    void SetUp() override
    {
        // The fixture disc has five tracks in normal play mode. Its record is read before any test
        // body runs, and the fixture stops if it cannot be read.
        state_.discSerial = kKey;
        state_.trackCount = 5;
        state_.playMode = PlayMode::Normal;
        ASSERT_TRUE(loadRecord());
        // The leading spaces are kept in the disc list ("  Second Song") but not in the program
        // list ("Second Song"), as the opening test shows.
        record_.trackNames[2] = QStringLiteral("  Second Song");
    }
    // Deleting through the QPointer does nothing when the close box has already unloaded the
    // dialog, because data() is then null.
    void TearDown() override { delete dialog_.data(); }

    // As detection and a save leave the player's state.
    bool loadRecord()
    {
        // The place the record was found at is kept in the state, so a later saveRecord or Save
        // writes to that same place.
        const LoadedRecord loaded = loadDiscRecord(loadedDiscOf(state_), record_, disc_.database);
        keepRecordPlace(state_, loaded.place);
        return loaded.readable;
    }
    bool saveRecord()
    {
        // When the save succeeds, the place it returns is kept. A disc not yet stored therefore
        // becomes record 1 after its first save, and later saves overwrite that record.
        const std::optional<RecordPlace> saved =
            saveDiscRecord(recordPlaceOf(state_), record_, disc_.database, nullptr);
        if (saved)
            keepRecordPlace(state_, *saved);
        return saved.has_value();
    }

    // The dialog is created once and reused, so a second open exercises showProgram on a dialog
    // that still exists, as the player's PROG does.
    ProgramDialog& open()
    {
        if (!dialog_)
            dialog_ = new ProgramDialog(state_, record_, disc_.database, lengthOf, host_);
        dialog_->showProgram();
        return *dialog_;
    }

    // These helpers find widgets by their object names, so the tests rely on the names the dialog
    // gives its lists, labels and buttons.
    QListWidget& list(const char* name) { return *dialog_->findChild<QListWidget*>(name); }
    QString label(const char* name) { return dialog_->findChild<QLabel*>(name)->text(); }
    void click(const char* name) { dialog_->findChild<QPushButton*>(name)->click(); }

    // Entries fill slots 1 onward and every later slot is set to 0. program() stops at the first
    // 0, so a zero slot ends the program.
    void setProgram(const Entries& entries)
    {
        for (int i = 1; i <= kProgramSlots; ++i)
            record_.programList[i] = i <= static_cast<int>(entries.size()) ? uint8_t(entries[i - 1]) : uint8_t(0);
    }
    Entries program() const
    {
        Entries entries;
        for (int i = 1; i <= kProgramSlots && record_.programList[i] != 0; ++i)
            entries.push_back(record_.programList[i]);
        return entries;
    }
    Texts items(const char* name)
    {
        Texts texts;
        for (int row = 0; row < list(name).count(); ++row)
            texts.push_back(list(name).item(row)->text());
        return texts;
    }
    // The selection is cleared first, so the rows passed in become the whole selection.
    void select(const char* name, std::initializer_list<int> rows)
    {
        list(name).clearSelection();
        for (int row : rows)
            list(name).item(row)->setSelected(true);
    }
    void doubleClick(const char* name, int row)
    {
        QListWidget& l = list(name);
        doubleClickAt(l, l.visualItemRect(l.item(row)).center());
    }
    // As the window system delivers one: press, release, double click, release.
    static void doubleClickAt(QListWidget& l, QPoint point)
    {
        QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(l.viewport(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(l.viewport(), Qt::LeftButton, {}, point);
    }

    DiscDirectory disc_;
    PlayerState state_;
    DiscRecord record_;
    RecordingHost host_;
    QPointer<ProgramDialog> dialog_;
};

TEST_F(ProgramDialogTest, OpensWithTheDiscsTracksItsProgramAndTheirTotals)
{
    setProgram({2, 1, 2});
    ProgramDialog& d = open();

    EXPECT_EQ(d.windowTitle(), "Quillon – Program");
    EXPECT_FALSE(d.isModal());
    EXPECT_EQ(items("Song"), (Texts{"TRACK1", "  Second Song", "TRACK3", "TRACK4", "TRACK5"}));
    EXPECT_EQ(items("SelSong"), (Texts{"Second Song", "TRACK1", "Second Song"}));
    EXPECT_EQ(label("Label1"), "Available Tracks: 5");
    EXPECT_EQ(label("Label2"), "Selected Tracks: 3");
    EXPECT_EQ(label("LTTime"), "8:5"); // 3:00 + 2:05 + 3 × 1:00
    EXPECT_EQ(label("LSTT"), "7:10");  // 2:05 + 3:00 + 2:05
    // A fresh showing puts the current row on the first track and gives the disc list the focus.
    EXPECT_EQ(list("Song").currentRow(), 0);
    EXPECT_EQ(d.focusWidget(), &list("Song"));
}

TEST_F(ProgramDialogTest, ComposingFromClearShowsEachEntryAndTheTotalAfterEveryStep)
{
    open();
    click("Bclear");
    EXPECT_EQ(items("SelSong"), Texts{});
    EXPECT_EQ(label("Label2"), "Selected Tracks: 0");
    EXPECT_EQ(label("LSTT"), "0:0");

    // A double click on a disc track adds it: 0:00 + 3:00 = "3:0". Adding track 2 next gives 3:00
    // + 2:05 = "5:5".
    doubleClick("Song", 0);
    EXPECT_EQ(label("LSTT"), "3:0");
    select("Song", {1});
    click("BSel");
    EXPECT_EQ(label("LSTT"), "5:5");
    doubleClick("Song", 1); // the same track again
    EXPECT_EQ(program(), (Entries{1, 2, 2}));
    EXPECT_EQ(items("SelSong"), (Texts{"TRACK1", "Second Song", "Second Song"}));
    EXPECT_EQ(label("Label2"), "Selected Tracks: 3");
    EXPECT_EQ(label("LSTT"), "7:10");
}

TEST_F(ProgramDialogTest, AddsStopAtOneHundredEntries)
{
    // With 98 entries already there, only two of the five selected tracks fit. Tracks 1 and 2 go
    // into slots 99 and 100, and tracks 3 to 5 are dropped.
    setProgram(Entries(98, 4));
    open();
    list("Song").selectAll();
    click("BSel");
    EXPECT_EQ(program().size(), 100u);
    EXPECT_EQ(record_.programList[99], 1);
    EXPECT_EQ(record_.programList[100], 2);
    EXPECT_EQ(list("SelSong").count(), 100);
    EXPECT_EQ(list("SelSong").item(99)->text(), "Second Song");

    // At 100 entries, both the add button and a double click leave the program and the list
    // unchanged.
    click("BSel");
    doubleClick("Song", 4);
    EXPECT_EQ(program().size(), 100u);
    EXPECT_EQ(list("SelSong").count(), 100);
    EXPECT_EQ(label("Label2"), "Selected Tracks: 100");
}

TEST_F(ProgramDialogTest, RemovingMovesTheLaterEntriesForward)
{
    setProgram({1, 2, 3, 4, 5});
    open();
    // Row 2 holds track 3. Removing it moves tracks 4 and 5 forward one slot and sets slot 5 to 0.
    doubleClick("SelSong", 2);
    EXPECT_EQ(program(), (Entries{1, 2, 4, 5}));
    EXPECT_EQ(record_.programList[5], 0);
    EXPECT_EQ(items("SelSong"), (Texts{"TRACK1", "Second Song", "TRACK4", "TRACK5"}));

    select("SelSong", {1, 2});
    // Rows 1 and 2 hold tracks 2 and 4, which leaves 1 and 5: 3:00 + 1:00 = "4:0".
    click("Bdel");
    EXPECT_EQ(program(), (Entries{1, 5}));
    EXPECT_EQ(items("SelSong"), (Texts{"TRACK1", "TRACK5"}));
    EXPECT_EQ(label("Label2"), "Selected Tracks: 2");
    EXPECT_EQ(label("LSTT"), "4:0");
}

TEST_F(ProgramDialogTest, DoubleClickBelowTheEntriesRemovesNothing)
{
    setProgram({1, 2});
    open();
    select("SelSong", {0});
    QListWidget& selected = list("SelSong");
    // The point is below the two rows, so the double click hits no item. Even with row 0 selected,
    // nothing is removed.
    doubleClickAt(selected, QPoint(5, selected.viewport()->height() - 3));
    EXPECT_EQ(program(), (Entries{1, 2}));
    EXPECT_EQ(selected.count(), 2);
}

TEST_F(ProgramDialogTest, SelectionButtonsActOnTheListTheyStandUnder)
{
    setProgram({1, 2});
    open();
    // BSelall and BDeSel act only on the disc list; BSAll and BDeSelect act only on the program
    // list.
    click("BSelall");
    EXPECT_EQ(list("Song").selectedItems().size(), 5);
    EXPECT_EQ(list("SelSong").selectedItems().size(), 0);
    click("BSAll");
    EXPECT_EQ(list("SelSong").selectedItems().size(), 2);
    click("BDeSel");
    EXPECT_EQ(list("Song").selectedItems().size(), 0);
    EXPECT_EQ(list("SelSong").selectedItems().size(), 2);
    click("BDeSelect");
    EXPECT_EQ(list("SelSong").selectedItems().size(), 0);
}

TEST_F(ProgramDialogTest, EnterAddsAndDeleteRemovesAndTheMnemonicsPressTheirButtons)
{
    setProgram({});
    ProgramDialog& d = open();
    // The rows are selected as 2 then 0, yet each Enter adds tracks 1 and 3 in row order. The two
    // keys together give 1, 3, 1, 3.
    select("Song", {2, 0});
    QTest::keyClick(&list("Song"), Qt::Key_Return);
    QTest::keyClick(&list("Song"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(program(), (Entries{1, 3, 1, 3}));

    select("SelSong", {0, 3});
    // Delete removes rows 0 and 3, both of which are track 1, leaving 3, 1.
    QTest::keyClick(&list("SelSong"), Qt::Key_Delete);
    EXPECT_EQ(program(), (Entries{3, 1}));

    EXPECT_EQ(d.findChild<QPushButton*>("BOK")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_O));
    EXPECT_EQ(d.findChild<QPushButton*>("BSave")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
    EXPECT_EQ(d.findChild<QPushButton*>("BCancel")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));
    EXPECT_EQ(d.findChild<QPushButton*>("BOK")->text().remove('&'), "OK");
}

TEST_F(ProgramDialogTest, SaveAppendsANewDiscOnceAndThenOverwritesIt)
{
    ASSERT_FALSE(state_.discKnown);
    setProgram({});
    open();
    doubleClick("Song", 2);
    // Save writes the record but leaves the dialog open, and the disc is now known as record 1.
    click("BSave");
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_TRUE(state_.discKnown);
    EXPECT_EQ(state_.discRecordNo, 1);
    EXPECT_EQ(disc_.readFile("data.cd").size(), 18309);

    doubleClick("Song", 0);
    click("BSave");
    // The file is the same size after the second save, so the record was overwritten, not appended
    // a second time.
    EXPECT_EQ(disc_.readFile("data.cd").size(), 18309);
    DiscRecord stored;
    ASSERT_TRUE(disc_.database.readRecord(1, stored));
    EXPECT_EQ(stored, record_);
    EXPECT_EQ(stored.programList[1], 3);
    EXPECT_EQ(stored.programList[2], 1);
    EXPECT_EQ(stored.programList[3], 0);
    EXPECT_EQ(stored.trackNames[2].trimmed(), "Second Song");
}

TEST_F(ProgramDialogTest, CancelBringsBackTheStoredProgramAndTheNextShowingShowsIt)
{
    setProgram({2, 1});
    ASSERT_TRUE(saveRecord());
    open();
    click("Bclear");
    doubleClick("Song", 4);
    record_.title = QStringLiteral("typed, not saved");
    // Cancel on a stored disc reads the whole record back from data.cd. This undoes the program
    // edit and also the title set directly on the record.
    click("BCancel");

    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(program(), (Entries{2, 1}));
    EXPECT_EQ(record_.title.trimmed(), "UNTITLED"); // the whole record comes back
    open();
    EXPECT_EQ(items("SelSong"), (Texts{"Second Song", "TRACK1"}));
    EXPECT_EQ(label("Label2"), "Selected Tracks: 2");
    EXPECT_EQ(label("LSTT"), "5:5");
}

TEST_F(ProgramDialogTest, CancelOnADiscNotStoredRestoresTheProgramItWasShownWith)
{
    setProgram({4, 5});
    open();
    doubleClick("Song", 0);
    // OK hides the dialog and leaves 4, 5, 1 in the record without writing data.cd.
    click("BOK");
    EXPECT_EQ(program(), (Entries{4, 5, 1})); // OK keeps it for the run

    open();
    click("Bclear");
    // Esc acts as Cancel. The disc is not in data.cd, so the program returns to 4, 5, 1, as this
    // showing was filled with it, and not to the 4, 5 of the earlier showing.
    QTest::keyClick(dialog_, Qt::Key_Escape);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(program(), (Entries{4, 5, 1}));
    EXPECT_EQ(disc_.readFile("data.cd").size(), 0);
}

TEST_F(ProgramDialogTest, EachShowingFollowsTheDiscNowInTheDrive)
{
    setProgram({1, 2});
    open();
    click("BOK");

    state_.discSerial = 0x1357;
    state_.trackCount = 3;
    ASSERT_TRUE(loadRecord());
    // The new disc is not in data.cd, so its program is 1, 2, 3. Its total is 180 + 125 + 60 = 365
    // s, shown as "6:5".
    open();
    EXPECT_EQ(items("Song"), (Texts{"TRACK1", "TRACK2", "TRACK3"}));
    EXPECT_EQ(items("SelSong"), (Texts{"TRACK1", "TRACK2", "TRACK3"}));
    EXPECT_EQ(label("Label1"), "Available Tracks: 3");
    EXPECT_EQ(label("LTTime"), "6:5");
}

// Left open while another disc comes in, the dialog's rows name the old
// disc's tracks and entries: any action first shows the new disc instead.
TEST_F(ProgramDialogTest, ADiscChangedUnderTheOpenDialogIsShownBeforeAnyEdit)
{
    // Each case performs one action on the open dialog. hidden is true only where the action also
    // hides the dialog.
    struct Case {
        const char* what;
        std::function<void()> act;
        bool hidden;
    };
    const Case cases[] = {
        {"remove entry 1",
         [&] {
             select("SelSong", {0});
             click("Bdel");
         },
         false},
        {"add track 5",
         [&] {
             select("Song", {4});
             click("BSel");
         },
         false},
        {"double click entry 1", [&] { doubleClick("SelSong", 0); }, false},
        {"clear", [&] { click("Bclear"); }, false},
        {"save", [&] { click("BSave"); }, false},
        {"cancel", [&] { click("BCancel"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the first disc showing 4, 5 and then swaps discs while the dialog
        // stays on screen.
        state_.discSerial = kKey;
        state_.trackCount = 5;
        ASSERT_TRUE(loadRecord());
        setProgram({4, 5});
        open();

        state_.discSerial = 0x1357; // not in data.cd: its program is 1, 2, 3
        state_.trackCount = 3;
        ASSERT_TRUE(loadRecord());
        // The action runs on lists that still name the first disc's tracks and entries.
        c.act();
        EXPECT_EQ(program(), (Entries{1, 2, 3}));
        EXPECT_EQ(dialog_->isVisible(), !c.hidden);
        EXPECT_EQ(items("Song"), (Texts{"TRACK1", "TRACK2", "TRACK3"}));
        EXPECT_EQ(items("SelSong"), (Texts{"TRACK1", "TRACK2", "TRACK3"}));
        // Neither disc is written, not even in the save case: the action only refills the lists
        // from the new disc.
        EXPECT_EQ(disc_.readFile("data.cd").size(), 0) << "nothing saved for either disc";
        // Hiding the dialog lets the next open refill the lists for the next case.
        dialog_->hide();
    }
}

TEST_F(ProgramDialogTest, CloseBoxUnloadsAndLeavesTheProgramAsItIs)
{
    setProgram({1});
    open();
    doubleClick("Song", 1);
    // The close box neither restores nor saves, so the entry added just before stays in the
    // program.
    dialog_->close();
    // The dialog is deleted through the deferred-delete queue. Flushing that queue here is what
    // lets the QPointer become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog_.isNull());
    EXPECT_EQ(program(), (Entries{1, 2}));
}

TEST_F(ProgramDialogTest, LowersATopMostDeckAtEachShowingAndNeverRaisesIt)
{
    host_.topMostCaption = true;
    open();
    open(); // already on screen: nothing more
    click("BOK");
    // Only the showing from hidden lowers the deck, so two opens and an OK give a single
    // kNotTopMost call.
    EXPECT_EQ(host_.calls, std::vector<int>{kNotTopMost});
    open();
    click("BCancel");
    EXPECT_EQ(host_.calls, (std::vector<int>{kNotTopMost, kNotTopMost}));

    host_.topMostCaption = false;
    host_.calls.clear();
    open();
    // Without a top-most caption, showing the dialog never calls setTopMost.
    EXPECT_TRUE(host_.calls.empty());
}

} // namespace
