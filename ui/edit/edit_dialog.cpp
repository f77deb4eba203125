/*
 * A non-modal dialog that edits the names of the disc that was loaded when it opened: title,
 * artist, one track at a time, and a list of all tracks. It also offers import and export of a CD
 * player entry and online lookups through CDDB servers and MusicBrainz. showOrRaise fills the
 * controls from the deck's record and player state. Edits go straight into deck_.record, but only
 * while editingOpenedDisc finds the record key still equal to the one taken at opening. A lookup
 * tries the chosen source and then each one below it until a record is found, and a release id
 * then triggers a cover fetch. OK saves the options, the fetched servers and the record, and done
 * cancels any conversation and restores the top-most state.
 */
#include "ui/edit/edit_dialog.h"

#include "discinfo/cddb/cddb_client.h"
#include "discinfo/cddb/cddb_texts.h"
#include "discinfo/cddb/fill_from_lookup.h"
#include "discinfo/cdplayer_ini.h"
#include "discinfo/disc_record.h"
#include "discinfo/musicbrainz/musicbrainz_client.h"
#include "discinfo/musicbrainz/musicbrainz_texts.h"
#include "discinfo/disc_record_store.h"
#include "discinfo/discinfo_messages.h"
#include "display/colour.h"
#include "engine/device_commands.h"
#include "engine/device_strings.h"
#include "engine/disc_frames.h"
#include "engine/player_engine.h"
#include "engine/player_texts.h"
#include "state/maker.h"
#include "state/player_disc.h"
#include "state/player_state.h"
#include "state/setting_values.h"
#include "state/settings.h"
#include "state/settings_keys.h"
#include "ui/common/deck_fonts.h"
#include "ui/common/dialog_titles.h"
#include "ui/common/message_boxes.h"
#include "ui/common/options_part.h"
#include "ui/common/top_most_host.h"
#include "ui/common/twips.h"
#include "ui/edit/edit_pictures.h"
#include "ui/edit/edit_texts.h"
#include "ui/edit/track_steps.h"
#include "ui/edit/typing_limit.h"
#include "ui/picbutton/picture_button.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// The three name boxes take at most this many typed characters.
constexpr int kMaxTyped = 50;
// Track buttons, in twips so that they grow with the screen's DPI.
constexpr int kStepButtonWidth = 375;
constexpr int kStepButtonHeight = 300;
// Rows the track list shows without scrolling.
constexpr int kVisibleSongRows = 8;
// The lookup button's globe, in twips.
constexpr int kGlobeSize = 480;
// Lines the conversation log shows without scrolling, and the characters a
// server entry shows.
constexpr int kVisibleLogLines = 5;
constexpr int kSiteChars = 26;

// These values index edit_texts::kSongColumns, because the headers are built from it in order and
// the column widths look it up by these names.
enum SongColumn { TrackColumn = 0, NameColumn, InfoColumn, TimeColumn };

// Only trailing spaces are removed; tabs and leading blanks stay. "Intro   " gives "Intro", and a
// string of spaces only gives an empty string.
QString rightTrimmed(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end);
}

QString trackCaption(int track)
{
    return defaultTrackName(track);
}

// The track number in the deck's own look: lit letters on black.
QLabel* trackNumberLabel(QWidget* parent)
{
    auto* label = new QLabel(edit_texts::kTrackDesign, parent);
    label->setObjectName(QStringLiteral("LTrack"));
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QFont trackFont(deck_fonts::kPanelFont);
    trackFont.setBold(true);
    label->setFont(trackFont);
    const QFontMetrics trackMetrics(trackFont);
    // The width is set once from track 70's caption plus two average characters, so stepping
    // between tracks does not resize the label.
    label->setMinimumWidth(trackMetrics.horizontalAdvance(trackCaption(70)) + trackMetrics.averageCharWidth() * 2);
    return label;
}

