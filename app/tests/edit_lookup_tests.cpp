// The edit dialog's internet lookup wired to the player, against a CDDBP
// server on 127.0.0.1: filling the list and the names, the close-matches
// chooser, the controls while a conversation runs, closing the dialog or
// the program or changing the disc mid-lookup, the server list and the
// contact address.
#include "app/tests/answer_chooser.h"
#include "app/tests/deck_fixture.h"
#include "app/tests/edit_conversation.h"
#include "discinfo/cddb/cddb_client.h"
#include "discinfo/disc_database.h"
#include "testsupport/fake_cddb_server.h"
#include "testsupport/qt_print.h"
#include "ui/cddb/match_chooser.h"
#include "ui/edit/edit_dialog.h"
#include "ui/picbutton/picture_button.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <optional>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

using namespace deck_fixture;

// Three tracks at 2 s, 3 min 2 s and 6 min 2 s; track t lasts t min 7 s.
constexpr int kTracks = 3;
const long kStartFrames[kTracks] = {150, 13650, 27150};

const QByteArray kRecord = "210 rock 18022303 CD database entry follows (until terminating `.')\r\n"
                           "# xmcd\r\n# Revision: 2\r\nDISCID=18022303\r\n"
                           "DTITLE=The Band / Three Songs\r\n"
                           "TTITLE0=First Song\r\nTTITLE1=Second Song\r\nTTITLE2=Third Song\r\n"
                           "EXTD=\r\nEXTT0=live\r\nEXTT1=\r\nEXTT2=\r\nPLAYORDER=\r\n.\r\n";
const QByteArray kSites = "210 Ok, site information follows (until terminating `.')\r\n"
                          "one.example 8880 N000.00 W000.00 First\r\n"
                          "two.example cddbp 888 N000.00 W000.00 Second\r\n.\r\n";

// Runs what while the next conversation waits: as soon as the server has
// received a line starting with trigger. Polls on a zero timer, so the check
// runs inside the lookup's own waits.
void WhileWaiting(FakeCddbServer& server, const QString& trigger, const std::function<void()>& what)
{
    auto* poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, poll, [&server, trigger, what, poll] {
        const bool seen = trigger.isEmpty()
                              ? server.connections > 0
                              : std::any_of(server.received.begin(), server.received.end(),
                                            [&](const QString& line) { return line.startsWith(trigger); });
        if (!seen)
            return;
        poll->stop();
        poll->deleteLater();
        what();
    });
    poll->start();
}

class EditLookup : public Deck {
protected:
    FakeCddbServer server;

    void SetUp() override
    {
        Deck::SetUp();
        for (int t = 1; t <= kTracks; ++t) {
            device.setTrackStartMs(t, (kStartFrames[t - 1] * 1000 + 74) / 75);
            device.answer("status cd_1 length track " + std::to_string(t),
                          QStringLiteral("%1:07:00").arg(t, 2, 10, QLatin1Char('0')).toStdString());
        }
        server.on("cddb query", "200 rock 18022303 The Band / Three Songs\r\n");
        server.on("cddb read", kRecord);
        server.on("sites", kSites);
        SaveSetting("cddbsite1", server.address());
        startWithDisc("3");
    }

    EditDialog& openEdit()
    {
        boxes.clear();
        app->main().stripClicked(1);
        EditDialog* dialog = app->editDialog();
        EXPECT_NE(dialog, nullptr);
        // Nothing here waits for the watchdog; a fault fails fast.
        dialog->SetLookupWatchdog(5000);
        return *dialog;
    }

    static QStringList column(const EditDialog& dialog, int c)
    {
        QStringList texts;
        for (int row = 0; row < dialog.lvwSongList()->topLevelItemCount(); ++row)
            texts << dialog.lvwSongList()->topLevelItem(row)->text(c);
        return texts;
    }

    DiscRecord& record() { return app->record(); }

    bool received(const QString& line) const { return server.received.contains(line); }

    void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};

