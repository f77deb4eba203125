// The disc edit dialog wired to the player: opening, track navigation and
// the track box's keys, OK and Cancel, the options half's turn, the
// cdplayer.ini buttons and the dialog with no disc.
#include "app/tests/deck_fixture.h"
#include "discinfo/cdplayer_ini.h"
#include "discinfo/disc_database.h"
#include "testsupport/qt_print.h"
#include "testsupport/table_row.h"
#include "ui/common/options_part.h"
#include "ui/edit/edit_dialog.h"
#include "ui/picbutton/picture_button.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <optional>

namespace {

using namespace deck_fixture;

// The disc started with "12" has twelve tracks: SetUp answers a length for each of them, and the
// song list must hold exactly this many rows.
constexpr int kTracks = 12;
// Matched character for character against the text of the information box that Import shows when
// cdplayer.ini has no section for the disc.
const QString kNoEntry = QStringLiteral("Infomation for this CD cannot be found in the Microsoft CD database");

// Pads with spaces, or cuts, to the fixed width that stored names use. For example, "Intro" gives
// 5 letters plus 250 spaces, 255 characters in all. A width of 100 matches the deck's artist line.
QString full(const QString& text, int width = 255)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

// Adds twelve track lengths to the deck fixture, plus helpers that open the dialog, reach the
// current record and retype a box the way a user would.
class EditDialogTest : public Deck {
protected:
    void SetUp() override
    {
        Deck::SetUp();
        // Each test starts with no cdplayer.ini, so Import finds no entry unless the test writes
        // one; the base SetUp runs first because this path comes from it.
        QFile::remove(windowsDirectory() + QStringLiteral("cdplayer.ini"));
        // Track t lasts t minutes and 7 seconds.
        for (int t = 1; t <= kTracks; ++t)
            device_.answer("status cd_1 length track " + std::to_string(t),
                           QStringLiteral("%1:07:00").arg(t, 2, 10, QLatin1Char('0')).toStdString());
    }

    // Opens the dialog by its strip caption; boxes from start-up are
    // forgotten first.
    EditDialog& openEdit()
    {
        // Only the message boxes that the dialog raises after this point are counted by the tests.
        boxes_.clear();
        app_->main().stripClicked(1);
        EditDialog* dialog = app_->editDialog();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }

    // The in-memory record, as opposed to stored(), which is what was last saved for the disc.
    DiscRecord& record() { return app_->record(); }

    // Select-all and Delete, then typed keys, so the box's own limits apply. The 50-character cap
    // depends on this, where setText would bypass it.
    static void retype(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    // Trimmed, so that padding in the caption does not affect comparisons.
    QString board() const { return app_->messageBoard().caption().trimmed(); }
};

// The title's leading spaces are dropped in the box. The lengths come from SetUp: track 3 answered
// "03:07:00", so its row shows "03:07", and track 12 shows "12:07".
TEST_F(EditDialogTest, EditOpensCentredFilledFromTheRecordWithTheTitleSelected)
{
    startWithDisc("12");
    record().title = QStringLiteral("  Blue Train");
    record().trackNames[1] = QStringLiteral("Locomotion");
    EditDialog& dialog = openEdit();

    EXPECT_TRUE(dialog.isVisible());
    // The dialog is modeless, so the deck stays usable while it is open.
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.windowTitle(), "Quillon – Edit Disc");
    EXPECT_EQ(dialog.titleBox()->text(), "Blue Train");
    EXPECT_EQ(dialog.titleBox()->selectedText(), "Blue Train");
    EXPECT_EQ(dialog.focusWidget(), dialog.titleBox());
    EXPECT_EQ(dialog.artistBox()->text(), "");
    EXPECT_EQ(dialog.editTrack(), 1);
    EXPECT_EQ(dialog.trackLabel()->text(), "TRACK1");
    EXPECT_EQ(dialog.trackBox()->text(), "Locomotion");
    EXPECT_EQ(dialog.importButton()->toolTip(), "Import from MSCD (cdplayer.ini)");
    EXPECT_EQ(dialog.exportButton()->toolTip(), "Export to MSCD (cdplayer.ini)");

