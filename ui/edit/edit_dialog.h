#pragma once
// EditDialog: the disc edit dialog. Names the disc in the drive (title, artist,
// each track's name, one track at a time, with a list of all tracks beside),
// exchanges the names with cdplayer.ini, and carries the options in its
// lower half. Modeless; it edits the program's one DiscRecord in place, so
// the title and track names reach the rest of the player while they are
// typed, and only OK writes them to data.cd. Its lookup controls fetch the
// names from a CDDB server; the button starts the conversation and the
// dialog fills itself when the client says it has finished.
#include "discinfo/cddb/cddb_results.h"
#include "discinfo/cddb/cddb_server.h"
#include "discinfo/cddb/disc_id.h"
#include "state/loaded_disc.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>

class DiscDatabase;
class MessageBoxes;
class DeviceCommands;
class OptionsPart;
class PictureButton;
class PlayerEngine;
class CddbClient;
struct LookupResult;
struct CoverResult;
class MusicBrainzClient;
struct SiteFetchResult;
class TopMostHost;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;
class QTreeWidget;
struct DiscRecord;
struct PlayerState;
enum class TrackStep;

// Lets the user pick among a lookup's close matches, modally over parent:
// the 0-based index, or a negative number to take the first.
using MatchPrompt = std::function<int(const QList<CddbMatch>& matches, QWidget* parent)>;

// What the dialog reads and changes outside itself.
struct EditDeck {
    PlayerState& state;
    DiscRecord& record;
    DiscDatabase& database;
    DeviceCommands& media;
    PlayerEngine& engine;
    // The deck's always-on-top switch, lowered while the dialog is open.
    TopMostHost& topMost;
    // The deck's artist line, which OK rewrites.
    QLabel& artistLine;
    MessageBoxes& boxes;
    MatchPrompt chooseMatch;
};

class EditDialog : public QDialog {
    Q_OBJECT
public:
    // options may be null: the lower half then stays empty. The dialog
    // shows the options' widget but does not own it.
    EditDialog(EditDeck deck, OptionsPart* options, QWidget* parent = nullptr);
    ~EditDialog() override;

    // Shows the dialog, filling it afresh from the settings and the disc
    // record unless it is already open, in which case it is only raised.
    void showOrRaise();

    int editTrack() const { return editTrack_; }
    // False while no disc is loaded: the disc fields are off and OK saves
    // the options only.
    bool discFieldsEnabled() const { return discLoaded_; }

    QLineEdit* titleBox() const { return tTitle_; }
    QLineEdit* artistBox() const { return tArtist_; }
    QLineEdit* trackBox() const { return tTrack_; }
    QLabel* trackLabel() const { return lTrack_; }
    PictureButton* homeButton() const { return bHome_; }
    PictureButton* backButton() const { return bBack_; }
    PictureButton* nextButton() const { return bNext_; }
    PictureButton* endButton() const { return bEnd_; }
    QTreeWidget* songList() const { return songList_; }
    QPushButton* okButton() const { return bOk_; }
    QPushButton* cancelButton() const { return bCancel_; }
    QPushButton* importButton() const { return bImport_; }
    QPushButton* exportButton() const { return bExport_; }
    // The internet lookup: the button, the server list, "..." (fetch the
    // server list) and the conversation log, all inside lookupArea().
    QWidget* lookupArea() const { return lookupArea_; }
    PictureButton* lookupButton() const { return cmdcddb_; }
    QComboBox* siteList() const { return cbocddbsite_; }
    QPushButton* fetchSitesButton() const { return cmdgetsite_; }
    QPlainTextEdit* lookupLog() const { return txtlog_; }
    CddbClient& cddb() { return *cddb_; }
    MusicBrainzClient& musicBrainz() const { return *musicBrainz_; }
    // True while a lookup asks any of its sources.
    bool isLookingUp() const;
    // Which source filled the names, once a lookup has.
    QLabel* lookupSourceLabel() const { return lookupSource_; }
    // The servers the last "..." fetched in this run; OK writes them.
    const QList<CddbServer>& fetchedSites() const { return fetchedSites_; }
    // The watchdog a lookup sets (a minute unless a test shortens it).
    void setLookupWatchdog(int milliseconds) { lookupWatchdogMs_ = milliseconds; }

    // Every way of closing (OK, Cancel, Escape outside the track box, the
    // close box) ends here.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* buildDiscPart();
    // The disc part's groups: the title, artist and track name boxes, the
    // track buttons, and the file and lookup buttons below the track list.
    void buildNameBoxes(QWidget* part, QGridLayout* grid);
    QHBoxLayout* buildStepButtons(QWidget* part);
    QHBoxLayout* buildExchangeRow(QWidget* part);
    QWidget* buildLookupArea(QWidget* parent);
    void fillDiscPart();
    void clearDiscPart();
    void fillSongList();
    void centreOnScreen();

    bool editingOpenedDisc() const;
    void storeTitle(const QString& text);
    void storeTrackBox();
    void storeTrackName(int track, const QString& name);
    QString storedTrackName(int track) const;
    void fillEmptyTrackBox();
    void step(TrackStep step);
    void showEditTrack();

    void okClicked();
    void importClicked();
    void exportClicked();
    void lookupClicked();
    // Asks the next source of the running lookup.
    void lookupNextSource();
    // before: the disc in the drive when the lookup started.
    void lookupFinished(const LookupResult& result, const DiscStamp& before);
    // Keeps a fetched cover as the cover of the disc it was fetched for.
    void coverFetched(const CoverResult& cover);
    void getSitesClicked();
    void sitesFetched(const SiteFetchResult& fetched);
    void appendToLog(const QString& text);
    // The lookup buttons are greyed while either source is asked.
    void showLookupBusy();

    EditDeck deck_;
    OptionsPart* options_;
    int editTrack_ = 1;
    bool discLoaded_ = false;
    int32_t openedKey_ = 0;

    QLineEdit* tTitle_ = nullptr;
    QLineEdit* tArtist_ = nullptr;
    QLineEdit* tTrack_ = nullptr;
    QLabel* lTrack_ = nullptr;
    PictureButton* bHome_ = nullptr;
    PictureButton* bBack_ = nullptr;
    PictureButton* bNext_ = nullptr;
    PictureButton* bEnd_ = nullptr;
    QTreeWidget* songList_ = nullptr;
    QPushButton* bOk_ = nullptr;
    QPushButton* bCancel_ = nullptr;
    QPushButton* bImport_ = nullptr;
    QPushButton* bExport_ = nullptr;
    QWidget* lookupArea_ = nullptr;
    PictureButton* cmdcddb_ = nullptr;
    QComboBox* cbocddbsite_ = nullptr;
    QPushButton* cmdgetsite_ = nullptr;
    QPlainTextEdit* txtlog_ = nullptr;
    QLabel* lookupSource_ = nullptr;
    QWidget* discPart_ = nullptr;

    // Kept for the whole run, like the server and the sites fetched.
    std::unique_ptr<CddbClient> cddb_;
    std::unique_ptr<MusicBrainzClient> musicBrainz_;
    QList<CddbServer> fetchedSites_;
    // The running lookup: the sources still to ask, in the list's order
    // from the one chosen, the disc asked about and the drive's disc then.
    QStringList sourcesLeft_;
    DiscIdentity lookupIdentity_;
    DiscStamp lookupStamp_{};
    // The disc whose cover is being fetched.
    int32_t coverKey_ = 0;
    // The "lookups" setting as it was when the dialog opened.
    bool lookupsOn_ = true;
    int lookupWatchdogMs_;
};
