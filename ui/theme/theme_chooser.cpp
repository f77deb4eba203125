/*
 * Builds the non-modal theme dialog: a directory tree over the file system, a plain-text line and
 * box describing the selected directory, and What is this, Default, OK and Cancel buttons.
 * Selecting a directory, by code or in the tree, stores it in selected_, keeps the tree showing it
 * while the file model loads in the background, and reads the theme's name, author and note into
 * the box. OK finds and loads every picture before touching the target, then applies colours,
 * shows the pictures, saves the settings and closes. Any failure reports through the notifier and
 * leaves the dialog open. showOrRaise keeps one dialog per slot, and the dialog deletes itself on
 * close.
 */
#include "ui/theme/theme_chooser.h"

#include "platform/paths/paths.h"
#include "state/setting_values.h"
#include "state/settings.h"
#include "ui/common/dialog_titles.h"
#include "ui/themefiles/theme_messages.h"
#include "ui/themefiles/theme_settings.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Whole paths compared as directories: "/a/b/" and "/a/b" are one place.
bool sameDirectory(const QString& a, const QString& b)
{
    // cleanPath resolves neither links nor letter case, so spellings that differ in those ways
    // still compare unequal.
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

void centreOnScreen(QWidget& window)
{
    // Without a primary screen the window stays where it is. Example: a 1920×1080 screen and the
    // 440×380 size give a position of (740, 350).
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    window.move(area.left() + (area.width() - window.width()) / 2, area.top() + (area.height() - window.height()) / 2);
}

} // namespace

// Order matters here. The tree and labels must exist before followDirectoryTree connects to them
// and before the closing selectDirectory writes into them. resize comes before centring because
// centring uses the window's size.
ThemeChooser::ThemeChooser(ThemeTarget& target, Notifier notifier, QWidget* parent)
    : QDialog(parent), target_(target), notifier_(std::move(notifier))
{
    // Closing deletes the dialog, which nulls the owner's QPointer, so showOrRaise builds a fresh
    // one next time.
    setAttribute(Qt::WA_DeleteOnClose);
    // Non-modal, so the deck keeps taking input while the chooser is open.
    setModal(false);
    // The chooser does not raise the deck again when it closes.
    if (target_.topMostCaptionShown())
        target_.setTopMost(kNotTopMost);
    setWindowTitle(dialog_titles::kTheme);

    folderCaption_ = new QLabel(QStringLiteral("Select the directory where the theme resides"), this);
    buildDirectoryTree();
    buildThemeInfo();
    QHBoxLayout* buttonRow = buildButtonRow();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(folderCaption_);
    layout->addWidget(folderTree_, 1);
    layout->addWidget(folderLabel_);
    layout->addWidget(infoText_);
    layout->addLayout(buttonRow);
    followDirectoryTree();

    resize(440, 380);
    centreOnScreen(*this);
    // The chooser starts at the built-in theme, not at the active one.
    selectDirectory(paths::programDirectory());
}

void ThemeChooser::buildDirectoryTree()
{
    dirModel_ = new QFileSystemModel(this);
    // Only directories and drives are listed; files and the . and .. entries are left out.
    dirModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // Rooting the model at the file system root lets it read any directory the user opens, in the
    // background.
    dirModel_->setRootPath(QDir::rootPath());
    folderTree_ = new QTreeView(this);
    folderTree_->setModel(dirModel_);
    // Only the name column stays; the other columns are hidden.
    for (int column = 1; column < dirModel_->columnCount(); ++column)
        folderTree_->hideColumn(column);
    folderTree_->header()->hide();
    folderTree_->setObjectName(QStringLiteral("dirbox"));
}

void ThemeChooser::buildThemeInfo()
{
    folderLabel_ = new QLabel(this);
    // Plain text, so a directory name containing markup shows as typed.
    folderLabel_->setTextFormat(Qt::PlainText);
    folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folderLabel_->setObjectName(QStringLiteral("DirLabel"));
    infoText_ = new QPlainTextEdit(this);
    infoText_->setReadOnly(true);
    infoText_->setMaximumHeight(80);
    infoText_->setObjectName(QStringLiteral("txtinfo"));
}

