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

constexpr int kTracks = 12;
const QString kNoEntry = QStringLiteral("Infomation for this CD cannot be found in the Microsoft CD database");

QString full(const QString& text, int width = 255)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

class EditDialogTest : public Deck {
protected:
    void SetUp() override
    {
        Deck::SetUp();
        QFile::remove(WindowsDirectory() + QStringLiteral("cdplayer.ini"));
        // Track t lasts t minutes and 7 seconds.
        for (int t = 1; t <= kTracks; ++t)
            device.answer("status cd_1 length track " + std::to_string(t),
                          QStringLiteral("%1:07:00").arg(t, 2, 10, QLatin1Char('0')).toStdString());
    }

    // Opens the dialog by its strip caption; boxes from start-up are
    // forgotten first.
    EditDialog& openEdit()
    {
        boxes.clear();
        app->main().stripClicked(1);
        EditDialog* dialog = app->editDialog();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }

    DiscRecord& record() { return app->record(); }

    static void retype(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    QString board() const { return app->MessageBoard().Caption().trimmed(); }
};

TEST_F(EditDialogTest, EditOpensCentredFilledFromTheRecordWithTheTitleSelected)
{
    startWithDisc("12");
    record().Title = QStringLiteral("  Blue Train");
    record().TrackNames[1] = QStringLiteral("Locomotion");
    EditDialog& dialog = openEdit();

    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.windowTitle(), "Quillon");
    EXPECT_EQ(dialog.TTitle()->text(), "Blue Train");
    EXPECT_EQ(dialog.TTitle()->selectedText(), "Blue Train");
    EXPECT_EQ(dialog.focusWidget(), dialog.TTitle());
    EXPECT_EQ(dialog.TArtist()->text(), "");
    EXPECT_EQ(dialog.EditTrack(), 1);
    EXPECT_EQ(dialog.LTrack()->text(), "TRACK1");
    EXPECT_EQ(dialog.TTrack()->text(), "Locomotion");
    EXPECT_EQ(dialog.BImport()->toolTip(), "Import from MSCD (cdplayer.ini)");
    EXPECT_EQ(dialog.BExport()->toolTip(), "Export to MSCD (cdplayer.ini)");

