// The edit dialog's internet lookup wired to the player, against a CDDBP
// server on 127.0.0.1: filling the list and the names, the close-matches
// chooser, the controls while a conversation runs, closing the dialog or
// the program or changing the disc mid-lookup, the server list and the
// contact address.
#include "app/mpris_binding.h"
#include "app/tests/answer_chooser.h"
#include "app/tests/deck_fixture.h"
#include "app/tests/edit_conversation.h"
#include "discinfo/cddb/cddb_client.h"
#include "discinfo/disc_database.h"
#include "discinfo/musicbrainz/cover_art_fetcher.h"
#include "discinfo/musicbrainz/musicbrainz_disc_id.h"
#include "discinfo/musicbrainz/musicbrainz_texts.h"
#include "discinfo/musicbrainz/tests/release_json.h"
#include "testsupport/fake_cddb_server.h"
#include "testsupport/fake_http_server.h"
#include "testsupport/qt_print.h"
#include "ui/cddb/match_chooser.h"
#include "ui/edit/edit_dialog.h"
#include "ui/picbutton/picture_button.h"

#include <QCheckBox>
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
#include <QUrl>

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
void whileWaiting(FakeCddbServer& server, const QString& trigger, const std::function<void()>& what)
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
    FakeCddbServer server_;

    void SetUp() override
    {
        Deck::SetUp();
        for (int t = 1; t <= kTracks; ++t) {
            device_.setTrackStartMs(t, (kStartFrames[t - 1] * 1000 + 74) / 75);
            device_.answer("status cd_1 length track " + std::to_string(t),
                           QStringLiteral("%1:07:00").arg(t, 2, 10, QLatin1Char('0')).toStdString());
        }
        server_.on("cddb query", "200 rock 18022303 The Band / Three Songs\r\n");
        server_.on("cddb read", kRecord);
        server_.on("sites", kSites);
        saveSetting("cddbsite1", server_.address());
        startWithDisc("3");
    }

    EditDialog& openEdit()
    {
        boxes_.clear();
        app_->main().stripClicked(1);
        EditDialog* dialog = app_->editDialog();
        EXPECT_NE(dialog, nullptr);
        // Nothing here waits for the watchdog; a fault fails fast.
        dialog->setLookupWatchdog(5000);
        // These conversations are with the CDDB server, listed after MusicBrainz.
        dialog->siteList()->setCurrentIndex(1);
        return *dialog;
    }

    static QStringList column(const EditDialog& dialog, int c)
    {
        QStringList texts;
        for (int row = 0; row < dialog.songList()->topLevelItemCount(); ++row)
            texts << dialog.songList()->topLevelItem(row)->text(c);
        return texts;
    }

    DiscRecord& record() { return app_->record(); }

    bool received(const QString& line) const { return server_.received.contains(line); }

    void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};

TEST_F(EditLookup, LookupFillsTheListTheNamesAndTheTrackMenuAndLogsTheConversation)
{
    EditDialog& dialog = openEdit();
    EXPECT_EQ(dialog.lookupButton()->caption(), "Get Track Info From Internet");
    EXPECT_EQ(dialog.fetchSitesButton()->text(), "...");
    EXPECT_EQ(dialog.siteList()->currentText(), server_.address());
    EXPECT_TRUE(dialog.lookupLog()->isReadOnly());

    lookUp(dialog);

    EXPECT_EQ(column(dialog, 1), (QStringList{"First Song", "Second Song", "Third Song"}));
    EXPECT_EQ(column(dialog, 2), (QStringList{"live", "", ""}));
    EXPECT_EQ(column(dialog, 3), (QStringList{"01:07", "02:07", "03:07"}));
    EXPECT_EQ(dialog.titleBox()->text(), "Three Songs");
    EXPECT_EQ(dialog.artistBox()->text(), "The Band");
    EXPECT_EQ(dialog.trackBox()->text(), "First Song");
    EXPECT_EQ(record().trackNames[2].trimmed(), "Second Song");
    EXPECT_TRUE(app_->menus().trackMenu().actions().value(2)->text().startsWith("03. Third Song"));

    const QString log = dialog.lookupLog()->toPlainText();
    for (const char* part : {"Connecting to: 127.0.0.1 Port: ", "201 fake CDDBP server", "cddb hello ",
                             "cddb query 18022303 3 150 13650 27150 549", "200 rock 18022303",
                             "cddb read rock 18022303", "TTITLE2=Third Song", "quit"})
        EXPECT_TRUE(log.contains(QString::fromLatin1(part))) << part;
    EXPECT_TRUE(boxes_.empty());
    settle();
    EXPECT_EQ(server_.openConnections(), 0);

    // OK keeps what the lookup wrote, the artist included.
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    ASSERT_TRUE(stored().has_value());
    EXPECT_EQ(stored()->artist.trimmed(), "The Band");
    EXPECT_EQ(stored()->trackNames[3].trimmed(), "Third Song");

    // The next opening starts with a fresh log and the record's names.
    openEdit();
    EXPECT_EQ(dialog.lookupLog()->toPlainText(), "");
    EXPECT_EQ(column(dialog, 1).value(0), "First Song");
}