QHBoxLayout* ThemeChooser::buildButtonRow()
{
    whatIsThisButton_ = new QPushButton(QStringLiteral("What is this"), this);
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    defaultButton_ = new QPushButton(QStringLiteral("Default"), this);
    // With auto-default off and no default set, no button takes the default role from focus, so
    // Enter presses none of them.
    for (auto* button : {whatIsThisButton_, okButton_, cancelButton_, defaultButton_})
        button->setAutoDefault(false);
    // These object names are how the buttons are found from outside, as the tests do.
    whatIsThisButton_->setObjectName(QStringLiteral("BtnWhatisthis"));
    okButton_->setObjectName(QStringLiteral("BOK"));
    cancelButton_->setObjectName(QStringLiteral("Bcancel"));
    defaultButton_->setObjectName(QStringLiteral("BDefault"));

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(whatIsThisButton_);
    buttonRow->addStretch();
    buttonRow->addWidget(defaultButton_);
    buttonRow->addWidget(okButton_);
    buttonRow->addWidget(cancelButton_);

    connect(whatIsThisButton_, &QPushButton::clicked, this, &ThemeChooser::whatIsThis);
    connect(okButton_, &QPushButton::clicked, this, &ThemeChooser::applySelected);
    // Cancel just closes. Nothing has been applied or saved by then, and the dialog is deleted.
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::close);
    connect(defaultButton_, &QPushButton::clicked, this, &ThemeChooser::useDefault);
    return buttonRow;
}

void ThemeChooser::followDirectoryTree()
{
    // The tree's model must be set first, because the selection model exists only after that.
    connect(folderTree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ThemeChooser::followTreeSelection);
    // The list fills in (and re-sorts) as directories are read in the
    // background: keep the selection in view until the user takes the list.
    folderTree_->installEventFilter(this);
    folderTree_->viewport()->installEventFilter(this);
    // Queued, so revealing runs after the model has finished its change instead of inside its
    // signal.
    connect(dirModel_, &QFileSystemModel::directoryLoaded, this, &ThemeChooser::revealIfPending, Qt::QueuedConnection);
    connect(dirModel_, &QFileSystemModel::layoutChanged, this, &ThemeChooser::revealIfPending, Qt::QueuedConnection);
    connect(dirModel_, &QFileSystemModel::rowsInserted, this, &ThemeChooser::revealIfPending, Qt::QueuedConnection);
}

ThemeChooser* ThemeChooser::showOrRaise(QPointer<ThemeChooser>& slot, ThemeTarget& target, Notifier notifier)
{
    // An open dialog is only shown and raised. The target and notifier passed this time go unused,
    // and the dialog keeps the first ones.
    if (!slot)
        slot = new ThemeChooser(target, std::move(notifier));
    slot->show();
    slot->raise();
    slot->activateWindow();
    return slot;
}

void ThemeChooser::selectDirectory(const QString& directory)
{
    // selected_ is set before revealing. The currentChanged that revealSelected causes then finds
    // the same directory in followTreeSelection and stops there.
    selected_ = directory;
    folderLabel_->setText(directory);
    // Each new selection re-arms the reveal, even after the user has taken the list.
    revealPending_ = true;
    revealSelected();
    obtainthemeinfo();
}

void ThemeChooser::revealSelected()
{
    // An invalid index means the model has no row for the path yet. A later queued model signal
    // tries again while the reveal is still pending.
    const QModelIndex index = dirModel_->index(QDir::cleanPath(selected_));
    if (!index.isValid())
        return;
    // The current index moves only when it names another place. An equal path, such as one with a
    // trailing slash, does not re-trigger the selection.
    if (!sameDirectory(dirModel_->filePath(folderTree_->currentIndex()), selected_))
        folderTree_->setCurrentIndex(index);
    // Every ancestor is expanded so that the row is visible before it is scrolled to.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        folderTree_->expand(parent);
    folderTree_->scrollTo(index);
}

bool ThemeChooser::eventFilter(QObject* watched, QEvent* event)
{
    // A press, wheel turn or key on the tree or its viewport means the user has taken the list, so
    // background loading stops pulling the view back.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        revealPending_ = false;
        break;
    default:
        break;
    }
    // No event is swallowed here; the base filter decides.
    return QDialog::eventFilter(watched, event);
}

void ThemeChooser::revealIfPending()
{
    if (revealPending_)
        revealSelected();
}

void ThemeChooser::followTreeSelection()
{
    // The path is empty when no row is current. That case and the already-selected directory are
    // both ignored, and the second ends the loop with revealSelected.
    const QString path = dirModel_->filePath(folderTree_->currentIndex());
    if (!path.isEmpty() && !sameDirectory(path, selected_))
        selectDirectory(path);
}

QString ThemeChooser::infoText() const
{
    return infoText_->toPlainText();
}