    // The columns are number, name, extended info and length; the rows are tracks in order, and
    // row index 2 is track 3.
    QTreeWidget* list = dialog.songList();
    ASSERT_EQ(list->columnCount(), 4);
    EXPECT_EQ(list->headerItem()->text(2), "Extended Info");
    ASSERT_EQ(list->topLevelItemCount(), kTracks);
    const QTreeWidgetItem* row = list->topLevelItem(2);
    EXPECT_EQ(row->text(0), "3");
    EXPECT_EQ(row->text(1), "TRACK3");
    EXPECT_EQ(row->text(2), "");
    EXPECT_EQ(row->text(3), "03:07");
    EXPECT_EQ(list->topLevelItem(11)->text(3), "12:07");

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centred within 2 pixels, which absorbs rounding between the frame's and the screen's
    // centres.
    EXPECT_NEAR(dialog.frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(dialog.frameGeometry().center().y(), screen.center().y(), 2);
    // Everything fits: no control is squeezed below what it asks for.
    EXPECT_GE(dialog.width(), dialog.minimumSizeHint().width());
    EXPECT_GE(dialog.trackBox()->width(), dialog.trackBox()->minimumSizeHint().width());
}

TEST_F(EditDialogTest, TrackButtonsStopAtBothEndsAndReselectTheName)
{
    startWithDisc("12");
    EditDialog& dialog = openEdit();
    struct Case {
        PictureButton* button;
        int expected;
    };
    // The rows run in order, each starting where the last left off. Back at track 1 stays at 1,
    // End goes to 12, Next at 12 stays at 12, Back then gives 11, and Home returns to 1.
    const std::vector<Case> cases{
        {dialog.backButton(), 1},  {dialog.nextButton(), 2},  {dialog.nextButton(), 3}, {dialog.endButton(), 12},
        {dialog.nextButton(), 12}, {dialog.backButton(), 11}, {dialog.homeButton(), 1}, {dialog.backButton(), 1},
    };
    for (const Case& c : cases) {
        // Names the failing row of the table in gtest's output.
        SCOPED_TRACE(tableRow(cases, c));
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(dialog.editTrack(), c.expected);
        EXPECT_EQ(dialog.trackLabel()->text(), QStringLiteral("TRACK%1").arg(c.expected));
        // Every move selects the new track's name, so typing replaces it.
        EXPECT_EQ(dialog.trackBox()->selectedText(), QStringLiteral("TRACK%1").arg(c.expected));
    }
}

// A screen reader names each box by the caption beside it, and the picture
// buttons and the log by what they are.
TEST_F(EditDialogTest, EveryFieldHasAName)
{
    startWithDisc("12");
    EditDialog& dialog = openEdit();
    // A missing child yields "?" instead of a null dereference, so a renamed object shows up as a
    // mismatch.
    auto nameOf = [&](const char* objectName) {
        auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(objectName));
        return widget ? QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name) : QStringLiteral("?");
    };
    // Object names paired with the accessible names expected for them. The double space in "Label
    // ON  Color" is part of the expected text.
    const std::pair<const char*, const char*> fields[] = {
        {"TTitle", "Title"},
        {"TArtist", "Artist"},
        {"TTrack", "TRACK1"},
        {"BHome", "First track"},
        {"BBack", "Previous track"},
        {"BNext", "Next track"},
        {"BEnd", "Last track"},
        {"txtlog", "CDDB log"},
        {"txtskip", "Skip"},
        {"DarkColor", "Label OFF Color"},
        {"BrightColor", "Label ON  Color"},
        {"LEDColor", "Dot Screen Color"},
        {"LCDColor", "Time LED"},
    };
    for (const auto& [objectName, name] : fields)
        EXPECT_EQ(nameOf(objectName), name) << objectName;
    // The track box's name follows the track it names.
    QTest::mouseClick(dialog.endButton(), Qt::LeftButton);
    // After End the box edits track 12, and its accessible name follows.
    EXPECT_EQ(nameOf("TTrack"), "TRACK12");
}