// A server speaking protocol level 6 names the disc in Greek, Cyrillic or
// Japanese: OK stores the names, and after the player starts again they are
// shown whole in the caption, the track menu, the edit dialog and the
// desktop's media controls.
TEST_F(EditLookup, NamesInAnyScriptAreStoredAndShownWholeAfterARestart)
{
    const struct {
        const char* script;
        QString artist, title;
        QStringList tracks;
    } cases[] = {
        {"Greek", "Μίκης Θεοδωράκης", "Ζορμπάς", {"Το γελαστό παιδί", "Άρνηση", "Ζορμπάς ο Έλληνας"}},
        {"Cyrillic", "Кино", "Группа крови", {"Группа крови", "Закрой за мной дверь", "Спокойная ночь"}},
        {"Japanese", "坂本九", "上を向いて歩こう", {"上を向いて歩こう", "見上げてごらん夜の星を", "𠮷野家"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        server_.on("proto", "201 OK, CDDB protocol level now: 6\r\n");
        QByteArray read = "210 misc 18022303 CD database entry follows (until terminating `.')\r\nDISCID=18022303\r\n"
                          "DTITLE="
                          + (c.artist + " / " + c.title).toUtf8() + "\r\n";
        for (int t = 0; t < kTracks; ++t)
            read += "TTITLE" + QByteArray::number(t) + "=" + c.tracks[t].toUtf8() + "\r\n";
        server_.on("cddb read", read + ".\r\n");
        EditDialog& dialog = openEdit();
        lookUp(dialog);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);

        app_.reset();
        startWithDisc("3");
        EXPECT_EQ(record().artist.trimmed(), c.artist);
        EXPECT_EQ(record().title.trimmed(), c.title);
        for (int t = 1; t <= kTracks; ++t)
            EXPECT_EQ(record().trackNames[t].trimmed(), c.tracks[t - 1]);
        device_.answer("status cd_1 mode", "playing");
        device_.answer("status cd_1 position", "01:00:05:00");
        app_->engine().displayTick();
        device_.answer("status cd_1 mode", "stopped");
        EXPECT_TRUE(app_->main().windowTitle().startsWith("Quillon [" + c.tracks[0] + " "))
            << app_->main().windowTitle().toStdString();
        EXPECT_EQ(app_->menus().trackMenu().actions().value(2)->text().trimmed(), "03. " + c.tracks[2]);
        MprisBinding mpris(*app_);
        const QVariantMap metadata = mpris.service().metadata();
        EXPECT_EQ(metadata.value("xesam:title").toString(), c.tracks[0]);
        EXPECT_EQ(metadata.value("xesam:album").toString(), c.title);
        EXPECT_EQ(metadata.value("xesam:artist").toStringList(), QStringList{c.artist});
        EditDialog& again = openEdit();
        EXPECT_EQ(again.titleBox()->text(), c.title);
        EXPECT_EQ(again.artistBox()->text(), c.artist);
        EXPECT_EQ(column(again, 1), c.tracks);
        again.reject();
    }
}

// MusicBrainz, first in the list, needs no contact address: a new user's
// first lookup fills the names, the dialog says where they came from, and
// the release's cover reaches the desktop's media controls.
TEST_F(EditLookup, ANewUsersFirstLookupFillsTheNamesFromMusicBrainzAndTheCoverReachesTheDesktop)
{
    FakeHttpServer web;
    saveSetting(musicbrainz::kServiceUrlSetting, web.baseUrl());
    saveSetting(musicbrainz::kCoverUrlSetting, web.baseUrl());
    const std::vector<long> starts(std::begin(kStartFrames), std::end(kStartFrames));
    const QString id = musicBrainzDisc(discIdFromFrames(starts, 3 * 4500 + 7 * 75)).id;
    ASSERT_FALSE(id.isEmpty());
    const QString release = QStringLiteral("0a1b2c3d-0000-4000-8000-000000000001");
    web.on("/ws/2/discid/" + id.toLatin1(),
           lookupJson({{release, "Ζορμπάς", "Μίκης Θεοδωράκης", "GR", "1964", "Columbia",
                        {{{id}, {"Το γελαστό παιδί", "Άρνηση", "Ζορμπάς"}, {}}}}},
                      id));
    const QByteArray picture = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(600, 'j');
    web.on("/release/" + release.toLatin1() + "/front-250", {200, "OK", {{"Content-Type", "image/jpeg"}}, picture});

    EditDialog& dialog = openEdit();
    dialog.siteList()->setCurrentIndex(0);
    EXPECT_EQ(dialog.siteList()->currentText(), "MusicBrainz");
    lookUp(dialog);

    EXPECT_EQ(column(dialog, 1), (QStringList{"Το γελαστό παιδί", "Άρνηση", "Ζορμπάς"}));
    EXPECT_EQ(dialog.titleBox()->text(), "Ζορμπάς");
    EXPECT_EQ(dialog.artistBox()->text(), "Μίκης Θεοδωράκης");
    EXPECT_EQ(dialog.lookupSourceLabel()->text(), "Names from MusicBrainz");
    EXPECT_TRUE(server_.received.isEmpty()) << "the CDDB server was asked too";
    EXPECT_TRUE(boxes_.empty());

    const QString cover = discCoverPath(app_->state().discSerial);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(cover); }, kConversationBoundMs));
    MprisBinding mpris(*app_);
    EXPECT_EQ(mpris.service().metadata().value("mpris:artUrl").toString(), QUrl::fromLocalFile(cover).toString());
    EXPECT_EQ(web.targets().count("/release/" + release.toLatin1() + "/front-250"), 1);
}