    QTreeWidget* list = dialog.lvwSongList();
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
    EXPECT_NEAR(dialog.frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(dialog.frameGeometry().center().y(), screen.center().y(), 2);
    // Everything fits: no control is squeezed below what it asks for.
    EXPECT_GE(dialog.width(), dialog.minimumSizeHint().width());
    EXPECT_GE(dialog.TTrack()->width(), dialog.TTrack()->minimumSizeHint().width());
}

TEST_F(EditDialogTest, TrackButtonsStopAtBothEndsAndReselectTheName)
{
    startWithDisc("12");
    EditDialog& dialog = openEdit();
    struct Case {
        PictureButton* button;
        int expected;
    };
    const std::vector<Case> cases{
        {dialog.BBack(), 1},  {dialog.BNext(), 2},  {dialog.BNext(), 3}, {dialog.BEnd(), 12},
        {dialog.BNext(), 12}, {dialog.BBack(), 11}, {dialog.BHome(), 1}, {dialog.BBack(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TableRow(cases, c));
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(dialog.EditTrack(), c.expected);
        EXPECT_EQ(dialog.LTrack()->text(), QStringLiteral("TRACK%1").arg(c.expected));
        EXPECT_EQ(dialog.TTrack()->selectedText(), QStringLiteral("TRACK%1").arg(c.expected));
    }
}

TEST_F(EditDialogTest, EnterStoresTheWholeNameAndGoesOnEscapeGoesBackAndNeitherClosesTheDialog)
{
    startWithDisc("12");
    EditDialog& dialog = openEdit();
    QLineEdit* box = dialog.TTrack();

    retype(box, QStringLiteral("Intro"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(record().TrackNames[1].text(), full("Intro"));
    EXPECT_EQ(dialog.EditTrack(), 2);
    EXPECT_EQ(dialog.LTrack()->text(), "TRACK2");
    EXPECT_EQ(box->selectedText(), "TRACK2");

    retype(box, QStringLiteral("Second Song"));
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(record().TrackNames[2].text(), full("Second Song"));
    EXPECT_EQ(dialog.EditTrack(), 1);
    EXPECT_EQ(box->text(), "Intro");
    EXPECT_TRUE(dialog.isVisible());

    // Escape on track 1 stays there.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(dialog.EditTrack(), 1);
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
    const std::vector<Case> cases{
        {"keys, Next", keys, dialog.BNext()},
        {"keys, Back", keys, dialog.BBack()},
        {"keys, Home", keys, dialog.BHome()},
        {"keys, End", keys, dialog.BEnd()},
        {"keys, OK", keys, dialog.BOK()},
        {"keys, Import", keys, dialog.BImport()},
        {"keys, Export", keys, dialog.BExport()},
        {"paste, Next", paste, dialog.BNext()},
        {"input method, End", inputMethod, dialog.BEnd()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record().TrackNames[1] = QStringLiteral("Old name");
        openEdit();
        ASSERT_EQ(dialog.EditTrack(), 1);
        dialog.TTrack()->selectAll();
        QTest::keyClick(dialog.TTrack(), Qt::Key_Delete);
        c.entry(dialog.TTrack());
        ASSERT_EQ(dialog.TTrack()->text(), "Intro");

        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(record().TrackNames[1].text(), full("Intro"));
        if (dialog.isVisible())
            QTest::mouseClick(dialog.BOK(), Qt::LeftButton);
        ASSERT_TRUE(stored().has_value());
        EXPECT_EQ(stored()->TrackNames[1].text(), full("Intro"));
    }
    // Export wrote the typed name, not the one before its last key.
    QFile ini(WindowsDirectory() + QStringLiteral("cdplayer.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("0=" + full("Intro").toLatin1()));
}

TEST_F(EditDialogTest, EmptyOrBlankNamesBecomeTrackNumbers)
{
    startWithDisc("12");
    record().TrackNames[3] = QString();
    EditDialog& dialog = openEdit();

    retype(dialog.TTrack(), QString());
    QTest::mouseClick(dialog.BNext(), Qt::LeftButton);
    EXPECT_EQ(record().TrackNames[1].text(), full("TRACK1"));
    QTest::mouseClick(dialog.BNext(), Qt::LeftButton);
    EXPECT_EQ(record().TrackNames[3].text(), full("TRACK3"));
    EXPECT_EQ(dialog.TTrack()->text(), "TRACK3");
}

TEST_F(EditDialogTest, TypingStopsAtFiftyCharactersButLongerStoredNamesStayWhole)
{
    startWithDisc("12");
    const QString longTitle = QString(80, QLatin1Char('x'));
    record().Title = longTitle;
    EditDialog& dialog = openEdit();
    EXPECT_EQ(dialog.TTitle()->text(), longTitle);
    EXPECT_EQ(record().Title.trimmed(), longTitle);

    retype(dialog.TArtist(), QString(60, QLatin1Char('a')));
    EXPECT_EQ(dialog.TArtist()->text().size(), 50);
}

TEST_F(EditDialogTest, EnterInTheTitleSavesClosesAndTheDeckShowsTheTitle)
{
    startWithDisc("12");
    EditDialog& dialog = openEdit();
    retype(dialog.TTitle(), QStringLiteral("My Disc"));
    QTest::keyClick(dialog.TTitle(), Qt::Key_Return);

    EXPECT_FALSE(dialog.isVisible());
    const auto saved = stored();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->Title.trimmed(), "My Disc");
    EXPECT_EQ(saved->Artist.trimmed(), "Unknown");
    EXPECT_EQ(board(), "My Disc");
    EXPECT_EQ(app->main().LArtist().text(), "Artist:  " + full("Unknown", 100));

    // The second opening reads the saved record; the title line follows it.
    app->engine().ArtistLineClicked();
    openEdit();
    EXPECT_EQ(dialog.TTitle()->text(), "My Disc");
    EXPECT_EQ(dialog.TArtist()->text(), "Unknown");
    retype(dialog.TTitle(), QStringLiteral("Other"));
    QTest::mouseClick(dialog.BOK(), Qt::LeftButton);
    EXPECT_EQ(app->main().LArtist().text(), "Title:  " + full("Other"));
    EXPECT_EQ(stored()->Title.trimmed(), "Other");
}

TEST_F(EditDialogTest, CancelKeepsTheNewTitleInMemoryButNotInDataCdAndDropsTheArtist)
{
    startWithDisc("12");
    EditDialog& dialog = openEdit();
    retype(dialog.TTitle(), QStringLiteral("Old"));
    QTest::mouseClick(dialog.BOK(), Qt::LeftButton);

    openEdit();
    retype(dialog.TTitle(), QStringLiteral("New"));
    retype(dialog.TArtist(), QStringLiteral("Somebody"));
    retype(dialog.TTrack(), QStringLiteral("Renamed"));
    QTest::keyClick(dialog.TTrack(), Qt::Key_Return);
    QTest::mouseClick(dialog.BCancel(), Qt::LeftButton);

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(record().Title.trimmed(), "New");
    EXPECT_EQ(record().Artist.trimmed(), "Unknown");
    EXPECT_EQ(stored()->Title.trimmed(), "Old");
    EXPECT_EQ(stored()->TrackNames[1].trimmed(), "TRACK1");
    // The track menu shows the name typed before Cancel.
    ASSERT_GE(app->menus().mnuPoptrack().actions().size(), 1);
    EXPECT_TRUE(app->menus().mnuPoptrack().actions()[0]->text().contains("Renamed"));

    // Escape in the title box cancels too.
    openEdit();
    QTest::keyClick(dialog.TTitle(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(EditDialogTest, OkWhilePlayingTrackFiveShowsItsNewNameOnTheBoard)
{
    startWithDisc("12");
    device.answer("status cd_1 mode", "playing");
    device.answer("status cd_1 current track", "5");
    app->state().Stopped = false;
    EditDialog& dialog = openEdit();
    EXPECT_EQ(dialog.EditTrack(), 5);
    EXPECT_EQ(dialog.LTrack()->text(), "TRACK5");

    retype(dialog.TTrack(), QStringLiteral("Fifth"));
    QTest::keyClick(dialog.TTrack(), Qt::Key_Return);
    QTest::mouseClick(dialog.BOK(), Qt::LeftButton);
    EXPECT_EQ(board(), "Fifth");
    EXPECT_EQ(stored()->TrackNames[5].trimmed(), "Fifth");
}

TEST_F(EditDialogTest, ADiscPutInWhileTheDialogIsOpenKeepsItsOwnNames)
{
    startWithDisc("12");
    EditDialog& dialog = openEdit();
    retype(dialog.TArtist(), QStringLiteral("First Artist"));
    app->state().DiscSerial = 0x0badcafe;
    ASSERT_TRUE(app->engine().checkcd());

    retype(dialog.TTitle(), QStringLiteral("Meant for the first"));
    QTest::mouseClick(dialog.BOK(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(record().Key, 0x0badcafe);
    EXPECT_EQ(record().Title.trimmed(), "UNTITLED");
    EXPECT_EQ(record().Artist.trimmed(), "");
    EXPECT_FALSE(stored().has_value());
}

TEST_F(EditDialogTest, ClosingPutsATopMostDeckBackOnTop)
{
    startWithDisc("12");
    app->main().stripClicked(6);
    ASSERT_TRUE(app->main().isTopMost());
    EditDialog& dialog = openEdit();
    EXPECT_FALSE(app->main().isTopMost());
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(app->main().isTopMost());
    EXPECT_EQ(app->main().topCaption(), "NOR");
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
    QWidget widget_;
};

TEST_F(EditDialogTest, OptionsLoadBeforeTheDiscPartAndSaveFirstOnOk)
{
    startWithDisc("12");
    RecordingOptions options([this] { return stored().has_value(); });
    {
        EditDialog dialog(app->editDeck(), &options);
        EXPECT_EQ(options.widget()->window(), &dialog);
        dialog.Open();
        QTest::mouseClick(dialog.BOK(), Qt::LeftButton);
        dialog.Open();
        QTest::mouseClick(dialog.BCancel(), Qt::LeftButton);
    }
    EXPECT_EQ(options.calls, (Strings{"load", "save", "load"}));
    EXPECT_TRUE(stored().has_value());
    // The dialog handed the widget back rather than deleting it.
    EXPECT_EQ(options.widget()->parent(), nullptr);
}

TEST_F(EditDialogTest, WithoutADiscOnlyTheOptionsWork)
{
    start();
    ASSERT_EQ(app->state().PlayMode, PlayMode::NoDisc);
    const DiscRecord before = record();
    EditDialog& dialog = openEdit();
    EXPECT_FALSE(dialog.DiscFieldsEnabled());
    for (QWidget* control : std::initializer_list<QWidget*>{dialog.TTitle(), dialog.TArtist(), dialog.TTrack(),
                                                            dialog.BNext(), dialog.BEnd(), dialog.BImport()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(dialog.lvwSongList()->topLevelItemCount(), 0);
    EXPECT_TRUE(dialog.BOK()->isEnabled());

    QTest::mouseClick(dialog.BOK(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(record(), before);
    EXPECT_FALSE(stored().has_value());
    EXPECT_EQ(board(), "LOADING...");
}

class CdPlayerButtons : public EditDialogTest {
protected:
    QString iniPath() const { return WindowsDirectory() + QStringLiteral("cdplayer.ini"); }

    void writeIni(const QString& text)
    {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    QString readIni() const
    {
        QFile file(iniPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QString section() const
    {
        return QLatin1Char('[') + CdPlayerSectionName(app->state().DiscSerial) + QLatin1Char(']');
    }
};

TEST_F(CdPlayerButtons, ImportFillsTheBoxesAndTheListFromTheDiscsSection)
{
    startWithDisc("3");
    EditDialog& dialog = openEdit();
    QTest::mouseClick(dialog.BNext(), Qt::LeftButton);
    ASSERT_EQ(dialog.EditTrack(), 2);
    writeIni(QStringLiteral("[OTHER]\nEntryType=1\ntitle=Wrong\n") + section()
             + QStringLiteral("\nEntryType=1\nartist=The Band\ntitle= Live \nnumtracks=3\n0=Opener\n1=Track 2\n2=\n"));

    QTest::mouseClick(dialog.BImport(), Qt::LeftButton);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(dialog.TTitle()->text(), "Live");
    EXPECT_EQ(dialog.TArtist()->text(), "The Band");
    EXPECT_EQ(dialog.TTrack()->text(), "Opener");
    EXPECT_EQ(dialog.EditTrack(), 1);
    EXPECT_EQ(dialog.LTrack()->text(), "TRACK1");
    QTreeWidget* list = dialog.lvwSongList();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "Opener");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "TRACK 2");
    EXPECT_EQ(list->topLevelItem(2)->text(1), "TRACK3");
    EXPECT_EQ(list->topLevelItem(2)->text(3), "03:07");
    EXPECT_EQ(record().Title.trimmed(), "Live");
}

TEST_F(CdPlayerButtons, ImportWithoutAnEntrySaysSoAndLeavesTheBoxesAlone)
{
    startWithDisc("3");
    EditDialog& dialog = openEdit();
    retype(dialog.TTitle(), QStringLiteral("Typed"));
    QTest::mouseClick(dialog.BNext(), Qt::LeftButton);

    QTest::mouseClick(dialog.BImport(), Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kNoEntry);
    EXPECT_EQ(boxes[0].icon, BoxIcon::Information);
    EXPECT_EQ(dialog.TTitle()->text(), "Typed");
    EXPECT_EQ(record().Title.trimmed(), "Typed");
    EXPECT_EQ(dialog.EditTrack(), 2);
    EXPECT_EQ(dialog.TTrack()->text(), "TRACK2");
}

TEST_F(CdPlayerButtons, ExportWritesTheSectionWithOrderAndNumplay)
{
    startWithDisc("3");
    EditDialog& dialog = openEdit();
    retype(dialog.TTitle(), QStringLiteral("Exported"));
    retype(dialog.TTrack(), QStringLiteral("First"));
    QTest::keyClick(dialog.TTrack(), Qt::Key_Return);
    record().ProgramList[1] = 3;
    record().ProgramList[2] = 1;
    record().ProgramList[3] = 2;

    QTest::mouseClick(dialog.BExport(), Qt::LeftButton);
    const QString ini = readIni();
    EXPECT_TRUE(ini.contains(section())) << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("title=") + full("Exported"))) << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("0=") + full("First"))) << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("order=3 1 2 \n")) || ini.contains(QStringLiteral("order=3 1 2 \r\n")))
        << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("numplay=1"))) << ini.toStdString();
    EXPECT_TRUE(boxes.empty());

    // What was exported comes back through Import after the boxes changed.
    retype(dialog.TTitle(), QStringLiteral("Changed"));
    QTest::mouseClick(dialog.BImport(), Qt::LeftButton);
    EXPECT_EQ(dialog.TTitle()->text(), "Exported");
}

} // namespace

TEST_F(EditDialogTest, TheDecksDialogCarriesTheOptionsAndOkWritesThem)
{
    startWithDisc("12");
    EditDialog& dialog = openEdit();
    auto* skip = dialog.findChild<QLineEdit*>(QStringLiteral("txtskip"));
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->text(), "3");
    retype(skip, QStringLiteral("5"));
    QTest::mouseClick(dialog.BOK(), Qt::LeftButton);
    EXPECT_EQ(GetSetting(QStringLiteral("skip")), "5000");
    EXPECT_EQ(app->state().SkipMillis, 5000);
    EXPECT_TRUE(stored().has_value());

    // The second opening shows what the first one saved.
    EditDialog& again = openEdit();
    EXPECT_EQ(again.findChild<QLineEdit*>(QStringLiteral("txtskip"))->text(), "5");
    QTest::mouseClick(again.BCancel(), Qt::LeftButton);
}