// The list of every track beside the one being named; only the name column
// stretches, and the list is wide enough for a name without scrolling.
QTreeWidget* buildSongList(QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QStringLiteral("lvwSongList"));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    // Reached by Tab for reading; a click leaves the focus in the track box.
    list->setFocusPolicy(Qt::TabFocus);
    QStringList headers;
    for (const QString& column : edit_texts::kSongColumns)
        headers << column;
    list->setHeaderLabels(headers);
    const QFontMetrics metrics = list->fontMetrics();
    const int pad = metrics.averageCharWidth() * 3;
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    list->setColumnWidth(TrackColumn, metrics.horizontalAdvance(edit_texts::kSongColumns[TrackColumn]) + pad);
    list->setColumnWidth(InfoColumn, metrics.horizontalAdvance(edit_texts::kSongColumns[InfoColumn]) + pad);
    // The time column takes the wider of its header and "000:00", which leaves room for
    // three-digit minutes.
    list->setColumnWidth(TimeColumn, std::max(metrics.horizontalAdvance(edit_texts::kSongColumns[TimeColumn]),
                                              metrics.horizontalAdvance(QStringLiteral("000:00")))
                                         + pad);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is ten line heights (eight rows plus two more) plus 8 pixels.
    list->setMinimumHeight(metrics.height() * (kVisibleSongRows + 2) + 8);
    // Horizontal scrolling is off, so the minimum width adds up 34 average characters for the
    // name, the three fixed columns and the vertical scroll bar.
    int listWidth = metrics.averageCharWidth() * 34;
    for (int c : {TrackColumn, InfoColumn, TimeColumn})
        listWidth += list->columnWidth(c);
    list->setMinimumWidth(listWidth + list->verticalScrollBar()->sizeHint().width());
    return list;
}

} // namespace

// Both clients get the same hooks. Log text goes to appendToLog, notices go to the disc notifier,
// match choice goes to the deck, and any busy change refreshes the lookup buttons. The e-mail
// address is read from the settings, with kMakerEmail as the default.
EditDialog::EditDialog(EditDeck deck, OptionsPart* options, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      deck_(std::move(deck)), options_(options)
{
    // The dialog is non-modal, so the deck stays usable while names are being typed.
    setModal(false);
    setWindowTitle(dialog_titles::kEditDisc);
    setObjectName(QStringLiteral("frmEdit"));
    build();
    // showOrRaise sets the client's shorter opening interval; lookupClicked switches it to this
    // value for each lookup.
    lookupWatchdogMs_ = CddbClient::kLookupWatchdogMs;
    const CddbHooks hooks{
        [this](const QString& text) { appendToLog(text); },
        deck_.boxes.discNotifier(),
        [this](const QList<CddbMatch>& matches) { return deck_.chooseMatch(matches, this); },
        [this](bool) { showLookupBusy(); },
        [] { return getSetting(cddb::kEmailSetting, kMakerEmail); },
    };
    cddb_ = std::make_unique<CddbClient>(hooks);
    musicBrainz_ = std::make_unique<MusicBrainzClient>(hooks);
    connect(cddb_.get(), &CddbClient::siteFetchFinished, this, &EditDialog::sitesFetched);
    connect(musicBrainz_.get(), &MusicBrainzClient::coverFetched, this, &EditDialog::coverFetched);
}

EditDialog::~EditDialog()
{
    // A running conversation ends with the client, telling the dialog nothing.
    cddb_.reset();
    musicBrainz_.reset();
    // Handed back, so that its owner deletes it and the dialog does not.
    if (options_ && options_->widget())
        options_->widget()->setParent(nullptr);
}

void EditDialog::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildDiscPart());

    if (options_ && options_->widget())
        layout->addWidget(options_->widget());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    bOk_ = new QPushButton(edit_texts::kOk, this);
    bOk_->setObjectName(QStringLiteral("BOK"));
    bOk_->setDefault(true);
    bCancel_ = new QPushButton(edit_texts::kCancel, this);
    bCancel_->setObjectName(QStringLiteral("BCancel"));
    bCancel_->setAutoDefault(false);
    const int buttonWidth =
        std::max(bOk_->sizeHint().width(), bCancel_->sizeHint().width()) + fontMetrics().averageCharWidth() * 4;
    bOk_->setMinimumWidth(buttonWidth);
    bCancel_->setMinimumWidth(buttonWidth);
    buttons->addWidget(bOk_);
    buttons->addWidget(bCancel_);
    layout->addLayout(buttons);
    // The dialog never shrinks below what its contents need, including the options part when it is
    // present.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    connect(bOk_, &QPushButton::clicked, this, &EditDialog::okClicked);
    // reject, like accept, ends in done(), which cancels the lookups and restores top-most.
    connect(bCancel_, &QPushButton::clicked, this, &EditDialog::reject);
}

