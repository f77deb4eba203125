// Names from outside the program, whichever way they come (data.cd,
// cdplayer.ini, a disc image's CD-Text, a CDDB server, the edit dialog's
// boxes), shown as written wherever the deck and its dialogs show them:
// markup is not rendered, '&' is no mnemonic, "[*]" is no title placeholder.
#include "app/tests/answer_chooser.h"
#include "app/tests/deck_fixture.h"
#include "app/tests/edit_conversation.h"
#include "discinfo/cdplayer_ini.h"
#include "platform/cdaudio/drive_table.h"
#include "testsupport/fake_cddb_server.h"
#include "testsupport/qt_print.h"
#include "testsupport/shown_text.h"
#include "ui/cddb/match_chooser.h"
#include "ui/edit/edit_dialog.h"
#include "ui/picbutton/picture_button.h"
#include "ui/prog/program_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

using namespace deck_fixture;

constexpr int kTracks = 12;
// The key the data.cd record is stored under, and the value cdPlayerSectionName turns into the
// cdplayer.ini section, so both files describe the disc the deck plays.
constexpr int32_t kSerial = 0x12345678;

enum class Source { DataCd, CdPlayerIni, CdText, Cddb, Typed };

const char* sourceName(Source source)
{
    // Indexed by the enum's value, so the names must stay in the same order as Source.
    static const char* const kNames[] = {"data.cd", "cdplayer.ini", "CD-Text", "CDDB", "typed"};
    return kNames[static_cast<int>(source)];
}

class OutsideText : public Deck {
protected:
    FakeCddbServer server_;
    QTemporaryDir imageDir_;
    std::unique_ptr<DriveTable> images_;

    void SetUp() override
    {
        Deck::SetUp();
        // Each case in the test loop runs SetUp again, so removing the file keeps names written by
        // an earlier cdplayer.ini case from reaching a later source.
        QFile::remove(windowsDirectory() + QStringLiteral("cdplayer.ini"));
        // The line under the board names the disc's title.
        saveSetting(QStringLiteral("Label"), QStringLiteral("False"));
        // Points the first CDDB site at the fake server, so lookups from the edit dialog reach it.
        saveSetting(QStringLiteral("cddbsite1"), server_.address());
        for (int t = 1; t <= kTracks; ++t) {
            // Each track starts 180 s after the one before, which matches the "03:00:00" length:
            // track 1 at 2000 ms, track 2 at 182000 ms, track 12 at 1982000 ms.
            device_.setTrackStartMs(t, 2000 + (t - 1) * 180000L);
            device_.answer("status cd_1 length track " + std::to_string(t), "03:00:00");
        }
    }

    void TearDown() override
    {
        // The deck goes down before images_ is freed, because driveTable_ may still point at that
        // table while the deck is torn down.
        Deck::TearDown();
        images_.reset();
        // Returns the fixture to its usual drives, so the next source reads no mounted image
        // unless it mounts one again.
        driveTable_ = &drives_;
    }

    EditDialog& openEdit()
    {
        app_->main().stripClicked(1);
        EditDialog* dialog = app_->editDialog();
        // ASSERT_* cannot be used in a function that returns a reference, so this check is an
        // EXPECT.
        EXPECT_NE(dialog, nullptr);
        dialog->setLookupWatchdog(5000);
        dialog->siteList()->setCurrentIndex(1); // the CDDB server, after MusicBrainz
        return *dialog;
    }