TEST_F(EditLookup, LookupFillsTheListTheNamesAndTheTrackMenuAndLogsTheConversation)
{
    EditDialog& dialog = openEdit();
    EXPECT_EQ(dialog.cmdcddb()->caption(), "Get Track Info From Internet");
    EXPECT_EQ(dialog.cmdgetsite()->text(), "...");
    EXPECT_EQ(dialog.cbocddbsite()->currentText(), server.address());
    EXPECT_TRUE(dialog.txtlog()->isReadOnly());

    LookUp(dialog);

    EXPECT_EQ(column(dialog, 1), (QStringList{"First Song", "Second Song", "Third Song"}));
    EXPECT_EQ(column(dialog, 2), (QStringList{"live", "", ""}));
    EXPECT_EQ(column(dialog, 3), (QStringList{"01:07", "02:07", "03:07"}));
    EXPECT_EQ(dialog.TTitle()->text(), "Three Songs");
    EXPECT_EQ(dialog.TArtist()->text(), "The Band");
    EXPECT_EQ(dialog.TTrack()->text(), "First Song");
    EXPECT_EQ(record().TrackNames[2].trimmed(), "Second Song");
    EXPECT_TRUE(app->menus().mnuPoptrack().actions().value(2)->text().startsWith("03. Third Song"));

    const QString log = dialog.txtlog()->toPlainText();
    for (const char* part : {"Connecting to: 127.0.0.1 Port: ", "201 fake CDDBP server", "cddb hello ",
                             "cddb query 18022303 3 150 13650 27150 549", "200 rock 18022303",
                             "cddb read rock 18022303", "TTITLE2=Third Song", "quit"})
        EXPECT_TRUE(log.contains(QString::fromLatin1(part))) << part;
    EXPECT_TRUE(boxes.empty());
    settle();
    EXPECT_EQ(server.openConnections(), 0);

    // OK keeps what the lookup wrote, the artist included.
    QTest::mouseClick(dialog.BOK(), Qt::LeftButton);
    ASSERT_TRUE(stored().has_value());
    EXPECT_EQ(stored()->Artist.trimmed(), "The Band");
    EXPECT_EQ(stored()->TrackNames[3].trimmed(), "Third Song");

    // The next opening starts with a fresh log and the record's names.
    openEdit();
    EXPECT_EQ(dialog.txtlog()->toPlainText(), "");
    EXPECT_EQ(column(dialog, 1).value(0), "First Song");
}

TEST_F(EditLookup, CloseMatchesAreOfferedAndTheChosenOneIsRead)
{
    server.on("cddb query", "211 Found inexact matches, list follows (until terminating `.')\r\n"
                            "rock 0a000001 The Band / Three Songs\r\n"
                            "misc 0a000002 The Band / Three Songs Live\r\n.\r\n");
    EditDialog& dialog = openEdit();
    QStringList offered;
    AnswerChooser(1, [&] {
        auto* chooser = qobject_cast<MatchChooser*>(QApplication::activeModalWidget());
        for (int i = 0; i < chooser->lstMatches->count(); ++i)
            offered << chooser->lstMatches->item(i)->text();
    });
    LookUp(dialog);

    EXPECT_EQ(offered, (QStringList{"The Band / Three Songs / rock", "The Band / Three Songs Live / misc"}));
    EXPECT_TRUE(received("cddb read misc 0a000002"));
    EXPECT_EQ(dialog.TTitle()->text(), "Three Songs");
}

TEST_F(EditLookup, ALookupThatFindsNothingLeavesTheNamesAndShowsTheServersAnswer)
{
    server.on("cddb query", "202 No match for disc ID 18022303.\r\n");
    record().TrackNames[1] = QStringLiteral("Mine");
    EditDialog& dialog = openEdit();
    LookUp(dialog);
    EXPECT_TRUE(boxShown("202 No exact match"));
    EXPECT_EQ(record().TrackNames[1].trimmed(), "Mine");
    // The list is back as the record has it.
    EXPECT_EQ(column(dialog, 1), (QStringList{"Mine", "TRACK2", "TRACK3"}));
    EXPECT_TRUE(dialog.cmdcddb()->isEnabled());
}

