/*
 * Builds and runs a modeless dialog for composing a play program from the current disc's tracks.
 * The left list shows the disc's tracks, the right list the program entries, and each has a total
 * time. Edits go through the composer, which works on the record's programList; each edit ends in
 * selectedTime, which refreshes the captions and remembers the program as shown. Before an edit,
 * listsMatchDisc checks the disc stamp and programList against what was listed; on a mismatch it
 * reloads both lists and the edit is dropped. OK hides, Save writes the record through the
 * database, and Cancel reloads or restores the program.
 */
#include "ui/prog/program_dialog.h"

#include "discinfo/disc_record_store.h"
#include "state/player_disc.h"
#include "ui/common/dialog_titles.h"
#include "ui/prog/prog_texts.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

using namespace prog_texts;

namespace {

// Room for names of this many characters and this many rows before the
// lists scroll; both follow the font, so the dialog grows with the DPI.
constexpr int kListColumns = 28;
constexpr int kListRows = 12;

// Trailing blanks of a stored name are padding and would only widen the list.
QString withoutTrailingBlanks(const QString& name)
{
    // Counts back from the end over spaces only; an all-blank name becomes empty.
    qsizetype end = name.size();
    while (end > 0 && name[end - 1] == QLatin1Char(' '))
        --end;
    return name.left(end);
}

std::vector<int> selectedRows(const QListWidget& list)
{
    // Sorted ascending because selection order follows the user's clicks; removal walks this order
    // backwards and additions follow it.
    std::vector<int> rows;
    for (const QModelIndex& index : list.selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool isKey(QEvent* event, std::initializer_list<int> keys)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter of the keypad comes with the keypad modifier; any other
    // modifier makes it a different key.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // Only plain presses reach here, so Shift+Delete or Ctrl+Enter are left to the list.
    return std::find(keys.begin(), keys.end(), key->key()) != keys.end();
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Enter belongs to the available list (it adds), never to a button.
    b->setAutoDefault(false);
    return b;
}

QListWidget* list(const char* name, QWidget* parent)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QLatin1String(name));
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setUniformItemSizes(true);
    const QFontMetrics metrics = l->fontMetrics();
    const int frame = 2 * l->frameWidth();
    // Example: average char width 7, line height 14 and frame width 1 give 7 * 28 + 2 = 198 by 16
    // * 12 + 2 = 194 pixels.
    l->setMinimumSize(metrics.averageCharWidth() * kListColumns + frame, (metrics.height() + 2) * kListRows + frame);
    return l;
}

// Two controls side by side at the left of a row: a list's select-all and
// undo-select buttons, or its total time's caption and value.
QHBoxLayout* leftRow(QWidget* first, QWidget* second)
{
    auto* row = new QHBoxLayout;
    row->addWidget(first);
    row->addWidget(second);
    // The stretch keeps the pair at the left however wide the column grows.
    row->addStretch();
    return row;
}

} // namespace

// The composer gets lengths from the trackLengths_ cache filled by loadLists, so the query runs
// only when the lists load.
ProgramDialog::ProgramDialog(PlayerState& state, DiscRecord& record, DiscDatabase& database,
                             ProgramComposer::TrackSeconds trackSeconds, TopMostHost& host, QWidget* parent)
    : QDialog(parent), state_(state), record_(record), database_(database), queryTrackSeconds_(std::move(trackSeconds)),
      composer_(record, [this](int track) { return this->trackSeconds(track); }), host_(host)
{
    // Qt deletes the dialog once it closes; OK and Cancel only hide it, so only a real close ends
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(dialog_titles::kProgram);
    buildWindow();
}