QWidget* EditDialog::buildDiscPart()
{
    auto* part = new QFrame(this);
    discPart_ = part;
    part->setObjectName(QStringLiteral("discPart"));
    part->setFrameShape(QFrame::StyledPanel);
    // Rows 0 and 1 hold the title and artist, row 2 the track label, box and step buttons, row 3
    // the list, and row 4 the file and lookup controls.
    auto* grid = new QGridLayout(part);

    buildNameBoxes(part, grid);
    lTrack_ = trackNumberLabel(part);
    // "Track 3" names the box that holds track 3's name.
    lTrack_->setBuddy(tTrack_);
    grid->addWidget(lTrack_, 2, 0);
    grid->addLayout(buildStepButtons(part), 2, 2);
    songList_ = buildSongList(part);
    grid->addWidget(songList_, 3, 0, 1, 3);
    grid->addLayout(buildExchangeRow(part), 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    return part;
}

void EditDialog::buildNameBoxes(QWidget* part, QGridLayout* grid)
{
    auto* lTitle = new QLabel(edit_texts::kTitle, part);
    lTitle->setObjectName(QStringLiteral("LTitle"));
    tTitle_ = new QLineEdit(part);
    tTitle_->setObjectName(QStringLiteral("TTitle"));
    auto* lArtist = new QLabel(edit_texts::kArtist, part);
    lArtist->setObjectName(QStringLiteral("Label1"));
    tArtist_ = new QLineEdit(part);
    tArtist_->setObjectName(QStringLiteral("TArtist"));
    tTrack_ = new QLineEdit(part);
    tTrack_->setObjectName(QStringLiteral("TTrack"));
    for (QLineEdit* box : {tTitle_, tArtist_, tTrack_})
        box->setValidator(new TypingLimit(kMaxTyped, box));
    lTitle->setBuddy(tTitle_);
    lArtist->setBuddy(tArtist_);

    grid->addWidget(lTitle, 0, 0);
    grid->addWidget(tTitle_, 0, 1, 1, 2);
    grid->addWidget(lArtist, 1, 0);
    grid->addWidget(tArtist_, 1, 1, 1, 2);
    grid->addWidget(tTrack_, 2, 1);

    // textChanged also fires on setText, so each fill of the title box by the dialog writes to the
    // record through storeTitle's guard as well.
    connect(tTitle_, &QLineEdit::textChanged, this, &EditDialog::storeTitle);
    // Every change the user makes (keys, paste, an input method's text)
    // reaches the record at once, so no button needs the focus to leave the
    // box first; the dialog's own fills store what they show themselves.
    connect(tTrack_, &QLineEdit::textEdited, this, &EditDialog::storeTrackBox);
    // The filter takes Return, Enter and Escape from the track box; see eventFilter.
    tTrack_->installEventFilter(this);
}

QHBoxLayout* EditDialog::buildStepButtons(QWidget* part)
{
    // 375 by 300 twips is 25 by 20 pixels at 96 DPI, and the picture inside is 6 pixels smaller
    // each way: 19 by 14.
    const QSize stepSize = twips::toPixels(twips::Place{0, 0, kStepButtonWidth, kStepButtonHeight}).size();
    auto stepButton = [&](TrackStep which, const char* name, const QString& tip) {
        auto* button = new PictureButton(trackStepPicture(which, stepSize - QSize(6, 6)), QString(), part);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        button->setFixedSize(stepSize);
        // Clicking a track button must not take the focus from the track box;
        // Tab still reaches it.
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &PictureButton::leftClicked, this, [this, which] { step(which); });
        return button;
    };
    bHome_ = stepButton(TrackStep::Home, "BHome", edit_texts::kHomeTip);
    bBack_ = stepButton(TrackStep::Back, "BBack", edit_texts::kBackTip);
    bNext_ = stepButton(TrackStep::Next, "BNext", edit_texts::kNextTip);
    bEnd_ = stepButton(TrackStep::End, "BEnd", edit_texts::kEndTip);
    auto* steps = new QHBoxLayout;
    steps->setSpacing(2);
    for (PictureButton* button : {bHome_, bBack_, bNext_, bEnd_})
        steps->addWidget(button);
    return steps;
}

QHBoxLayout* EditDialog::buildExchangeRow(QWidget* part)
{
    bImport_ = new QPushButton(edit_texts::kImport, part);
    bImport_->setObjectName(QStringLiteral("BImport"));
    bImport_->setToolTip(edit_texts::kImportTip);
    bExport_ = new QPushButton(edit_texts::kExport, part);
    bExport_->setObjectName(QStringLiteral("BExport"));
    bExport_->setToolTip(edit_texts::kExportTip);
    for (QPushButton* button : {bImport_, bExport_})
        button->setAutoDefault(false);
    auto* exchange = new QHBoxLayout;
    auto* files = new QVBoxLayout;
    files->addWidget(bImport_);
    files->addWidget(bExport_);
    files->addStretch(1);
    exchange->addLayout(files);
    exchange->addWidget(buildLookupArea(part), 1);

    connect(bImport_, &QPushButton::clicked, this, &EditDialog::importClicked);
    connect(bExport_, &QPushButton::clicked, this, &EditDialog::exportClicked);
    return exchange;
}