void ThemeChooser::obtainthemeinfo()
{
    // Missing keys, or no color.ini at all, read as empty, which leaves the labels blank.
    QString name = readThemeKey(selected_, kThemeKeyName);
    QString author = readThemeKey(selected_, kThemeKeyAuthor);
    QString note = readThemeKey(selected_, kThemeKeyNote);
    const QString timeColour = readThemeKey(selected_, kThemeKeyTimeColour);
    // Colours without a description: an older theme that still works.
    if (name.isEmpty() && !timeColour.isEmpty()) {
        name = kNotAvailable;
        author = kNotAvailable;
        note = themeInfoMissingNote();
    }
    infoText_->setPlainText(QStringLiteral("Theme: ") + name + QStringLiteral("\r\nAuthor: ") + author
                            + QStringLiteral("\r\nNote: ") + note);
}

void ThemeChooser::whatIsThis()
{
    notifier_(NoticeIcon::Information, whatIsThisMessage());
}

void ThemeChooser::useDefault()
{
    selectDirectory(paths::programDirectory());
}

bool ThemeChooser::findAllPictures(const QString& directory, ThemeExtensions& extensions)
{
    // Stops at the first picture it cannot find and returns false. Each slot of extensions, preset
    // by the caller to the gif extension, goes to findThemeImage together with that picture's
    // path.
    for (int i = 0; i < kThemeImageCount; ++i) {
        if (!findThemeImage(themeFilePath(directory, kThemeImageNames[i]), extensions[i]))
            return false;
    }
    return true;
}

void ThemeChooser::applyTimeAndBoardColours(const QString& directory)
{
    // Without a parsable time colour, neither colour is set, even if a board colour is present,
    // and the user is told once.
    const std::optional<int32_t> timeColour = parseColour(readThemeKey(directory, kThemeKeyTimeColour));
    if (!timeColour) {
        notifier_(NoticeIcon::Information, themeColoursMissingMessage());
        return;
    }
    target_.setTimeDisplayColour(*timeColour);
    // A theme without a board colour keeps the board readable; the label
    // colour check below tells the user about it.
    if (const std::optional<int32_t> boardColour = parseColour(readThemeKey(directory, kThemeKeyBoardColour)))
        target_.setBoardColour(*boardColour);
}

void ThemeChooser::applyLabelColours(const QString& directory)
{
    // All four values must parse. Dark and bright go out through labelColoursChosen first, then
    // board and time go to the target together. Example: the test theme gives dark 0x80, bright
    // 255 and applyColours(65280, 65280).
    const std::optional<int32_t> timeColour = parseColour(readThemeKey(directory, kThemeKeyTimeColour));
    const std::optional<int32_t> dark = parseColour(readThemeKey(directory, kThemeKeyDark));
    const std::optional<int32_t> bright = parseColour(readThemeKey(directory, kThemeKeyBright));
    const std::optional<int32_t> boardColour = parseColour(readThemeKey(directory, kThemeKeyBoardColour));
    if (!timeColour || !dark || !bright || !boardColour) {
        notifier_(NoticeIcon::Information, chooserColoursMissingMessage());
        return;
    }
    emit labelColoursChosen(*dark, *bright);
    target_.applyColours(*boardColour, *timeColour);
}

void ThemeChooser::applySelected()
{
    // The path is copied and announced at once, so the owner records it even when the checks below
    // refuse the theme.
    const QString directory = selected_;
    emit themeChosen(directory);

    ThemeLocation location{directory, {}};
    // Every picture starts out expected as a gif.
    location.extensions.fill(kGifExtension);
    if (!findAllPictures(directory, location.extensions)) {
        notifier_(NoticeIcon::Error, incompleteThemeMessage());
        return;
    }
    // Read every picture before changing anything, so a broken file leaves
    // the deck as it was.
    QString unreadable;
    const std::optional<ThemePictures> pictures = loadThemePictures(location, &unreadable);
    if (!pictures) {
        notifier_(NoticeIcon::Error, unreadableThemePictureMessage(unreadable));
        return;
    }

    // Usetheme is read before it is saved as true below. An apply made while it is absent or false
    // therefore skips the time and board colours, and only the label colours can come in.
    if (flagOnlyIfTrue(getSetting(kUseThemeSettingKey, flagText(false))))
        applyTimeAndBoardColours(directory);
    // The pictures go to the target only after every one of them has loaded.
    target_.showThemePictures(*pictures);
    saveSetting(kUseThemeSettingKey, flagText(true));
    applyLabelColours(directory);
    // The path is saved last, and only on success. Each earlier return leaves the dialog open and
    // this setting unchanged.
    saveSetting(kThemeSettingKey, directory);
    close();
}