    // Title, artist and the first track's name become name, by way of source.
    void feed(Source source, const QString& name)
    {
        switch (source) {
        case Source::DataCd: {
            DiscRecord record;
            setDefaultNames(record);
            // Default names and program first, so that only the title, the artist and track 1's
            // name carry the sample.
            setDefaultProgram(record, kTracks);
            record.key = kSerial;
            record.title = name;
            record.artist = name;
            record.trackNames[1] = name;
            // The notice callback does nothing, so a notice from the write raises no message box.
            DiscDatabase database(windowsDirectory(), [](UserNoticeIcon, const QString&) {});
            // A fatal failure here only leaves feed; the test checks HasFatalFailure afterwards
            // and stops there.
            ASSERT_TRUE(database.writeRecord(0, record));
            startWithDisc();
            break;
        }
        case Source::CdPlayerIni: {
            QFile ini(windowsDirectory() + QStringLiteral("cdplayer.ini"));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            // Key "0" holds the first track's name, because the ini keys count from zero while
            // record.trackNames counts from one.
            ini.write((QLatin1Char('[') + cdPlayerSectionName(kSerial) + QStringLiteral("]\nEntryType=1\nartist=")
                       + name + QStringLiteral("\ntitle=") + name + QStringLiteral("\nnumtracks=12\n0=") + name
                       + QLatin1Char('\n'))
                          .toUtf8());
            ini.close();
            startWithDisc();
            break;
        }
        case Source::CdText: {
            // QFile::copy does not overwrite, so the copy left by the previous CD-Text case is
            // removed first.
            QFile::remove(imageDir_.filePath(QStringLiteral("named.bin")));
            ASSERT_TRUE(QFile::copy(QFileInfo(QStringLiteral(LAYOUT_IMAGE)).path() + QStringLiteral("/layout.bin"),
                                    imageDir_.filePath(QStringLiteral("named.bin"))));
            QFile cue(imageDir_.filePath(QStringLiteral("named.cue")));
            ASSERT_TRUE(cue.open(QIODevice::WriteOnly));
            // The sample becomes the disc's TITLE, its PERFORMER and track 1's TITLE.
            cue.write((QStringLiteral("TITLE \"%1\"\nPERFORMER \"%1\"\nFILE \"named.bin\" BINARY\n"
                                      "  TRACK 01 AUDIO\n    TITLE \"%1\"\n    INDEX 01 00:00:00\n")
                           .arg(name))
                          .toUtf8());
            cue.close();
            images_ = std::make_unique<DriveTable>();
            QString error;
            ASSERT_TRUE(images_->mountImage(cue.fileName(), &error)) << error.toStdString();
            // Switched before startWithDisc, so the deck starts from the mounted image.
            driveTable_ = images_.get();
            startWithDisc();
            break;
        }
        case Source::Cddb: {
            startWithDisc();
            // A single inexact match is returned. Its artist is the fixed "Artist", so in this
            // source only the title and the track name carry the sample.
            server_.on("cddb query", ("211 Found inexact matches, list follows (until terminating `.')\r\n"
                                      "rock 0a000001 Artist / "
                                      + name + "\r\n.\r\n")
                                         .toLatin1());
            server_.on("cddb read", ("210 rock 0a000001 CD database entry follows (until terminating `.')\r\n"
                                     "# xmcd\r\n# Revision: 2\r\nDTITLE=Artist / "
                                     + name + "\r\nTTITLE0=" + name + "\r\n.\r\n")
                                        .toLatin1());
            EditDialog& dialog = openEdit();
            QString offered;
            // The callback runs while the chooser is open and records the text of its first entry.
            // The check below then shows that the chooser also shows the name as written.
            answerChooser(0, [&offered] {
                auto* chooser = qobject_cast<MatchChooser*>(QApplication::activeModalWidget());
                offered = chooser->matchList->item(0)->text();
            });
            lookUp(dialog);
            EXPECT_EQ(offered, "Artist / " + name + " / rock");
            // OK keeps the looked-up names, and the checks in the test read them.
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
            break;
        }
        case Source::Typed: {
            startWithDisc();
            EditDialog& dialog = openEdit();
            // Enter keeps the whole track name and moves on to track 2.
            for (QLineEdit* box : {dialog.trackBox(), dialog.titleBox(), dialog.artistBox()}) {
                // Cleared first, so the box holds only the typed sample and not the default name
                // it was opened with.
                box->clear();
                QTest::keyClicks(box, name);
            }
            QTest::keyClick(dialog.trackBox(), Qt::Key_Return);
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
            break;
        }
        }
    }
};

TEST_F(OutsideText, NamesFromEverySourceAreShownAsWritten)
{
    const QString samples[] = {
        QStringLiteral("<img src='/nonexistent/x.png'>"),
        QStringLiteral("<b>x</b>"),
        QStringLiteral("A & B"),
        QStringLiteral("x [*] y"),
    };
    for (Source source : {Source::DataCd, Source::CdPlayerIni, Source::CdText, Source::Cddb, Source::Typed}) {
        for (const QString& name : samples) {
            SCOPED_TRACE(std::string(sourceName(source)) + ": " + name.toStdString());
            // TearDown and SetUp give every source and sample a fresh deck. The fixture's own
            // TearDown still runs once at the end.
            TearDown();
            SetUp();
            feed(source, name);
            if (HasFatalFailure())
                return;

            const QLabel& line = app_->main().artistLine();
            // Two spaces follow "Title:"; SetUp's Label setting makes this line name the disc's
            // title.
            EXPECT_TRUE(line.text().startsWith("Title:  " + name)) << line.text().toStdString();
            EXPECT_TRUE(showsLiterally(line.textFormat(), line.text()));
            // Only the first 10 characters are compared, so the check also holds when the board
            // shows just the start of a long name.
            EXPECT_TRUE(app_->messageBoard().caption().startsWith(name.left(10)))
                << app_->messageBoard().caption().toStdString();
            const QAction* firstTrack = app_->menus().trackMenu().actions().value(0);
            ASSERT_NE(firstTrack, nullptr);
            EXPECT_TRUE(shownMenuText(*firstTrack).startsWith("01. " + name))
                << shownMenuText(*firstTrack).toStdString();

            EditDialog& edit = openEdit();
            EXPECT_EQ(edit.titleBox()->text(), name);
            EXPECT_EQ(edit.trackBox()->text(), name);
            // Column 1 is trimmed because only the name itself is compared.
            EXPECT_EQ(edit.songList()->topLevelItem(0)->text(1).trimmed(), name);
            edit.close();
            // Clicking strip 2 opens the program dialog, whose "Song" list must also show track
            // 1's name as written.
            app_->main().stripClicked(2);
            ASSERT_NE(app_->programDialog(), nullptr);
            EXPECT_EQ(app_->programDialog()->findChild<QListWidget*>("Song")->item(0)->text(), name);

            // While track 1 plays the caption names it.
            device_.answer("status cd_1 mode", "playing");
            // A position in track 1 while the mode is playing, so that displayTick puts track 1's
            // name in the window title.
            device_.answer("status cd_1 position", "01:01:05:00");
            app_->engine().displayTick();
            EXPECT_TRUE(shownWindowTitle(app_->main()).startsWith("Quillon [" + name + ' '))
                << shownWindowTitle(app_->main()).toStdString();
        }
    }
}

} // namespace
