#include "ui/prog/program_dialog.h"

#include "discinfo/disc_record_store.h"
#include "display/notifier.h"
#include "state/player_disc.h"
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
    qsizetype end = name.size();
    while (end > 0 && name[end - 1] == QLatin1Char(' '))
        --end;
    return name.left(end);
}

std::vector<int> selectedRows(const QListWidget& list)
{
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
    row->addStretch();
    return row;
}

} // namespace

ProgramDialog::ProgramDialog(PlayerState& state, DiscRecord& record, DiscDatabase& database,
                             ProgramComposer::TrackSeconds trackSeconds, TopMostHost& host, QWidget* parent)
    : QDialog(parent), state_(state), record_(record), database_(database), queryTrackSeconds_(std::move(trackSeconds)),
      composer_(record, [this](int track) { return this->trackSeconds(track); }), host_(host)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(kProductName);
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
    buttons->addWidget(Bclear);
    buttons->addStretch();
    buttons->addWidget(BOK);
    buttons->addWidget(BSave);
    buttons->addWidget(BCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(rule);
    layout->addLayout(buttons);

    connectControls();
    QWidget* const order[] = {Song,  BSel,      Bdel,   SelSong, BSelall, BDeSel,
                              BSAll, BDeSelect, Bclear, BOK,     BSave,   BCancel};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void ProgramDialog::createControls()
{
    Label1 = new QLabel(kAvailableTracks, this);
    Label2 = new QLabel(kSelectedTracks, this);
    Label3 = new QLabel(kTotalTime, this);
    Label4 = new QLabel(kTotalTime, this);
    LTTime = new QLabel(this);
    LSTT = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    LTTime->setObjectName(QStringLiteral("LTTime"));
    LSTT->setObjectName(QStringLiteral("LSTT"));
    Song = list("Song", this);
    SelSong = list("SelSong", this);
    Label1->setBuddy(Song);
    Label2->setBuddy(SelSong);

    BSel = button(kAdd, "BSel", this);
    Bdel = button(kRemove, "Bdel", this);
    BSel->setToolTip(kAddTip);
    Bdel->setToolTip(kRemoveTip);
    BSel->setAccessibleName(kAddTip);
    Bdel->setAccessibleName(kRemoveTip);
    BSelall = button(kSelectAll, "BSelall", this);
    BDeSel = button(kUndoSelect, "BDeSel", this);
    BSAll = button(kSelectAll, "BSAll", this);
    BDeSelect = button(kUndoSelect, "BDeSelect", this);
    Bclear = button(kClear, "Bclear", this);
    BOK = button(kOk, "BOK", this);
    BSave = button(kSave, "BSave", this);
    BCancel = button(kCancel, "BCancel", this);
}

QGridLayout* ProgramDialog::buildLists()
{
    // The two arrows stand between the lists, in the middle of their height.
    const int arrowWidth = BSel->fontMetrics().averageCharWidth() * 6;
    BSel->setFixedWidth(arrowWidth);
    Bdel->setFixedWidth(arrowWidth);
    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(BSel);
    arrows->addWidget(Bdel);
    arrows->addStretch();

    auto* lists = new QGridLayout;
    lists->addWidget(Label1, 0, 0);
    lists->addWidget(Label2, 0, 2);
    lists->addWidget(Song, 1, 0);
    lists->addLayout(arrows, 1, 1);
    lists->addWidget(SelSong, 1, 2);
    lists->addLayout(leftRow(BSelall, BDeSel), 2, 0);
    lists->addLayout(leftRow(BSAll, BDeSelect), 2, 2);
    lists->addLayout(leftRow(Label3, LTTime), 3, 0);
    lists->addLayout(leftRow(Label4, LSTT), 3, 2);
    lists->setRowStretch(1, 1);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(2, 1);
    return lists;
}

void ProgramDialog::connectControls()
{
    connect(BSel, &QPushButton::clicked, this, &ProgramDialog::AddSelected);
    connect(Bdel, &QPushButton::clicked, this, &ProgramDialog::RemoveSelected);
    connect(BSelall, &QPushButton::clicked, Song, &QListWidget::selectAll);
    connect(BDeSel, &QPushButton::clicked, Song, &QListWidget::clearSelection);
    connect(BSAll, &QPushButton::clicked, SelSong, &QListWidget::selectAll);
    connect(BDeSelect, &QPushButton::clicked, SelSong, &QListWidget::clearSelection);
    connect(Bclear, &QPushButton::clicked, this, &ProgramDialog::ClearProgram);
    connect(BOK, &QPushButton::clicked, this, &ProgramDialog::KeepProgram);
    connect(BSave, &QPushButton::clicked, this, &ProgramDialog::SaveProgram);
    connect(BCancel, &QPushButton::clicked, this, &ProgramDialog::CancelProgram);
    // Only a double click on an item reaches these; one on the empty part
    // of a list does nothing.
    connect(Song, &QListWidget::itemDoubleClicked, this, &ProgramDialog::songDoubleClicked);
    connect(SelSong, &QListWidget::itemDoubleClicked, this, &ProgramDialog::selSongDoubleClicked);
    Song->installEventFilter(this);
    SelSong->installEventFilter(this);
}

void ProgramDialog::ShowProgram()
{
    if (!isVisible()) {
        // A top-most deck would hide the dialog; it is not raised again.
        if (host_.TopMostCaptionShown())
            host_.SetTopMost(kNotTopMost);
        LoadLists();
        if (!placed_) {
            adjustSize();
            if (const QScreen* screen = QGuiApplication::primaryScreen()) {
                const QRect area = screen->availableGeometry();
                move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
            }
            placed_ = true;
        }
    }
    show();
    raise();
    activateWindow();
    Song->setFocus();
}

long ProgramDialog::trackSeconds(int track) const
{
    return track >= 1 && track <= static_cast<int>(trackLengths_.size()) ? trackLengths_[track - 1] : 0;
}

QString ProgramDialog::programItemText(int track) const
{
    return TrimBlanks(TrackNameOf(record_, track));
}

void ProgramDialog::LoadLists()
{
    const int trackCount = std::max(0, state_.TrackCount);
    trackLengths_.assign(trackCount, 0);
    for (int track = 1; track <= trackCount; ++track)
        trackLengths_[track - 1] = queryTrackSeconds_ ? queryTrackSeconds_(track) : 0;
    shownProgram_ = record_.ProgramList;
    listedDisc_ = DiscStampOf(state_);

    Song->clear();
    for (int track = 1; track <= trackCount; ++track)
        Song->addItem(withoutTrailingBlanks(TrackNameOf(record_, track)));
    SelSong->clear();
    for (int entry = 1, count = composer_.Count(); entry <= count; ++entry)
        SelSong->addItem(programItemText(composer_.Entry(entry)));

    LTTime->setText(TotalTimeText(composer_.DiscSeconds(trackCount)));
    Label1->setText(kAvailableTracks + QString::number(trackCount));
    SelectedTime();

    if (Song->count() > 0)
        Song->setCurrentRow(0);
}

// Every change to the program ends here, so the lists' copy follows it.
void ProgramDialog::SelectedTime()
{
    listedProgram_ = record_.ProgramList;
    Label2->setText(kSelectedTracks + QString::number(composer_.Count()));
    LSTT->setText(TotalTimeText(composer_.ProgramSeconds()));
}

bool ProgramDialog::listsMatchDisc()
{
    // Another disc, or this disc's record read again (a disc put back, the
    // edit dialog's Cancel), leaves rows that no longer match the record.
    if (DiscStampOf(state_) == listedDisc_ && record_.ProgramList == listedProgram_)
        return true;
    LoadLists();
    return false;
}

void ProgramDialog::appendTracks(const std::vector<int>& tracks)
{
    if (!listsMatchDisc())
        return;
    const int appended = composer_.Append(tracks);
    for (int i = 0; i < appended; ++i)
        SelSong->addItem(programItemText(tracks[i]));
    if (appended > 0)
        SelSong->scrollToBottom();
    SelectedTime();
}

void ProgramDialog::AddSelected()
{
    std::vector<int> tracks = selectedRows(*Song);
    for (int& track : tracks)
        ++track;
    appendTracks(tracks);
}

void ProgramDialog::songDoubleClicked(QListWidgetItem* item)
{
    appendTracks({Song->row(item) + 1});
}

void ProgramDialog::RemoveSelected()
{
    if (!listsMatchDisc())
        return;
    const std::vector<int> rows = selectedRows(*SelSong);
    composer_.Remove(rows);
    // From the bottom up, so the rows still to go keep their indexes.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) // NOLINT(modernize-loop-convert)
        delete SelSong->takeItem(*row);
    SelectedTime();
}

void ProgramDialog::selSongDoubleClicked(QListWidgetItem* item)
{
    if (!listsMatchDisc())
        return;
    const int row = SelSong->row(item);
    composer_.Remove({row});
    delete SelSong->takeItem(row);
    SelectedTime();
}

void ProgramDialog::ClearProgram()
{
    if (!listsMatchDisc())
        return;
    composer_.Clear();
    SelSong->clear();
    SelectedTime();
}

void ProgramDialog::KeepProgram()
{
    hide();
}

void ProgramDialog::SaveProgram()
{
    // The new disc's lists come up unsaved: Save writes what was seen.
    if (!listsMatchDisc())
        return;
    // On a failure the program stays as composed.
    QString error;
    if (const std::optional<RecordPlace> saved = SaveDiscRecord(RecordPlaceOf(state_), record_, database_, &error))
        KeepRecordPlace(state_, *saved);
    else
        database_.notify(UserNoticeIcon::Warning, error);
}

void ProgramDialog::CancelProgram()
{
    // The disc the changes were made for has gone; the new one has none.
    if (!listsMatchDisc()) {
        hide();
        return;
    }
    if (state_.DiscKnown) {
        QString error;
        if (!ReloadDiscRecord(RecordPlaceOf(state_), record_, database_, &error))
            database_.notify(UserNoticeIcon::Warning, error);
    } else {
        record_.ProgramList = shownProgram_;
    }
    hide();
}

void ProgramDialog::reject()
{
    CancelProgram();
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
    if (watched == Song && isKey(event, {Qt::Key_Return, Qt::Key_Enter})) {
        AddSelected();
        return true;
    }
    if (watched == SelSong && isKey(event, {Qt::Key_Delete})) {
        RemoveSelected();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
