#pragma once
// The program dialog: compose the disc's programmed play order from its
// tracks, see how many entries it holds and how long they play, then keep it
// for this run (OK), write the whole disc record to data.cd (Save) or discard
// the changes (Cancel). The lists mirror ProgramList of the record,
// which the dialog edits in place; the playback tick may read it meanwhile.
//
// Modeless. OK and Cancel hide it; the close box unloads it. Every showing
// builds the lists afresh from the record, so they never show a disc that
// is no longer in the drive or a program that Cancel threw away.
#include "discinfo/disc_database.h"
#include "discinfo/disc_record.h"
#include "discinfo/program_composer.h"
#include "state/loaded_disc.h"
#include "state/player_state.h"
#include "ui/common/top_most_host.h"

#include <QDialog>

#include <array>
#include <vector>

class QGridLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class ProgramDialog : public QDialog {
    Q_OBJECT
public:
    ProgramDialog(PlayerState& state, DiscRecord& record, DiscDatabase& database,
                  ProgramComposer::TrackSeconds trackSeconds, TopMostHost& host, QWidget* parent = nullptr);

    // PROG: lowers a top-most deck, fills the lists from the record when the
    // dialog is not on screen, and brings it to the front.
    void showProgram();

    // Fills both lists, the track counts and the two totals from the record.
    void loadLists();
    // Recounts the program: "Selected Tracks: " and its total time.
    void selectedTime();

    // ">", "<", "Clear", OK, Save and Cancel.
    void addSelected();
    void removeSelected();
    void clearProgram();
    void keepProgram();
    void saveProgram();
    void cancelProgram();

    // Esc is Cancel.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True while the lists still show the disc in the drive and its
    // program; otherwise they are filled again from the record and false
    // is returned, since a row of the old lists names nothing on the new.
    bool listsMatchDisc();
    void buildWindow();
    // The window's parts: every control, the two lists with what stands
    // between and under them, and what the controls are connected to.
    void createControls();
    QGridLayout* buildLists();
    void connectControls();
    void appendTracks(const std::vector<int>& tracks);
    void songDoubleClicked(QListWidgetItem* item);
    void selSongDoubleClicked(QListWidgetItem* item);
    long trackSeconds(int track) const;
    QString programItemText(int track) const;

    PlayerState& state_;
    DiscRecord& record_;
    DiscDatabase& database_;
    ProgramComposer::TrackSeconds queryTrackSeconds_;
    ProgramComposer composer_;
    TopMostHost& host_;
    // Seconds of tracks 1..TrackCount, read when the lists are filled.
    std::vector<long> trackLengths_;
    // The program as the lists were filled, for Cancel on a disc that
    // data.cd does not hold yet.
    OneBasedArray<uint8_t, kProgramSlots> shownProgram_;
    // The disc and the program the lists show now.
    DiscStamp listedDisc_;
    OneBasedArray<uint8_t, kProgramSlots> listedProgram_;
    bool placed_ = false;

    QListWidget* discList_ = nullptr;
    QListWidget* programList_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* selectAllDiscButton_ = nullptr;
    QPushButton* deselectDiscButton_ = nullptr;
    QPushButton* selectAllProgramButton_ = nullptr;
    QPushButton* deselectProgramButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLabel* discListCaption_ = nullptr;
    QLabel* programListCaption_ = nullptr;
    QLabel* discTimeCaption_ = nullptr;
    QLabel* programTimeCaption_ = nullptr;
    QLabel* discTime_ = nullptr;
    QLabel* programTime_ = nullptr;
};