// While the server keeps the dialog waiting: both conversation buttons are
// off and a second click starts nothing; then the dialog is closed, or the
// program ends, and the conversation ends with it.
TEST_F(EditLookup, WaitingDisablesTheButtonsAndClosingEndsTheConversation)
{
    struct Case {
        const char* name;
        bool shutdown;
    };
    server.greeting.silent = true;
    for (const Case c : {Case{"close box", false}, Case{"program end", true}}) {
        SCOPED_TRACE(c.name);
        EditDialog& dialog = openEdit();
        const int before = server.connections;
        bool lookupOff = false, sitesOff = false;
        WhileWaiting(server, QString(), [&] {
            lookupOff = !dialog.cmdcddb()->isEnabled();
            sitesOff = !dialog.cmdgetsite()->isEnabled();
            dialog.cmdcddb()->Click();
            dialog.cmdgetsite()->click();
            if (c.shutdown)
                app->Shutdown();
            else
                dialog.close();
        });
        LookUp(dialog);

        EXPECT_TRUE(lookupOff);
        EXPECT_TRUE(sitesOff);
        EXPECT_EQ(server.connections, before + 1);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialog.cmdcddb()->isEnabled());
        EXPECT_TRUE(dialog.cmdgetsite()->isEnabled());
        EXPECT_FALSE(dialog.Cddb().IsBusy());
        // Ended quietly: no time-out boxes, nothing sent after the close.
        EXPECT_TRUE(boxes.empty());
        settle();
        EXPECT_EQ(server.openConnections(), 0);
        EXPECT_EQ(ended, c.shutdown ? 1 : 0);
    }
}