void ProgramDialog::buildWindow()
{
    createControls();
    QGridLayout* lists = buildLists();

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(clearButton_);
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(saveButton_);
    buttons->addWidget(cancelButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(rule);
    layout->addLayout(buttons);

    connectControls();
    QWidget* const order[] = {discList_,
                              addButton_,
                              removeButton_,
                              programList_,
                              selectAllDiscButton_,
                              deselectDiscButton_,
                              selectAllProgramButton_,
                              deselectProgramButton_,
                              clearButton_,
                              okButton_,
                              saveButton_,
                              cancelButton_};
    // Links each control to the next, from the available list through to Cancel.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void ProgramDialog::createControls()
{
    discListCaption_ = new QLabel(kAvailableTracks, this);
    programListCaption_ = new QLabel(kSelectedTracks, this);
    discTimeCaption_ = new QLabel(kTotalTime, this);
    programTimeCaption_ = new QLabel(kTotalTime, this);
    discTime_ = new QLabel(this);
    programTime_ = new QLabel(this);
    // Fixed object names let code and tests find each control.
    discListCaption_->setObjectName(QStringLiteral("Label1"));
    programListCaption_->setObjectName(QStringLiteral("Label2"));
    discTime_->setObjectName(QStringLiteral("LTTime"));
    programTime_->setObjectName(QStringLiteral("LSTT"));
    discList_ = list("Song", this);
    programList_ = list("SelSong", this);
    // A mnemonic in a caption moves focus to its list.
    discListCaption_->setBuddy(discList_);
    programListCaption_->setBuddy(programList_);

    addButton_ = button(kAdd, "BSel", this);
    removeButton_ = button(kRemove, "Bdel", this);
    addButton_->setToolTip(kAddTip);
    removeButton_->setToolTip(kRemoveTip);
    addButton_->setAccessibleName(kAddTip);
    removeButton_->setAccessibleName(kRemoveTip);
    selectAllDiscButton_ = button(kSelectAll, "BSelall", this);
    deselectDiscButton_ = button(kUndoSelect, "BDeSel", this);
    selectAllProgramButton_ = button(kSelectAll, "BSAll", this);
    deselectProgramButton_ = button(kUndoSelect, "BDeSelect", this);
    clearButton_ = button(kClear, "Bclear", this);
    okButton_ = button(kOk, "BOK", this);
    saveButton_ = button(kSave, "BSave", this);
    cancelButton_ = button(kCancel, "BCancel", this);
}

QGridLayout* ProgramDialog::buildLists()
{
    // The two arrows stand between the lists, in the middle of their height.
    const int arrowWidth = addButton_->fontMetrics().averageCharWidth() * 6;
    addButton_->setFixedWidth(arrowWidth);
    removeButton_->setFixedWidth(arrowWidth);
    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(addButton_);
    arrows->addWidget(removeButton_);
    arrows->addStretch();

    auto* lists = new QGridLayout;
    lists->addWidget(discListCaption_, 0, 0);
    lists->addWidget(programListCaption_, 0, 2);
    lists->addWidget(discList_, 1, 0);
    lists->addLayout(arrows, 1, 1);
    lists->addWidget(programList_, 1, 2);
    lists->addLayout(leftRow(selectAllDiscButton_, deselectDiscButton_), 2, 0);
    lists->addLayout(leftRow(selectAllProgramButton_, deselectProgramButton_), 2, 2);
    lists->addLayout(leftRow(discTimeCaption_, discTime_), 3, 0);
    lists->addLayout(leftRow(programTimeCaption_, programTime_), 3, 2);
    // The lists take any extra height; the two list columns share extra width while the arrow
    // column keeps its size.
    lists->setRowStretch(1, 1);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(2, 1);
    return lists;
}

void ProgramDialog::connectControls()
{
    connect(addButton_, &QPushButton::clicked, this, &ProgramDialog::addSelected);
    connect(removeButton_, &QPushButton::clicked, this, &ProgramDialog::removeSelected);
    connect(selectAllDiscButton_, &QPushButton::clicked, discList_, &QListWidget::selectAll);
    connect(deselectDiscButton_, &QPushButton::clicked, discList_, &QListWidget::clearSelection);
    connect(selectAllProgramButton_, &QPushButton::clicked, programList_, &QListWidget::selectAll);
    connect(deselectProgramButton_, &QPushButton::clicked, programList_, &QListWidget::clearSelection);
    connect(clearButton_, &QPushButton::clicked, this, &ProgramDialog::clearProgram);
    connect(okButton_, &QPushButton::clicked, this, &ProgramDialog::keepProgram);
    connect(saveButton_, &QPushButton::clicked, this, &ProgramDialog::saveProgram);
    connect(cancelButton_, &QPushButton::clicked, this, &ProgramDialog::cancelProgram);
    // Only a double click on an item reaches these; one on the empty part
    // of a list does nothing.
    connect(discList_, &QListWidget::itemDoubleClicked, this, &ProgramDialog::songDoubleClicked);
    connect(programList_, &QListWidget::itemDoubleClicked, this, &ProgramDialog::selSongDoubleClicked);
    discList_->installEventFilter(this);
    programList_->installEventFilter(this);
}

void ProgramDialog::showProgram()
{
    // Lists are loaded and the deck lowered only when the dialog was hidden; calling again while
    // visible just brings it forward.
    if (!isVisible()) {
        // A top-most deck would hide the dialog; it is not raised again.
        if (host_.topMostCaptionShown())
            host_.setTopMost(kNotTopMost);
        loadLists();
        // Centred on the primary screen only on the first show; later shows keep wherever the user
        // moved it.
        if (!placed_) {
            adjustSize();
            if (const QScreen* screen = QGuiApplication::primaryScreen()) {
                const QRect area = screen->availableGeometry();
                // Example: an area 1920 wide starting at 0 and a dialog 400 wide give x = (1920 -
                // 400) / 2 = 760.
                move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
            }
            placed_ = true;
        }
    }
    show();
    raise();
    activateWindow();
    // Focus starts on the available list, where Enter adds.
    discList_->setFocus();
}

long ProgramDialog::trackSeconds(int track) const
{
    // Tracks are 1-based; anything outside 1..size gives 0 seconds, so it adds no time.
    return track >= 1 && track <= static_cast<int>(trackLengths_.size()) ? trackLengths_[track - 1] : 0;
}

QString ProgramDialog::programItemText(int track) const
{
    return trimBlanks(trackNameOf(record_, track));
}

void ProgramDialog::loadLists()
{
    // A negative track count is treated as no tracks.
    const int trackCount = std::max(0, state_.trackCount);
    trackLengths_.assign(trackCount, 0);
    for (int track = 1; track <= trackCount; ++track)
        trackLengths_[track - 1] = queryTrackSeconds_ ? queryTrackSeconds_(track) : 0;
    // A snapshot of the program as loaded; Cancel restores it on a disc with no stored record.
    shownProgram_ = record_.programList;
    // The stamp of the disc now listed, which listsMatchDisc compares against.
    listedDisc_ = discStampOf(state_);

    discList_->clear();
    for (int track = 1; track <= trackCount; ++track)
        discList_->addItem(withoutTrailingBlanks(trackNameOf(record_, track)));
    programList_->clear();
    // Composer entries are numbered from 1, like tracks.
    for (int entry = 1, count = composer_.count(); entry <= count; ++entry)
        programList_->addItem(programItemText(composer_.entry(entry)));

    discTime_->setText(totalTimeText(composer_.discSeconds(trackCount)));
    discListCaption_->setText(kAvailableTracks + QString::number(trackCount));
    selectedTime();

    // Starts on the first track so Enter adds something at once; an empty disc has no current row.
    if (discList_->count() > 0)
        discList_->setCurrentRow(0);
}

// Every change to the program ends here, so the lists' copy follows it.
void ProgramDialog::selectedTime()
{
    listedProgram_ = record_.programList;
    // The caption ends in the entry count, e.g. "Selected Tracks: 4".
    programListCaption_->setText(kSelectedTracks + QString::number(composer_.count()));
    programTime_->setText(totalTimeText(composer_.programSeconds()));
}

bool ProgramDialog::listsMatchDisc()
{
    // Another disc, or this disc's record read again (a disc put back, the
    // edit dialog's Cancel), leaves rows that no longer match the record.
    if (discStampOf(state_) == listedDisc_ && record_.programList == listedProgram_)
        return true;
    // Reloads and reports the mismatch, so the caller drops the action it was about to apply to
    // stale rows.
    loadLists();
    return false;
}

void ProgramDialog::appendTracks(const std::vector<int>& tracks)
{
    if (!listsMatchDisc())
        return;
    // append may keep fewer tracks than given; rows are added for the first `appended` tracks
    // only, so the list matches what the composer kept.
    const int appended = composer_.append(tracks);
    for (int i = 0; i < appended; ++i)
        programList_->addItem(programItemText(tracks[i]));
    if (appended > 0)
        programList_->scrollToBottom();
    // Runs even when nothing was appended, to record the program as now listed.
    selectedTime();
}

void ProgramDialog::addSelected()
{
    // List rows are 0-based and tracks 1-based: row 0 becomes track 1.
    std::vector<int> tracks = selectedRows(*discList_);
    for (int& track : tracks)
        ++track;
    appendTracks(tracks);
}

void ProgramDialog::songDoubleClicked(QListWidgetItem* item)
{
    // Same row-to-track shift as addSelected, for the single item clicked.
    appendTracks({discList_->row(item) + 1});
}

void ProgramDialog::removeSelected()
{
    if (!listsMatchDisc())
        return;
    const std::vector<int> rows = selectedRows(*programList_);
    // The composer is updated before the rows are taken out of the widget, both from the same
    // sorted rows.
    composer_.remove(rows);
    // From the bottom up, so the rows still to go keep their indexes.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) // NOLINT(modernize-loop-convert)
        delete programList_->takeItem(*row);
    selectedTime();
}

void ProgramDialog::selSongDoubleClicked(QListWidgetItem* item)
{
    if (!listsMatchDisc())
        return;
    const int row = programList_->row(item);
    // Row indexes of the program list are the composer's entry positions.
    composer_.remove({row});
    delete programList_->takeItem(row);
    selectedTime();
}

void ProgramDialog::clearProgram()
{
    if (!listsMatchDisc())
        return;
    composer_.clear();
    programList_->clear();
    selectedTime();
}

void ProgramDialog::keepProgram()
{
    // Hides without closing: the program already lives in the record and the dialog is kept for
    // the next showProgram.
    hide();
}

void ProgramDialog::saveProgram()
{
    // The new disc's lists come up unsaved: Save writes what was seen.
    if (!listsMatchDisc())
        return;
    // On a failure the program stays as composed.
    QString error;
    // On success the place the record was written to is stored in the state; on failure the reason
    // is shown as a warning.
    if (const std::optional<RecordPlace> saved = saveDiscRecord(recordPlaceOf(state_), record_, database_, &error))
        keepRecordPlace(state_, *saved);
    else
        database_.notify(UserNoticeIcon::Warning, error);
}

void ProgramDialog::cancelProgram()
{
    // The disc the changes were made for has gone; the new one has none.
    if (!listsMatchDisc()) {
        hide();
        return;
    }
    // A disc known to the database gets its record read back; an unknown disc gets the program
    // from when the lists were loaded.
    if (state_.discKnown) {
        QString error;
        if (!reloadDiscRecord(recordPlaceOf(state_), record_, database_, &error))
            database_.notify(UserNoticeIcon::Warning, error);
    } else {
        record_.programList = shownProgram_;
    }
    hide();
}

void ProgramDialog::reject()
{
    // Escape and any other reject route go through Cancel's rules.
    cancelProgram();
}

void ProgramDialog::closeEvent(QCloseEvent* event)
{
    // The close box unloads the dialog; it is neither OK nor Cancel.
    event->accept();
}

void ProgramDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Coming back to the dialog after a disc change shows the new disc.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        listsMatchDisc();
}

bool ProgramDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Return or Enter on the available list adds and Delete on the program list removes; returning
    // true stops the list from also handling the key.
    if (watched == discList_ && isKey(event, {Qt::Key_Return, Qt::Key_Enter})) {
        addSelected();
        return true;
    }
    if (watched == programList_ && isKey(event, {Qt::Key_Delete})) {
        removeSelected();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