// A source with nothing to say, or one that refuses, hands the lookup to
// the next one in the list.
TEST_F(EditLookup, WhenMusicBrainzRefusesTheCddbServerBelowItIsAsked)
{
    FakeHttpServer web;
    saveSetting(musicbrainz::kServiceUrlSetting, web.baseUrl());
    web.on("/ws/2/discid/", FakeHttpServer::Reply{400, "Bad Request", {}, "{}"});

    EditDialog& dialog = openEdit();
    dialog.siteList()->setCurrentIndex(0);
    lookUp(dialog);

    EXPECT_EQ(web.requests.size(), 1);
    EXPECT_TRUE(received("cddb read rock 18022303"));
    EXPECT_EQ(column(dialog, 1), (QStringList{"First Song", "Second Song", "Third Song"}));
    EXPECT_EQ(dialog.lookupSourceLabel()->text(), "Names from " + server_.address());
    // Server names come from servers' lists of sites: never read as markup.
    EXPECT_EQ(dialog.lookupSourceLabel()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(dialog.lookupLog()->toPlainText().contains("asking " + server_.address()));
}

// Lookups turned off in the options ask no source at all, so no name and no
// cover is fetched; turned on again, they work at the next opening.
TEST_F(EditLookup, LookupsTurnedOffInTheOptionsAskNoSource)
{
    FakeHttpServer web;
    saveSetting(musicbrainz::kServiceUrlSetting, web.baseUrl());
    EditDialog& dialog = openEdit();
    auto* lookups = dialog.findChild<QCheckBox*>("chklookups");
    ASSERT_NE(lookups, nullptr);
    EXPECT_TRUE(lookups->isChecked());
    lookups->setChecked(false);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(getSetting("lookups"), "False");

    openEdit();
    EXPECT_FALSE(dialog.lookupButton()->isEnabled());
    EXPECT_FALSE(dialog.fetchSitesButton()->isEnabled());
    for (int source : {0, 1}) {
        dialog.siteList()->setCurrentIndex(source);
        dialog.lookupButton()->leftClicked();
        dialog.fetchSitesButton()->click();
    }
    settle();
    EXPECT_TRUE(web.requests.isEmpty());
    EXPECT_EQ(server_.connections, 0);
    EXPECT_EQ(column(dialog, 1).value(0), "TRACK1");

    dialog.findChild<QCheckBox*>("chklookups")->setChecked(true);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    lookUp(openEdit());
    EXPECT_TRUE(received("cddb read rock 18022303"));
}

TEST_F(EditLookup, CloseMatchesAreOfferedAndTheChosenOneIsRead)
{
    server_.on("cddb query", "211 Found inexact matches, list follows (until terminating `.')\r\n"
                             "rock 0a000001 The Band / Three Songs\r\n"
                             "misc 0a000002 The Band / Three Songs Live\r\n.\r\n");
    EditDialog& dialog = openEdit();
    QStringList offered;
    answerChooser(1, [&] {
        auto* chooser = qobject_cast<MatchChooser*>(QApplication::activeModalWidget());
        for (int i = 0; i < chooser->matchList->count(); ++i)
            offered << chooser->matchList->item(i)->text();
    });
    lookUp(dialog);

    EXPECT_EQ(offered, (QStringList{"The Band / Three Songs / rock", "The Band / Three Songs Live / misc"}));
    EXPECT_TRUE(received("cddb read misc 0a000002"));
    EXPECT_EQ(dialog.titleBox()->text(), "Three Songs");
}

TEST_F(EditLookup, ALookupThatFindsNothingLeavesTheNamesAndShowsTheServersAnswer)
{
    server_.on("cddb query", "202 No match for disc ID 18022303.\r\n");
    record().trackNames[1] = QStringLiteral("Mine");
    EditDialog& dialog = openEdit();
    lookUp(dialog);
    EXPECT_TRUE(boxShown("202 No exact match"));
    EXPECT_EQ(record().trackNames[1].trimmed(), "Mine");
    // The list is back as the record has it.
    EXPECT_EQ(column(dialog, 1), (QStringList{"Mine", "TRACK2", "TRACK3"}));
    EXPECT_TRUE(dialog.lookupButton()->isEnabled());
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
    server_.greeting.silent = true;
    for (const Case c : {Case{"close box", false}, Case{"program end", true}}) {
        SCOPED_TRACE(c.name);
        EditDialog& dialog = openEdit();
        const int before = server_.connections;
        bool lookupOff = false, sitesOff = false;
        whileWaiting(server_, QString(), [&] {
            lookupOff = !dialog.lookupButton()->isEnabled();
            sitesOff = !dialog.fetchSitesButton()->isEnabled();
            dialog.lookupButton()->leftClicked();
            dialog.fetchSitesButton()->click();
            if (c.shutdown)
                app_->shutdown();
            else
                dialog.close();
        });
        lookUp(dialog);

        EXPECT_TRUE(lookupOff);
        EXPECT_TRUE(sitesOff);
        EXPECT_EQ(server_.connections, before + 1);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialog.lookupButton()->isEnabled());
        EXPECT_TRUE(dialog.fetchSitesButton()->isEnabled());
        EXPECT_FALSE(dialog.cddb().isBusy());
        // Ended quietly: no time-out boxes, nothing sent after the close.
        EXPECT_TRUE(boxes_.empty());
        settle();
        EXPECT_EQ(server_.openConnections(), 0);
        EXPECT_EQ(ended_, c.shutdown ? 1 : 0);
    }
}