TEST_F(EditLookup, ADialogDestroyedMidLookupIsNotResumed)
{
    server.greeting.silent = true;
    auto* dialog = new EditDialog(app->editDeck(), nullptr);
    dialog->SetLookupWatchdog(5000);
    dialog->Open();
    boxes.clear();
    WhileWaiting(server, QString(), [&] { delete dialog; });
    const QPointer<EditDialog> alive(dialog);
    dialog->cmdcddb()->Click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alive; }, kConversationBoundMs));
    settle();
    EXPECT_EQ(server.openConnections(), 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(EditLookup, ADiscChangedDuringTheLookupGetsNoNames)
{
    server.on("cddb query", "211 Found inexact matches, list follows (until terminating `.')\r\n"
                            "rock 18022303 The Band / Three Songs\r\n.\r\n");
    EditDialog& dialog = openEdit();
    AnswerChooser(0, [&] {
        drives.cdroms[QStringLiteral("D:\\")].serial += 1;
        app->engine().DetectionTick();
    });
    LookUp(dialog);

    ASSERT_TRUE(received("cddb read rock 18022303"));
    EXPECT_NE(record().Key, int32_t(0x12345678));
    EXPECT_EQ(record().Title.trimmed(), "UNTITLED");
    EXPECT_EQ(record().TrackNames[1].trimmed(), "TRACK1");
    EXPECT_NE(dialog.TTitle()->text(), "Three Songs");
    QTest::mouseClick(dialog.BOK(), Qt::LeftButton);
    EXPECT_FALSE(stored().has_value());
}

TEST_F(EditLookup, FetchedServersAreListedAtEachFetchAndWrittenByOkOfTheSameRun)
{
    SaveSetting("cddbsite3", "kept.example:1");
    EditDialog& dialog = openEdit();
    FetchSites(dialog);
    FetchSites(dialog);
    QStringList listed;
    for (int i = 0; i < dialog.cbocddbsite()->count(); ++i)
        listed << dialog.cbocddbsite()->itemText(i);
    EXPECT_EQ(listed, (QStringList{server.address(), "one.example:8880", "two.example:888", "one.example:8880",
                                   "two.example:888"}));
    EXPECT_EQ(dialog.cbocddbsite()->currentIndex(), 0);
    EXPECT_EQ(server.received.count("sites"), 2);

    // Cancel writes nothing, but the servers stay fetched for this run.
    QTest::mouseClick(dialog.BCancel(), Qt::LeftButton);
    EXPECT_EQ(GetSetting("cddbsite1"), server.address());
    openEdit();
    EXPECT_EQ(dialog.cbocddbsite()->count(), 1);
    QTest::mouseClick(dialog.BOK(), Qt::LeftButton);
    EXPECT_EQ(GetSetting("cddbsite1"), "one.example:8880");
    EXPECT_EQ(GetSetting("cddbsite2"), "two.example:888");
    EXPECT_EQ(GetSetting("cddbsite3"), "kept.example:1");
    EXPECT_EQ(GetSetting("cddbsite4", "none"), "none");
}

// Counts the times a file is replaced by a new version of itself, the way
// every save of the settings ends (a temporary file renamed over it).
class FileReplacements {
public:
    explicit FileReplacements(const QString& path)
        : name_(QFileInfo(path).fileName().toLocal8Bit()), fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // The temporary names moved away keep the kernel from merging the
        // moves onto the file into one event.
        inotify_add_watch(fd_, QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          IN_MOVED_FROM | IN_MOVED_TO);
    }
    ~FileReplacements() { close(fd_); }
    FileReplacements(const FileReplacements&) = delete;
    FileReplacements& operator=(const FileReplacements&) = delete;

    // The replacements since the last call.
    int take()
    {
        int replaced = 0;
        alignas(inotify_event) char buffer[64 * 1024];
        ssize_t length;
        while ((length = read(fd_, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                replaced += (event->mask & IN_MOVED_TO) && event->len > 0 && name_ == event->name;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return replaced;
    }

private:
    QByteArray name_;
    int fd_;
};

TEST_F(EditLookup, OkWritesAHundredFetchedServersInOneSave)
{
    QByteArray sites = "210 Ok, site information follows (until terminating `.')\r\n";
    for (int n = 1; n <= CddbClient::kMaxSites; ++n)
        sites += "s" + QByteArray::number(n) + ".example 8880 N000.00 W000.00 Server\r\n";
    server.on("sites", sites + ".\r\n");
    FileReplacements saves(SettingsFilePath());

    // What OK saves without fetched servers, then with a hundred of them.
    EditDialog& dialog = openEdit();
    QTest::mouseClick(dialog.BOK(), Qt::LeftButton);
    const int withoutSites = saves.take();
    openEdit();
    FetchSites(dialog);
    ASSERT_EQ(dialog.FetchedSites().size(), CddbClient::kMaxSites);
    saves.take();
    QTest::mouseClick(dialog.BOK(), Qt::LeftButton);

    EXPECT_EQ(saves.take(), withoutSites + 1);
    EXPECT_EQ(GetSetting("cddbsite1"), "s1.example:8880");
    EXPECT_EQ(GetSetting("cddbsite100"), "s100.example:8880");
}

TEST_F(EditLookup, ARefusedHelloNamesTheOptionThatHoldsTheAddress)
{
    server.on("cddb hello", "500 Unknown developer email\r\n");
    EditDialog& dialog = openEdit();
    const auto* email = dialog.findChild<QLineEdit*>(QStringLiteral("txtcddbemail"));
    ASSERT_NE(email, nullptr);
    QString caption;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->buddy() == email)
            caption = label->text();
    ASSERT_FALSE(caption.isEmpty());

    LookUp(dialog);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("500 Unknown developer email"));
    EXPECT_TRUE(boxes[0].text.contains('"' + caption + '"')) << boxes[0].text.toStdString();
}

TEST_F(EditLookup, TheContactAddressSavedByOkIsSentInTheHello)
{
    EditDialog& dialog = openEdit();
    auto* email = dialog.findChild<QLineEdit*>(QStringLiteral("txtcddbemail"));
    ASSERT_NE(email, nullptr);
    email->setText(QStringLiteral("listener@example.org"));
    QTest::mouseClick(dialog.BOK(), Qt::LeftButton);
    EXPECT_EQ(GetSetting("cddbemail"), "listener@example.org");

    openEdit();
    EXPECT_EQ(email->text(), "listener@example.org");
    LookUp(dialog);
    EXPECT_TRUE(received("cddb hello listener example.org Quillon 4.0.0"));
}

} // namespace
