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
constexpr int32_t kSerial = 0x12345678;

enum class Source { DataCd, CdPlayerIni, CdText, Cddb, Typed };

const char* SourceName(Source source)
{
    static const char* const names[] = {"data.cd", "cdplayer.ini", "CD-Text", "CDDB", "typed"};
    return names[static_cast<int>(source)];
}

class OutsideText : public Deck {
protected:
    FakeCddbServer server;
    QTemporaryDir imageDir;
    std::unique_ptr<DriveTable> images;

    void SetUp() override
    {
        Deck::SetUp();
        QFile::remove(WindowsDirectory() + QStringLiteral("cdplayer.ini"));
        // The line under the board names the disc's title.
        SaveSetting(QStringLiteral("Label"), QStringLiteral("False"));
        SaveSetting(QStringLiteral("cddbsite1"), server.address());
        for (int t = 1; t <= kTracks; ++t) {
            device.setTrackStartMs(t, 2000 + (t - 1) * 180000L);
            device.answer("status cd_1 length track " + std::to_string(t), "03:00:00");
        }
    }

    void TearDown() override
    {
        Deck::TearDown();
        images.reset();
        driveTable = &drives;
    }

    EditDialog& openEdit()
    {
        app->main().stripClicked(1);
        EditDialog* dialog = app->editDialog();
        EXPECT_NE(dialog, nullptr);
        dialog->SetLookupWatchdog(5000);
        return *dialog;
    }

    // Title, artist and the first track's name become name, by way of source.
    void feed(Source source, const QString& name)
    {
        switch (source) {
        case Source::DataCd: {
            DiscRecord record;
            SetDefaultNames(record);
            SetDefaultProgram(record, kTracks);
            record.Key = kSerial;
            record.Title = name;
            record.Artist = name;
            record.TrackNames[1] = name;
            DiscDatabase database(WindowsDirectory(), [](UserNoticeIcon, const QString&) {});
            ASSERT_TRUE(database.writeRecord(0, record));
            startWithDisc();
            break;
        }
        case Source::CdPlayerIni: {
            QFile ini(WindowsDirectory() + QStringLiteral("cdplayer.ini"));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write((QLatin1Char('[') + CdPlayerSectionName(kSerial) + QStringLiteral("]\nEntryType=1\nartist=")
                       + name + QStringLiteral("\ntitle=") + name + QStringLiteral("\nnumtracks=12\n0=") + name
                       + QLatin1Char('\n'))
                          .toUtf8());
            ini.close();
            startWithDisc();
            break;
        }
        case Source::CdText: {
            QFile::remove(imageDir.filePath(QStringLiteral("named.bin")));
            ASSERT_TRUE(QFile::copy(QFileInfo(QStringLiteral(LAYOUT_IMAGE)).path() + QStringLiteral("/layout.bin"),
                                    imageDir.filePath(QStringLiteral("named.bin"))));
            QFile cue(imageDir.filePath(QStringLiteral("named.cue")));
            ASSERT_TRUE(cue.open(QIODevice::WriteOnly));
            cue.write((QStringLiteral("TITLE \"%1\"\nPERFORMER \"%1\"\nFILE \"named.bin\" BINARY\n"
                                      "  TRACK 01 AUDIO\n    TITLE \"%1\"\n    INDEX 01 00:00:00\n")
                           .arg(name))
                          .toUtf8());
            cue.close();
            images = std::make_unique<DriveTable>();
            QString error;
            ASSERT_TRUE(images->mountImage(cue.fileName(), &error)) << error.toStdString();
            driveTable = images.get();
            startWithDisc();
            break;
        }
        case Source::Cddb: {
            startWithDisc();
            server.on("cddb query", ("211 Found inexact matches, list follows (until terminating `.')\r\n"
                                     "rock 0a000001 Artist / "
                                     + name + "\r\n.\r\n")
                                        .toLatin1());
            server.on("cddb read", ("210 rock 0a000001 CD database entry follows (until terminating `.')\r\n"
                                    "# xmcd\r\n# Revision: 2\r\nDTITLE=Artist / "
                                    + name + "\r\nTTITLE0=" + name + "\r\n.\r\n")
                                       .toLatin1());
            EditDialog& dialog = openEdit();
            QString offered;
            AnswerChooser(0, [&offered] {
                auto* chooser = qobject_cast<MatchChooser*>(QApplication::activeModalWidget());
                offered = chooser->lstMatches->item(0)->text();
            });
            LookUp(dialog);
            EXPECT_EQ(offered, "Artist / " + name + " / rock");
            QTest::mouseClick(dialog.BOK(), Qt::LeftButton);
            break;
        }
        case Source::Typed: {
            startWithDisc();
            EditDialog& dialog = openEdit();
            // Enter keeps the whole track name and moves on to track 2.
            for (QLineEdit* box : {dialog.TTrack(), dialog.TTitle(), dialog.TArtist()}) {
                box->clear();
                QTest::keyClicks(box, name);
            }
            QTest::keyClick(dialog.TTrack(), Qt::Key_Return);
            QTest::mouseClick(dialog.BOK(), Qt::LeftButton);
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
            SCOPED_TRACE(std::string(SourceName(source)) + ": " + name.toStdString());
            TearDown();
            SetUp();
            feed(source, name);
            if (HasFatalFailure())
                return;

            const QLabel& line = app->main().LArtist();
            EXPECT_TRUE(line.text().startsWith("Title:  " + name)) << line.text().toStdString();
            EXPECT_TRUE(ShowsLiterally(line.textFormat(), line.text()));
            EXPECT_TRUE(app->MessageBoard().Caption().startsWith(name.left(10)))
                << app->MessageBoard().Caption().toStdString();
            const QAction* firstTrack = app->menus().mnuPoptrack().actions().value(0);
            ASSERT_NE(firstTrack, nullptr);
            EXPECT_TRUE(ShownMenuText(*firstTrack).startsWith("01. " + name))
                << ShownMenuText(*firstTrack).toStdString();

            EditDialog& edit = openEdit();
            EXPECT_EQ(edit.TTitle()->text(), name);
            EXPECT_EQ(edit.TTrack()->text(), name);
            EXPECT_EQ(edit.lvwSongList()->topLevelItem(0)->text(1).trimmed(), name);
            edit.close();
            app->main().stripClicked(2);
            ASSERT_NE(app->programDialog(), nullptr);
            EXPECT_EQ(app->programDialog()->findChild<QListWidget*>("Song")->item(0)->text(), name);

            // While track 1 plays the caption names it.
            device.answer("status cd_1 mode", "playing");
            device.answer("status cd_1 position", "01:01:05:00");
            app->engine().DisplayTick();
            EXPECT_TRUE(ShownWindowTitle(app->main()).startsWith("Quillon [" + name + ' '))
                << ShownWindowTitle(app->main()).toStdString();
        }
    }
}

} // namespace