QWidget* EditDialog::buildLookupArea(QWidget* parent)
{
    lookupArea_ = new QWidget(parent);
    lookupArea_->setObjectName(QStringLiteral("lookupArea"));
    auto* grid = new QGridLayout(lookupArea_);
    grid->setContentsMargins(0, 0, 0, 0);

    // 480 twips gives a 32-pixel globe at 96 DPI.
    const int globe = twips::toPixels(kGlobeSize);
    cmdcddb_ = new PictureButton(lookupPicture(QSize(globe, globe)), edit_texts::kLookupCaption, lookupArea_);
    cmdcddb_->setObjectName(QStringLiteral("cmdcddb"));
    cmdcddb_->setFixedSize(cmdcddb_->sizeHint());

    cbocddbsite_ = new QComboBox(lookupArea_);
    cbocddbsite_->setObjectName(QStringLiteral("cbocddbsite"));
    cbocddbsite_->setEditable(false);
    cbocddbsite_->setToolTip(edit_texts::kSiteTip);
    cbocddbsite_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbocddbsite_->setMinimumContentsLength(kSiteChars);

    cmdgetsite_ = new QPushButton(edit_texts::kGetSites, lookupArea_);
    cmdgetsite_->setObjectName(QStringLiteral("cmdgetsite"));
    cmdgetsite_->setToolTip(edit_texts::kGetSitesTip);
    cmdgetsite_->setAutoDefault(false);
    const QFontMetrics metrics = cmdgetsite_->fontMetrics();
    cmdgetsite_->setFixedWidth(metrics.horizontalAdvance(edit_texts::kGetSites) + metrics.averageCharWidth() * 4);

    txtlog_ = new QPlainTextEdit(lookupArea_);
    txtlog_->setObjectName(QStringLiteral("txtlog"));
    txtlog_->setReadOnly(true);
    txtlog_->setAccessibleName(edit_texts::kLogName);
    txtlog_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtlog_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The height is exactly five lines, plus the frame and the document margin on both top and
    // bottom.
    txtlog_->setFixedHeight(txtlog_->fontMetrics().lineSpacing() * kVisibleLogLines
                            + 2 * (txtlog_->frameWidth() + int(txtlog_->document()->documentMargin())));

    // The globe spans both rows of the left column, beside the server box and the log.
    grid->addWidget(cmdcddb_, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(cbocddbsite_, 0, 1);
    grid->addWidget(cmdgetsite_, 0, 2);
    grid->addWidget(txtlog_, 1, 1, 1, 2);
    lookupSource_ = new QLabel(lookupArea_);
    lookupSource_->setObjectName(QStringLiteral("lookupSource"));
    // It names a server, which a server's own list of sites may have named.
    lookupSource_->setTextFormat(Qt::PlainText);
    grid->addWidget(lookupSource_, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    connect(cmdcddb_, &PictureButton::leftClicked, this, &EditDialog::lookupClicked);
    connect(cmdgetsite_, &QPushButton::clicked, this, &EditDialog::getSitesClicked);
    return lookupArea_;
}

void EditDialog::showOrRaise() // NOLINT(bugprone-virtual-near-miss): see the declaration
{
    // An open dialog is only brought forward. Nothing is reloaded, so text typed so far stays.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    if (options_)
        options_->load();
    // The server list as the settings keep it; the servers fetched in this
    // run stay with the dialog until OK writes them.
    cbocddbsite_->clear();
    // MusicBrainz is always entry 0 and the CDDB servers from the settings follow it.
    // getSitesClicked relies on entry 1 being the first CDDB server.
    cbocddbsite_->addItem(musicbrainz::kSourceName);
    cbocddbsite_->addItems(readSiteList([](const QString& key) { return getSetting(key); }));
    cbocddbsite_->setCurrentIndex(0);
    txtlog_->clear();
    lookupSource_->clear();
    // If the setting is missing it reads as true. Lookups are on only when the value counts as
    // true.
    lookupsOn_ = flagOnlyIfTrue(getSetting(cddb::kLookupsSetting, setting_keys::kTrue));
    // This disables the globe and the sites button when lookups are off or a client is busy.
    showLookupBusy();
    cddb_->setWatchdogInterval(CddbClient::kOpeningWatchdogMs);
    // The deck is lowered so that it does not cover the dialog; done() raises it again while the
    // caption still reads top-most.
    if (deck_.topMost.topMostCaptionShown())
        deck_.topMost.setTopMost(kNotTopMost);
    setWindowTitle(dialog_titles::kEditDisc);

    // The label shows the deck's lit colour as it is now.
    QPalette trackPalette = lTrack_->palette();
    trackPalette.setColor(QPalette::Window, Qt::black);
    trackPalette.setColor(QPalette::WindowText, qColorFromColour(deck_.state.brightColor));
    lTrack_->setPalette(trackPalette);

    // With no disc or no tracks, the name controls are cleared and disabled, and every edit path
    // is skipped through editingOpenedDisc.
    discLoaded_ = deck_.state.playMode != PlayMode::NoDisc && deck_.state.trackCount >= 1;
    // editingOpenedDisc compares this snapshot with the record key later. A disc change while the
    // dialog is open then stops all writes.
    openedKey_ = deck_.record.key;
    if (discLoaded_)
        fillDiscPart();
    else
        clearDiscPart();

    // The size is fixed before centring, so centreOnScreen measures the final size.
    adjustSize();
    centreOnScreen();
    show();
    raise();
    activateWindow();
    tTitle_->setFocus(Qt::OtherFocusReason);
    // The title is selected as a whole, so the first key typed replaces it.
    tTitle_->selectAll();
}

void EditDialog::fillDiscPart()
{
    PlayerState& state = deck_.state;
    int deviceTrack = 0;
    // The device is asked for its track only while playing; when stopped, openingTrack gets 0 and
    // can use nextTrack.
    if (!state.stopped)
        deviceTrack = deck_.media.getCurrentTrack();
    editTrack_ = openingTrack(state.stopped, state.nextTrack, deviceTrack, state.trackCount);

    for (QWidget* control : std::initializer_list<QWidget*>{tTitle_, tArtist_, tTrack_, bHome_, bBack_, bNext_, bEnd_,
                                                            songList_, bImport_, bExport_})
        control->setEnabled(true);
    tTitle_->setText(deck_.record.title.trimmed());
    tTrack_->setText(trimBlanks(storedTrackName(editTrack_)));
    tArtist_->setText(deck_.record.artist.trimmed());
    lTrack_->setText(trackCaption(editTrack_));
    fillSongList();
}

void EditDialog::clearDiscPart()
{
    editTrack_ = 1;
    tTitle_->clear();
    tArtist_->clear();
    tTrack_->clear();
    lTrack_->setText(edit_texts::kTrackDesign);
    songList_->clear();
    // Disabling the name and file controls leaves nothing that could write to a record of no disc.
    // The lookup buttons follow showLookupBusy instead.
    for (QWidget* control : std::initializer_list<QWidget*>{tTitle_, tArtist_, tTrack_, bHome_, bBack_, bNext_, bEnd_,
                                                            songList_, bImport_, bExport_})
        control->setEnabled(false);
}

void EditDialog::fillSongList()
{
    songList_->clear();
    QList<QTreeWidgetItem*> rows;
    // There is one row per track, from 1 to trackCount. The info column stays empty here, and only
    // a lookup fills it.
    for (int track = 1; track <= deck_.state.trackCount; ++track) {
        int minutes = 0;
        int seconds = 0;
        deck_.media.getTrackLength(track, minutes, seconds);
        auto* row = new QTreeWidgetItem;
        row->setText(TrackColumn, QString::number(track));
        // Trailing blanks of the stored width would only make the list cut
        // the name short with an ellipsis.
        row->setText(NameColumn, rightTrimmed(storedTrackName(track)));
        row->setText(TimeColumn, trackLengthText(minutes, seconds));
        row->setTextAlignment(TimeColumn, Qt::AlignRight | Qt::AlignVCenter);
        rows << row;
    }
    songList_->addTopLevelItems(rows);
}

void EditDialog::centreOnScreen()
{
    // The dialog is centred on the primary screen, whichever screen its parent is on, and nothing
    // happens when there is none.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // Before the window is first shown, the frame may not include decorations, so the larger of
    // the frame and the client size is used.
    const QSize size = frameGeometry().size().expandedTo(this->size());
    // A 400 by 300 window on a 1920 by 1080 screen at the origin lands at (760, 390). The whole
    // screen area is used, taskbars included.
    move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

bool EditDialog::editingOpenedDisc() const
{
    // A disc put in while the dialog is open has a record of its own, which
    // must not receive the names typed for the one before.
    return discLoaded_ && deck_.record.key == openedKey_;
}

void EditDialog::storeTitle(const QString& text)
{
    if (editingOpenedDisc())
        deck_.record.title = text;
}

QString EditDialog::storedTrackName(int track) const
{
    return trackNameOf(deck_.record, track);
}

void EditDialog::storeTrackName(int track, const QString& name)
{
    // A disc longer than the record has no slots for its last tracks.
    if (track >= 1 && track <= kTrackNameSlots)
        deck_.record.trackNames[track] = name;
}

void EditDialog::storeTrackBox()
{
    // This stores whatever the box shows, including empty text; fillEmptyTrackBox replaces an
    // empty name afterwards where needed.
    if (editingOpenedDisc())
        storeTrackName(editTrack_, tTrack_->text());
}

void EditDialog::fillEmptyTrackBox()
{
    if (!tTrack_->text().isEmpty())
        return;
    // An empty box for track 3 gets track 3's default caption, both on screen and in the record.
    tTrack_->setText(trackCaption(editTrack_));
    storeTrackName(editTrack_, tTrack_->text());
}

void EditDialog::step(TrackStep which)
{
    if (!editingOpenedDisc())
        return;
    // The order matters. The typed name is stored, and a blank one defaulted, before editTrack_
    // moves; otherwise showEditTrack would overwrite the box and lose it.
    storeTrackBox();
    fillEmptyTrackBox();
    editTrack_ = steppedTrack(editTrack_, which, deck_.state.trackCount);
    // trimBlanks makes a name of blanks only count as empty, so the target track also gets its
    // default caption.
    if (trimBlanks(storedTrackName(editTrack_)).isEmpty())
        storeTrackName(editTrack_, trackCaption(editTrack_));
    showEditTrack();
}

void EditDialog::showEditTrack()
{
    lTrack_->setText(trackCaption(editTrack_));
    // setText does not emit textEdited, so showing a name does not store it again.
    tTrack_->setText(trimBlanks(storedTrackName(editTrack_)));
    tTrack_->setFocus(Qt::OtherFocusReason);
    tTrack_->selectAll();
}

bool EditDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Away from the opened disc, the keys pass on: Enter presses OK and Escape closes the dialog.
    if (watched == tTrack_ && editingOpenedDisc()) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The key press is consumed, so neither the default button nor reject() sees it.
                step(TrackStep::Next);
                return true;
            }
            if (key == Qt::Key_Escape) {
                step(TrackStep::Back);
                return true;
            }
        } else if (event->type() == QEvent::ShortcutOverride) {
            // Escape and Enter belong to the track box, not to the dialog.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Accepting the override makes the keys arrive as key presses in the box instead
                // of being taken as dialog shortcuts.
                event->accept();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void EditDialog::okClicked()
{
    // The options and the fetched server list are saved even when no disc is being edited.
    if (options_)
        options_->save();
    saveSettings(fetchedSiteSettings(fetchedSites_));
    if (editingOpenedDisc()) {
        DiscRecord& record = deck_.record;
        // A track box left empty names its track by number.
        storeTrackBox();
        fillEmptyTrackBox();
        // An empty artist box is saved as kUnknownArtist.
        record.artist = tArtist_->text().isEmpty() ? edit_texts::kUnknownArtist : tArtist_->text();
        QString error;
        // On success the place the record was saved to is kept in the player state. On failure the
        // warning shows the error text, and the dialog still closes.
        if (const std::optional<RecordPlace> saved =
                saveDiscRecord(recordPlaceOf(deck_.state), record, deck_.database, &error))
            keepRecordPlace(deck_.state, *saved);
        else
            deck_.database.notify(UserNoticeIcon::Warning, error);
        // The artist line and the board show what was saved.
        QLabel& artistLine = deck_.artistLine;
        // The artist line keeps showing the kind of text it showed before, now taken from the
        // saved record.
        if (artistLine.text().startsWith(QStringLiteral("Artist")))
            artistLine.setText(player_texts::kArtistPrefix + record.artist.text());
        else
            artistLine.setText(player_texts::kTitlePrefix + record.title.text());
        deck_.media.sendCommand(device_strings::kStatusMode);
        // While not stopped, the board shows the current track's name, using at least track 1;
        // when stopped it shows the disc title.
        if (deck_.state.deviceReply != device_strings::kModeStopped) {
            const int track = std::max(deck_.media.getCurrentTrack(), 1);
            deck_.engine.showMessage(trackNameOf(record, track));
        } else {
            deck_.engine.showMessage(record.title.text());
        }
    }
    accept();
}

void EditDialog::done(int result)
{
    // A conversation does not outlive the window: the socket closes and the
    // lookup ends Cancelled, filling nothing.
    cddb_->cancel();
    musicBrainz_->cancelLookup();
    sourcesLeft_.clear();
    // Names typed before closing live on in memory: let the track menu show them.
    if (editingOpenedDisc()) {
        // Cancel keeps the typed names too: the box is stored and the track menu is rebuilt, but
        // nothing is written to disk here.
        storeTrackBox();
        deck_.engine.rebuildTrackMenu();
    }
    QDialog::done(result);
    // The caption still reads top-most, so the deck that showOrRaise lowered goes back on top
    // after the dialog closes.
    if (deck_.topMost.topMostCaptionShown())
        deck_.topMost.setTopMost(kTopMost);
}

void EditDialog::importClicked()
{
    if (!editingOpenedDisc())
        return;
    // An import that finds nothing leaves the record as the boxes show it.
    storeTrackBox();
    const CdPlayerImport found = importCdPlayerEntry(loadedDiscOf(deck_.state), deck_.record, deck_.database);
    if (!found.found) {
        // Nothing to show: the boxes keep what the user sees and typed.
        deck_.boxes.show(discinfo_messages::kNoCdPlayerEntry, BoxIcon::Information);
        return;
    }
    tTitle_->setText(trimBlanks(found.title));
    tArtist_->setText(trimBlanks(found.artist));
    tTrack_->setText(trimBlanks(found.firstTrackName));
    // The box now shows the first track's imported name, so the label and editTrack_ move to track
    // 1, and the list is rebuilt from the record.
    editTrack_ = 1;
    lTrack_->setText(trackCaption(editTrack_));
    fillSongList();
}

void EditDialog::exportClicked()
{
    if (!editingOpenedDisc())
        return;
    // The name still being typed is stored so that it is part of the exported entry.
    storeTrackBox();
    QString error;
    if (!exportCdPlayerEntry(loadedDiscOf(deck_.state), deck_.record, deck_.database, &error))
        deck_.database.notify(UserNoticeIcon::Warning, error);
}

void EditDialog::appendToLog(const QString& text)
{
    // The cursor moves to the end first, so a click in the log cannot put text in the middle.
    // Moving it again afterwards scrolls the new text into view.
    txtlog_->moveCursor(QTextCursor::End);
    // The text is inserted as plain text, with no line break added.
    txtlog_->insertPlainText(text);
    txtlog_->moveCursor(QTextCursor::End);
}

bool EditDialog::isLookingUp() const
{
    return cddb_->isBusy() || musicBrainz_->isBusy();
}

void EditDialog::showLookupBusy()
{
    // The busy hook ignores its flag and recomputes this from both clients.
    const bool ready = lookupsOn_ && !isLookingUp();
    cmdcddb_->setEnabled(ready);
    cmdgetsite_->setEnabled(ready);
    // The tooltip explains the greyed globe only when lookups are switched off; when a client is
    // merely busy, it stays empty.
    cmdcddb_->setToolTip(lookupsOn_ ? QString() : edit_texts::kLookupsOffTip);
}

void EditDialog::lookupClicked()
{
    if (isLookingUp() || !lookupsOn_)
        return;
    if (!editingOpenedDisc()) {
        // The dialog names the disc it opened with; any other gets nothing.
        deck_.boxes.show(cddb::kNoAudioCd, BoxIcon::Exclamation);
        return;
    }
    // The list and source label are cleared for the duration. Each end of the lookup, unless
    // Cancelled, refills the list from the record or the result.
    songList_->clear();
    lookupSource_->clear();
    cddb_->setWatchdogInterval(lookupWatchdogMs_);
    // lookupFinished compares this stamp with the disc loaded at the end of the lookup.
    lookupStamp_ = discStampOf(deck_.state);
    const std::optional<DiscFrames> frames = readDiscFrames(deck_.media, deck_.state.trackCount);
    // If the frames cannot be read, a default DiscIdentity is sent.
    lookupIdentity_ = frames ? discIdFromFrames(frames->starts, frames->lastTrackLength) : DiscIdentity{};
    // The chosen source first, then each one below it in the list.
    sourcesLeft_.clear();
    // An index of -1 is treated as 0. With [MusicBrainz, a, b] and a chosen, the queue is [a, b]
    // and MusicBrainz is not tried.
    for (int i = std::max(0, cbocddbsite_->currentIndex()); i < cbocddbsite_->count(); ++i)
        sourcesLeft_ << cbocddbsite_->itemText(i);
    if (sourcesLeft_.isEmpty())
        sourcesLeft_ << QString(); // the default CDDB server
    lookupNextSource();
}

void EditDialog::lookupNextSource()
{
    // sourcesLeft_ must not be empty here; lookupClicked and lookupFinished both ensure it.
    const QString source = sourcesLeft_.takeFirst();
    const DiscStamp before = lookupStamp_;
    // The stamp is captured by value, so every source in one chain is checked against the disc
    // that the chain started with.
    const auto finished = [this, before](const LookupResult& result) { lookupFinished(result, before); };
    if (source == musicbrainz::kSourceName) {
        musicBrainz_->setServiceUrl(getSetting(musicbrainz::kServiceUrlSetting));
        // The single-shot connection drops itself after one result, so a later lookup does not
        // call this handler again.
        connect(musicBrainz_.get(), &MusicBrainzClient::lookupFinished, this, finished, Qt::SingleShotConnection);
        musicBrainz_->lookupDisc(lookupIdentity_);
        return;
    }
    // The entry's text names the server, and an empty text is the default one.
    cddb_->setServer(source);
    connect(cddb_.get(), &CddbClient::lookupFinished, this, finished, Qt::SingleShotConnection);
    cddb_->lookupDisc(lookupIdentity_);
}

void EditDialog::lookupFinished(const LookupResult& result, const DiscStamp& before)
{
    if (result.status == LookupStatus::Cancelled)
        return; // the dialog is closing
    // The drive may hold another disc by now, whose record must not receive
    // this one's names; the list then shows the record as it stands.
    const bool sameDisc = discStampOf(deck_.state) == before && editingOpenedDisc();
    // Only "no match" and "refused" move on to the next source. Any other failure, or a changed
    // disc, ends the chain.
    const bool nothingThere = result.status == LookupStatus::NoMatch || result.status == LookupStatus::Refused;
    if (nothingThere && sameDisc && !sourcesLeft_.isEmpty()) {
        appendToLog(edit_texts::kTryingNext.arg(sourcesLeft_.front()));
        lookupNextSource();
        return;
    }
    sourcesLeft_.clear();
    if (result.status != LookupStatus::Record || !sameDisc) {
        // A failed or stale lookup refills the list from the record, which lookupClicked cleared,
        // but only for the same disc.
        if (sameDisc && isVisible())
            fillSongList();
        return;
    }

    const auto trackTime = [this](int track) {
        int minutes = 0;
        int seconds = 0;
        deck_.media.getTrackLength(track, minutes, seconds);
        return lookupTime(minutes, seconds);
    };
    // fillFromLookup writes the found names into deck_.record and returns the rows for the list,
    // timed by the device.
    const std::vector<LookupRow> rows = fillFromLookup(result.results, deck_.state.trackCount, deck_.record, trackTime);
    songList_->clear();
    QList<QTreeWidgetItem*> items;
    for (const LookupRow& row : rows) {
        auto* item = new QTreeWidgetItem;
        item->setText(TrackColumn, QString::number(row.track));
        item->setText(NameColumn, row.name);
        item->setText(InfoColumn, row.extendedInfo);
        item->setText(TimeColumn, row.time);
        item->setTextAlignment(TimeColumn, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    songList_->addTopLevelItems(items);
    // Setting the title box stores its trimmed text back into the record through storeTitle.
    tTitle_->setText(trimBlanks(deck_.record.title.text()));
    tArtist_->setText(trimBlanks(deck_.record.artist.text()));
    tTrack_->setText(trimBlanks(storedTrackName(editTrack_)));
    deck_.engine.rebuildTrackMenu();
    lookupSource_->setText(edit_texts::kNamesFrom.arg(result.results.source));
    if (!result.results.releaseId.isEmpty()) {
        // The cover is filed under the serial of the disc from the start of the lookup, which
        // equals the current one because sameDisc held.
        coverKey_ = before.disc.serial;
        musicBrainz_->setCoverUrl(getSetting(musicbrainz::kCoverUrlSetting));
        musicBrainz_->fetchCover(result.results.releaseId);
    }
}

void EditDialog::coverFetched(const CoverResult& cover)
{
    // Any status other than a record leaves the kept cover as it was.
    if (cover.status != LookupStatus::Record)
        return;
    const QString kept = discCoverPath(coverKey_);
    // QFile::copy does not overwrite an existing file, so the old cover is removed first.
    QFile::remove(kept);
    QFile::copy(cover.path, kept);
}

void EditDialog::getSitesClicked()
{
    if (isLookingUp() || !lookupsOn_)
        return;
    // MusicBrainz keeps no list of servers: the first CDDB server is asked.
    const bool musicBrainzChosen = cbocddbsite_->currentText() == musicbrainz::kSourceName;
    // With MusicBrainz as the only entry, itemText(1) is an empty string.
    cddb_->setServer(musicBrainzChosen ? cbocddbsite_->itemText(1) : cbocddbsite_->currentText());
    cddb_->fetchSiteList();
}

void EditDialog::sitesFetched(const SiteFetchResult& fetched)
{
    if (fetched.status != LookupStatus::Record)
        return;
    // The fetched servers are kept for okClicked to save. The list entries are appended after the
    // existing ones, without removing duplicates.
    fetchedSites_ = fetched.sites;
    cbocddbsite_->addItems(siteListTexts(fetched.sites));
    // Selection goes back to entry 0, which is MusicBrainz.
    cbocddbsite_->setCurrentIndex(0);
}