TEST_F(EditLookup, ADialogDestroyedMidLookupIsNotResumed)
{
    server_.greeting.silent = true;
    auto* dialog = new EditDialog(app_->editDeck(), nullptr);
    dialog->setLookupWatchdog(5000);
    dialog->showOrRaise();
    dialog->siteList()->setCurrentIndex(1);
    boxes_.clear();
    whileWaiting(server_, QString(), [&] { delete dialog; });
    const QPointer<EditDialog> alive(dialog);
    dialog->lookupButton()->leftClicked();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alive; }, kConversationBoundMs));
    settle();
    EXPECT_EQ(server_.openConnections(), 0);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(EditLookup, ADiscChangedDuringTheLookupGetsNoNames)
{
    server_.on("cddb query", "211 Found inexact matches, list follows (until terminating `.')\r\n"
                             "rock 18022303 The Band / Three Songs\r\n.\r\n");
    EditDialog& dialog = openEdit();
    answerChooser(0, [&] {
        drives_.cdroms[QStringLiteral("D:\\")].serial += 1;
        app_->engine().detectionTick();
    });
    lookUp(dialog);

    ASSERT_TRUE(received("cddb read rock 18022303"));
    EXPECT_NE(record().key, int32_t(0x12345678));
    EXPECT_EQ(record().title.trimmed(), "UNTITLED");
    EXPECT_EQ(record().trackNames[1].trimmed(), "TRACK1");
    EXPECT_NE(dialog.titleBox()->text(), "Three Songs");
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_FALSE(stored().has_value());
}