TEST_F(EditDialogTest, EnterStoresTheWholeNameAndGoesOnEscapeGoesBackAndNeitherClosesTheDialog)
{
    startWithDisc("12");
    EditDialog& dialog = openEdit();
    QLineEdit* box = dialog.trackBox();

    retype(box, QStringLiteral("Intro"));
    QTest::keyClick(box, Qt::Key_Return);
    // Return stores the box padded to 255 characters, then steps to track 2 with its name
    // selected.
    EXPECT_EQ(record().trackNames[1].text(), full("Intro"));
    EXPECT_EQ(dialog.editTrack(), 2);
    EXPECT_EQ(dialog.trackLabel()->text(), "TRACK2");
    EXPECT_EQ(box->selectedText(), "TRACK2");

    retype(box, QStringLiteral("Second Song"));
    QTest::keyClick(box, Qt::Key_Escape);
    // Escape also stores the box before stepping back, so track 2 keeps "Second Song", and the box
    // then shows track 1's stored name, trimmed.
    EXPECT_EQ(record().trackNames[2].text(), full("Second Song"));
    EXPECT_EQ(dialog.editTrack(), 1);
    EXPECT_EQ(box->text(), "Intro");
    EXPECT_TRUE(dialog.isVisible());

    // Escape on track 1 stays there.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(dialog.editTrack(), 1);
    EXPECT_TRUE(dialog.isVisible());
}