TEST_F(EditLookup, FetchedServersAreListedAtEachFetchAndWrittenByOkOfTheSameRun)
{
    saveSetting("cddbsite3", "kept.example:1");
    EditDialog& dialog = openEdit();
    fetchSites(dialog);
    fetchSites(dialog);
    QStringList listed;
    for (int i = 0; i < dialog.siteList()->count(); ++i)
        listed << dialog.siteList()->itemText(i);
    // MusicBrainz leads the list and keeps no servers; "..." then asks the
    // first CDDB server.
    EXPECT_EQ(listed, (QStringList{"MusicBrainz", server_.address(), "one.example:8880", "two.example:888",
                                   "one.example:8880", "two.example:888"}));
    EXPECT_EQ(dialog.siteList()->currentIndex(), 0);
    EXPECT_EQ(server_.received.count("sites"), 2);

    // Cancel writes nothing, but the servers stay fetched for this run.
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(getSetting("cddbsite1"), server_.address());
    openEdit();
    EXPECT_EQ(dialog.siteList()->count(), 2);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(getSetting("cddbsite1"), "one.example:8880");
    EXPECT_EQ(getSetting("cddbsite2"), "two.example:888");
    EXPECT_EQ(getSetting("cddbsite3"), "kept.example:1");
    EXPECT_EQ(getSetting("cddbsite4", "none"), "none");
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
    server_.on("sites", sites + ".\r\n");
    FileReplacements saves(settingsFilePath());

    // What OK saves without fetched servers, then with a hundred of them.
    EditDialog& dialog = openEdit();
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    const int withoutSites = saves.take();
    openEdit();
    fetchSites(dialog);
    ASSERT_EQ(dialog.fetchedSites().size(), CddbClient::kMaxSites);
    saves.take();
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);

    EXPECT_EQ(saves.take(), withoutSites + 1);
    EXPECT_EQ(getSetting("cddbsite1"), "s1.example:8880");
    EXPECT_EQ(getSetting("cddbsite100"), "s100.example:8880");
}

TEST_F(EditLookup, ARefusedHelloNamesTheOptionThatHoldsTheAddress)
{
    server_.on("cddb hello", "500 Unknown developer email\r\n");
    EditDialog& dialog = openEdit();
    const auto* email = dialog.findChild<QLineEdit*>(QStringLiteral("txtcddbemail"));
    ASSERT_NE(email, nullptr);
    QString caption;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->buddy() == email)
            caption = label->text();
    ASSERT_FALSE(caption.isEmpty());

    lookUp(dialog);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_[0].text.contains("500 Unknown developer email"));
    EXPECT_TRUE(boxes_[0].text.contains('"' + caption + '"')) << boxes_[0].text.toStdString();
}

TEST_F(EditLookup, TheContactAddressSavedByOkIsSentInTheHello)
{
    EditDialog& dialog = openEdit();
    auto* email = dialog.findChild<QLineEdit*>(QStringLiteral("txtcddbemail"));
    ASSERT_NE(email, nullptr);
    email->setText(QStringLiteral("listener@example.org"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(getSetting("cddbemail"), "listener@example.org");

    openEdit();
    EXPECT_EQ(email->text(), "listener@example.org");
    lookUp(dialog);
    EXPECT_TRUE(received("cddb hello listener example.org Quillon 4.0.0"));
}

} // namespace