// However the name reaches the track box, the record has it before a step
// button, OK, Import or Export acts; those buttons never take the focus, so
// nothing else stores the box on their way.
TEST_F(EditDialogTest, TheTrackBoxIsStoredAsShownBeforeEveryButton)
{
    startWithDisc("12");
    EditDialog& dialog = openEdit();
    using Entry = std::function<void(QLineEdit*)>;
    // Three routes for the text: typed keys, a clipboard paste with Ctrl+V, and a committed
    // input-method string. The last two deliver the whole word at once.
    const Entry keys = [](QLineEdit* box) { QTest::keyClicks(box, QStringLiteral("Intro")); };
    const Entry paste = [](QLineEdit* box) {
        QGuiApplication::clipboard()->setText(QStringLiteral("Intro"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    };
    const Entry inputMethod = [](QLineEdit* box) {
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("Intro"));
        QApplication::sendEvent(box, &composed);
    };
    struct Case {
        const char* name;
        Entry entry;
        QAbstractButton* button;
    };
    // Each button is tried after keyed entry; paste and input method are each paired with one
    // stepping button.
    const std::vector<Case> cases{
        {"keys, Next", keys, dialog.nextButton()},
        {"keys, Back", keys, dialog.backButton()},
        {"keys, Home", keys, dialog.homeButton()},
        {"keys, End", keys, dialog.endButton()},
        {"keys, OK", keys, dialog.okButton()},
        {"keys, Import", keys, dialog.importButton()},
        {"keys, Export", keys, dialog.exportButton()},
        {"paste, Next", paste, dialog.nextButton()},
        {"input method, End", inputMethod, dialog.endButton()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case resets track 1 and reopens the dialog, so a name stored by an earlier case
        // cannot satisfy this one; the reference taken before the loop is reused.
        record().trackNames[1] = QStringLiteral("Old name");
        openEdit();
        ASSERT_EQ(dialog.editTrack(), 1);
        dialog.trackBox()->selectAll();
        QTest::keyClick(dialog.trackBox(), Qt::Key_Delete);
        c.entry(dialog.trackBox());
        ASSERT_EQ(dialog.trackBox()->text(), "Intro");

        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(record().trackNames[1].text(), full("Intro"));
        // The step buttons, Import and Export leave the dialog open, so OK is clicked to make
        // every case end in a save that stored() can show.
        if (dialog.isVisible())
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        ASSERT_TRUE(stored().has_value());
        EXPECT_EQ(stored()->trackNames[1].text(), full("Intro"));
    }
    // Export wrote the typed name, not the one before its last key.
    QFile ini(windowsDirectory() + QStringLiteral("cdplayer.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // In the ini, track 1 is key 0; the bytes are Latin-1, as written.
    EXPECT_TRUE(ini.readAll().contains("0=" + full("Intro").toLatin1()));
}

TEST_F(EditDialogTest, EmptyOrBlankNamesBecomeTrackNumbers)
{
    startWithDisc("12");
    // An empty stored name for track 3, to be reached later by stepping.
    record().trackNames[3] = QString();
    EditDialog& dialog = openEdit();

    retype(dialog.trackBox(), QString());
    QTest::mouseClick(dialog.nextButton(), Qt::LeftButton);
    // A blank box is stored as the track's default name, "TRACK1", and not as an empty string.
    EXPECT_EQ(record().trackNames[1].text(), full("TRACK1"));
    QTest::mouseClick(dialog.nextButton(), Qt::LeftButton);
    EXPECT_EQ(record().trackNames[3].text(), full("TRACK3"));
    // Reaching a track with an empty stored name shows "TRACK3" in both the record and the box.
    EXPECT_EQ(dialog.trackBox()->text(), "TRACK3");
}

TEST_F(EditDialogTest, TypingStopsAtFiftyCharactersButLongerStoredNamesStayWhole)
{
    startWithDisc("12");
    const QString longTitle = QString(80, QLatin1Char('x'));
    record().title = longTitle;
    EditDialog& dialog = openEdit();
    // An 80-character stored title loads whole, because the 50-character limit only stops typing.
    EXPECT_EQ(dialog.titleBox()->text(), longTitle);
    EXPECT_EQ(record().title.trimmed(), longTitle);

    retype(dialog.artistBox(), QString(60, QLatin1Char('a')));
    // 60 typed characters stop at 50.
    EXPECT_EQ(dialog.artistBox()->text().size(), 50);
}

TEST_F(EditDialogTest, EnterInTheTitleSavesClosesAndTheDeckShowsTheTitle)
{
    startWithDisc("12");
    EditDialog& dialog = openEdit();
    retype(dialog.titleBox(), QStringLiteral("My Disc"));
    QTest::keyClick(dialog.titleBox(), Qt::Key_Return);

    // Return in the title box works like OK: it saves, closes and shows the title on the board.
    EXPECT_FALSE(dialog.isVisible());
    const auto saved = stored();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->title.trimmed(), "My Disc");
    // The artist was never typed, so it is saved as "Unknown".
    EXPECT_EQ(saved->artist.trimmed(), "Unknown");
    EXPECT_EQ(board(), "My Disc");
    // The label "Artist:  " followed by the artist padded to 100 characters.
    EXPECT_EQ(app_->main().artistLine().text(), "Artist:  " + full("Unknown", 100));

    // The second opening reads the saved record; the title line follows it.
    app_->engine().artistLineClicked();
    openEdit();
    EXPECT_EQ(dialog.titleBox()->text(), "My Disc");
    EXPECT_EQ(dialog.artistBox()->text(), "Unknown");
    retype(dialog.titleBox(), QStringLiteral("Other"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(app_->main().artistLine().text(), "Title:  " + full("Other"));
    EXPECT_EQ(stored()->title.trimmed(), "Other");
}

// Cancel after an earlier OK: the title typed in this session stays in memory, the artist returns
// to the saved "Unknown", and the stored record keeps "Old" and TRACK1.
TEST_F(EditDialogTest, CancelKeepsTheNewTitleInMemoryButNotInDataCdAndDropsTheArtist)
{
    startWithDisc("12");
    EditDialog& dialog = openEdit();
    retype(dialog.titleBox(), QStringLiteral("Old"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);

    openEdit();
    retype(dialog.titleBox(), QStringLiteral("New"));
    retype(dialog.artistBox(), QStringLiteral("Somebody"));
    retype(dialog.trackBox(), QStringLiteral("Renamed"));
    QTest::keyClick(dialog.trackBox(), Qt::Key_Return);
    // Return has already put "Renamed" into track 1 of the in-memory record before Cancel is
    // pressed.
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(record().title.trimmed(), "New");
    EXPECT_EQ(record().artist.trimmed(), "Unknown");
    EXPECT_EQ(stored()->title.trimmed(), "Old");
    EXPECT_EQ(stored()->trackNames[1].trimmed(), "TRACK1");
    // The track menu shows the name typed before Cancel.
    ASSERT_GE(app_->menus().trackMenu().actions().size(), 1);
    EXPECT_TRUE(app_->menus().trackMenu().actions()[0]->text().contains("Renamed"));

    // Escape in the title box cancels too.
    openEdit();
    QTest::keyClick(dialog.titleBox(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(EditDialogTest, OkWhilePlayingTrackFiveShowsItsNewNameOnTheBoard)
{
    startWithDisc("12");
    device_.answer("status cd_1 mode", "playing");
    device_.answer("status cd_1 current track", "5");
    // The deck counts as playing, so the dialog opens on the current track, 5, instead of track 1.
    app_->state().stopped = false;
    EditDialog& dialog = openEdit();
    EXPECT_EQ(dialog.editTrack(), 5);
    EXPECT_EQ(dialog.trackLabel()->text(), "TRACK5");

    retype(dialog.trackBox(), QStringLiteral("Fifth"));
    QTest::keyClick(dialog.trackBox(), Qt::Key_Return);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    // Return stored "Fifth" and OK saved it; since track 5 is playing, the board shows its name.
    EXPECT_EQ(board(), "Fifth");
    EXPECT_EQ(stored()->trackNames[5].trimmed(), "Fifth");
}

TEST_F(EditDialogTest, ADiscPutInWhileTheDialogIsOpenKeepsItsOwnNames)
{
    startWithDisc("12");
    EditDialog& dialog = openEdit();
    retype(dialog.artistBox(), QStringLiteral("First Artist"));
    // A new serial makes checkForDisc see a different disc while the dialog stays open.
    app_->state().discSerial = 0x0badcafe;
    ASSERT_TRUE(app_->engine().checkForDisc());

    retype(dialog.titleBox(), QStringLiteral("Meant for the first"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // OK after the change leaves the new disc's record untouched, UNTITLED with no artist, and
    // saves nothing for it.
    EXPECT_EQ(record().key, 0x0badcafe);
    EXPECT_EQ(record().title.trimmed(), "UNTITLED");
    EXPECT_EQ(record().artist.trimmed(), "");
    EXPECT_FALSE(stored().has_value());
}

TEST_F(EditDialogTest, ClosingPutsATopMostDeckBackOnTop)
{
    startWithDisc("12");
    // Caption 6 makes the deck top-most before the dialog opens.
    app_->main().stripClicked(6);
    ASSERT_TRUE(app_->main().isTopMost());
    EditDialog& dialog = openEdit();
    // Top-most is dropped while the dialog is open, so the dialog is not hidden behind the deck,
    // and restored on close along with its caption.
    EXPECT_FALSE(app_->main().isTopMost());
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(app_->main().isTopMost());
    EXPECT_EQ(app_->main().topCaption(), "NOR");
}

// Records the options half's turns, and whether the disc was saved yet.
class RecordingOptions final : public OptionsPart {
public:
    explicit RecordingOptions(std::function<bool()> discSaved) : discSaved_(std::move(discSaved)) {}
    QWidget* widget() override { return &widget_; }
    void load() override { calls.emplace_back(widget_.window()->isVisible() ? "load while shown" : "load"); }
    void save() override { calls.emplace_back(discSaved_() ? "save after disc" : "save"); }
    std::vector<std::string> calls;

private:
    std::function<bool()> discSaved_;
    // Owned here; the dialog takes it as a child only while it lives.
    QWidget widget_;
};

TEST_F(EditDialogTest, OptionsLoadBeforeTheDiscPartAndSaveFirstOnOk)
{
    startWithDisc("12");
    // Reports whether the disc record was saved at the moment save() runs.
    RecordingOptions options([this] { return stored().has_value(); });
    {
        // This scope ends the dialog before the checks, so handing the widget back can be
        // observed.
        EditDialog dialog(app_->editDeck(), &options);
        EXPECT_EQ(options.widget()->window(), &dialog);
        dialog.showOrRaise();
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        dialog.showOrRaise();
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    }
    // The first show loads before the window is visible, OK saves before the disc is stored, the
    // second show loads again, and Cancel adds nothing.
    EXPECT_EQ(options.calls, (Strings{"load", "save", "load"}));
    EXPECT_TRUE(stored().has_value());
    // The dialog handed the widget back rather than deleting it.
    EXPECT_EQ(options.widget()->parent(), nullptr);
}

TEST_F(EditDialogTest, WithoutADiscOnlyTheOptionsWork)
{
    start();
    ASSERT_EQ(app_->state().playMode, PlayMode::NoDisc);
    const DiscRecord before = record();
    EditDialog& dialog = openEdit();
    // With no disc, every disc control is disabled and the list is empty, but OK stays enabled so
    // the options can still be saved.
    EXPECT_FALSE(dialog.discFieldsEnabled());
    for (QWidget* control :
         std::initializer_list<QWidget*>{dialog.titleBox(), dialog.artistBox(), dialog.trackBox(), dialog.nextButton(),
                                         dialog.endButton(), dialog.importButton()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(dialog.songList()->topLevelItemCount(), 0);
    EXPECT_TRUE(dialog.okButton()->isEnabled());

    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // OK without a disc leaves the record equal to its copy from before, stores nothing, and keeps
    // the board's no-disc caption.
    EXPECT_EQ(record(), before);
    EXPECT_FALSE(stored().has_value());
    EXPECT_EQ(board(), "LOADING...");
}

// Writes and reads cdplayer.ini in the fixture's Windows directory and builds the bracketed
// section header from the disc serial.
class CdPlayerButtons : public EditDialogTest {
protected:
    QString iniPath() const { return windowsDirectory() + QStringLiteral("cdplayer.ini"); }

    void writeIni(const QString& text)
    {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    QString readIni() const
    {
        QFile file(iniPath());
        // A missing file reads as empty, so the contains checks below fail with the text printed.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QString section() const
    {
        return QLatin1Char('[') + cdPlayerSectionName(app_->state().discSerial) + QLatin1Char(']');
    }
};

TEST_F(CdPlayerButtons, ImportFillsTheBoxesAndTheListFromTheDiscsSection)
{
    startWithDisc("3");
    EditDialog& dialog = openEdit();
    QTest::mouseClick(dialog.nextButton(), Qt::LeftButton);
    ASSERT_EQ(dialog.editTrack(), 2);
    // A decoy section comes first; only the disc's own section is read. It has an untrimmed title,
    // one named track, one named track in a different case, and an empty third entry.
    writeIni(QStringLiteral("[OTHER]\nEntryType=1\ntitle=Wrong\n") + section()
             + QStringLiteral("\nEntryType=1\nartist=The Band\ntitle= Live \nnumtracks=3\n0=Opener\n1=Track 2\n2=\n"));

    QTest::mouseClick(dialog.importButton(), Qt::LeftButton);
    // A successful Import shows no box.
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(dialog.titleBox()->text(), "Live");
    EXPECT_EQ(dialog.artistBox()->text(), "The Band");
    EXPECT_EQ(dialog.trackBox()->text(), "Opener");
    // Import returns the edit to track 1, whichever track was being edited.
    EXPECT_EQ(dialog.editTrack(), 1);
    EXPECT_EQ(dialog.trackLabel()->text(), "TRACK1");
    QTreeWidget* list = dialog.songList();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "Opener");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "TRACK 2");
    // The empty "2=" falls back to TRACK3, and the lengths still come from the device.
    EXPECT_EQ(list->topLevelItem(2)->text(1), "TRACK3");
    EXPECT_EQ(list->topLevelItem(2)->text(3), "03:07");
    EXPECT_EQ(record().title.trimmed(), "Live");
}

TEST_F(CdPlayerButtons, ImportWithoutAnEntrySaysSoAndLeavesTheBoxesAlone)
{
    startWithDisc("3");
    EditDialog& dialog = openEdit();
    retype(dialog.titleBox(), QStringLiteral("Typed"));
    QTest::mouseClick(dialog.nextButton(), Qt::LeftButton);

    QTest::mouseClick(dialog.importButton(), Qt::LeftButton);
    ASSERT_EQ(boxes_.size(), 1u);
    // SetUp removed the ini, so no entry exists, and one information box with the exact text above
    // appears.
    EXPECT_EQ(boxes_[0].text, kNoEntry);
    EXPECT_EQ(boxes_[0].icon, BoxIcon::Information);
    EXPECT_EQ(dialog.titleBox()->text(), "Typed");
    // Next had already stored the typed title, and a failed Import leaves both it and the current
    // track unchanged.
    EXPECT_EQ(record().title.trimmed(), "Typed");
    EXPECT_EQ(dialog.editTrack(), 2);
    EXPECT_EQ(dialog.trackBox()->text(), "TRACK2");
}

TEST_F(CdPlayerButtons, ExportWritesTheSectionWithOrderAndNumplay)
{
    startWithDisc("3");
    EditDialog& dialog = openEdit();
    retype(dialog.titleBox(), QStringLiteral("Exported"));
    retype(dialog.trackBox(), QStringLiteral("First"));
    QTest::keyClick(dialog.trackBox(), Qt::Key_Return);
    // A play order of 3, 1, 2 for the three tracks, written to the ini as "3 1 2 " with a trailing
    // space.
    record().programList[1] = 3;
    record().programList[2] = 1;
    record().programList[3] = 2;

    QTest::mouseClick(dialog.exportButton(), Qt::LeftButton);
    const QString ini = readIni();
    EXPECT_TRUE(ini.contains(section())) << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("title=") + full("Exported"))) << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("0=") + full("First"))) << ini.toStdString();
    // Either line ending is accepted.
    EXPECT_TRUE(ini.contains(QStringLiteral("order=3 1 2 \n")) || ini.contains(QStringLiteral("order=3 1 2 \r\n")))
        << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("numplay=1"))) << ini.toStdString();
    EXPECT_TRUE(boxes_.empty());

    // What was exported comes back through Import after the boxes changed.
    retype(dialog.titleBox(), QStringLiteral("Changed"));
    QTest::mouseClick(dialog.importButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.titleBox()->text(), "Exported");
}

} // namespace

TEST_F(EditDialogTest, TheDecksDialogCarriesTheOptionsAndOkWritesThem)
{
    startWithDisc("12");
    EditDialog& dialog = openEdit();
    auto* skip = dialog.findChild<QLineEdit*>(QStringLiteral("txtskip"));
    ASSERT_NE(skip, nullptr);
    // The options part of the deck's dialog shows the skip as 3 seconds.
    EXPECT_EQ(skip->text(), "3");
    retype(skip, QStringLiteral("5"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    // Seconds in the box are saved as milliseconds, so 5 becomes "5000", and the running state
    // takes the same value.
    EXPECT_EQ(getSetting(QStringLiteral("skip")), "5000");
    EXPECT_EQ(app_->state().skipMillis, 5000);
    EXPECT_TRUE(stored().has_value());

    // The second opening shows what the first one saved.
    EditDialog& again = openEdit();
    // The reopened dialog loads the setting that OK wrote.
    EXPECT_EQ(again.findChild<QLineEdit*>(QStringLiteral("txtskip"))->text(), "5");
    QTest::mouseClick(again.cancelButton(), Qt::LeftButton);
}
