#include "ui/theme/theme_chooser.h"

#include "platform/paths/paths.h"
#include "state/setting_values.h"
#include "state/settings.h"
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
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

void centreOnScreen(QWidget& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    window.move(area.left() + (area.width() - window.width()) / 2, area.top() + (area.height() - window.height()) / 2);
}

} // namespace

ThemeChooser::ThemeChooser(ThemeTarget& target, Notifier notifier, QWidget* parent)
    : QDialog(parent), target_(target), notifier_(std::move(notifier))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // The chooser does not raise the deck again when it closes.
    if (target_.TopMostCaptionShown())
        target_.SetTopMost(kNotTopMost);
    setWindowTitle(kProductName);

    Label1 = new QLabel(QStringLiteral("Select the directory where the theme resides"), this);
    buildDirectoryTree();
    buildThemeInfo();
    QHBoxLayout* buttonRow = buildButtonRow();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(dirbox, 1);
    layout->addWidget(DirLabel);
    layout->addWidget(txtinfo);
    layout->addLayout(buttonRow);
    followDirectoryTree();

    resize(440, 380);
    centreOnScreen(*this);
    // The chooser starts at the built-in theme, not at the active one.
    SelectDirectory(paths::programDirectory());
}

void ThemeChooser::buildDirectoryTree()
{
    dirModel_ = new QFileSystemModel(this);
    dirModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    dirModel_->setRootPath(QDir::rootPath());
    dirbox = new QTreeView(this);
    dirbox->setModel(dirModel_);
    for (int column = 1; column < dirModel_->columnCount(); ++column)
        dirbox->hideColumn(column);
    dirbox->header()->hide();
    dirbox->setObjectName(QStringLiteral("dirbox"));
}

void ThemeChooser::buildThemeInfo()
{
    DirLabel = new QLabel(this);
    DirLabel->setTextFormat(Qt::PlainText);
    DirLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    DirLabel->setObjectName(QStringLiteral("DirLabel"));
    txtinfo = new QPlainTextEdit(this);
    txtinfo->setReadOnly(true);
    txtinfo->setMaximumHeight(80);
    txtinfo->setObjectName(QStringLiteral("txtinfo"));
}

QHBoxLayout* ThemeChooser::buildButtonRow()
{
    BtnWhatisthis = new QPushButton(QStringLiteral("What is this"), this);
    BOK = new QPushButton(QStringLiteral("OK"), this);
    Bcancel = new QPushButton(QStringLiteral("Cancel"), this);
    BDefault = new QPushButton(QStringLiteral("Default"), this);
    for (auto* button : {BtnWhatisthis, BOK, Bcancel, BDefault})
        button->setAutoDefault(false);
    BtnWhatisthis->setObjectName(QStringLiteral("BtnWhatisthis"));
    BOK->setObjectName(QStringLiteral("BOK"));
    Bcancel->setObjectName(QStringLiteral("Bcancel"));
    BDefault->setObjectName(QStringLiteral("BDefault"));

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(BtnWhatisthis);
    buttonRow->addStretch();
    buttonRow->addWidget(BDefault);
    buttonRow->addWidget(BOK);
    buttonRow->addWidget(Bcancel);

    connect(BtnWhatisthis, &QPushButton::clicked, this, &ThemeChooser::WhatIsThis);
    connect(BOK, &QPushButton::clicked, this, &ThemeChooser::ApplySelected);
    connect(Bcancel, &QPushButton::clicked, this, &QDialog::close);
    connect(BDefault, &QPushButton::clicked, this, &ThemeChooser::UseDefault);
    return buttonRow;
}

void ThemeChooser::followDirectoryTree()
{
    connect(dirbox->selectionModel(), &QItemSelectionModel::currentChanged, this, &ThemeChooser::followTreeSelection);
    // The list fills in (and re-sorts) as directories are read in the
    // background: keep the selection in view until the user takes the list.
    dirbox->installEventFilter(this);
    dirbox->viewport()->installEventFilter(this);
    connect(dirModel_, &QFileSystemModel::directoryLoaded, this, &ThemeChooser::revealIfPending, Qt::QueuedConnection);
    connect(dirModel_, &QFileSystemModel::layoutChanged, this, &ThemeChooser::revealIfPending, Qt::QueuedConnection);
    connect(dirModel_, &QFileSystemModel::rowsInserted, this, &ThemeChooser::revealIfPending, Qt::QueuedConnection);
}

ThemeChooser* ThemeChooser::Show(QPointer<ThemeChooser>& slot, ThemeTarget& target, Notifier notifier)
{
    if (!slot)
        slot = new ThemeChooser(target, std::move(notifier));
    slot->show();
    slot->raise();
    slot->activateWindow();
    return slot;
}

void ThemeChooser::SelectDirectory(const QString& directory)
{
    selected_ = directory;
    DirLabel->setText(directory);
    revealPending_ = true;
    revealSelected();
    obtainthemeinfo();
}

void ThemeChooser::revealSelected()
{
    const QModelIndex index = dirModel_->index(QDir::cleanPath(selected_));
    if (!index.isValid())
        return;
    if (!sameDirectory(dirModel_->filePath(dirbox->currentIndex()), selected_))
        dirbox->setCurrentIndex(index);
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        dirbox->expand(parent);
    dirbox->scrollTo(index);
}

bool ThemeChooser::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        revealPending_ = false;
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void ThemeChooser::revealIfPending()
{
    if (revealPending_)
        revealSelected();
}

void ThemeChooser::followTreeSelection()
{
    const QString path = dirModel_->filePath(dirbox->currentIndex());
    if (!path.isEmpty() && !sameDirectory(path, selected_))
        SelectDirectory(path);
}

QString ThemeChooser::InfoText() const
{
    return txtinfo->toPlainText();
}

void ThemeChooser::obtainthemeinfo()
{
    QString name = ReadThemeKey(selected_, kThemeKeyName);
    QString author = ReadThemeKey(selected_, kThemeKeyAuthor);
    QString note = ReadThemeKey(selected_, kThemeKeyNote);
    const QString timeColour = ReadThemeKey(selected_, kThemeKeyTimeColour);
    // Colours without a description: an older theme that still works.
    if (name.isEmpty() && !timeColour.isEmpty()) {
        name = kNotAvailable;
        author = kNotAvailable;
        note = ThemeInfoMissingNote();
    }
    txtinfo->setPlainText(QStringLiteral("Theme: ") + name + QStringLiteral("\r\nAuthor: ") + author
                          + QStringLiteral("\r\nNote: ") + note);
}

void ThemeChooser::WhatIsThis()
{
    notifier_(NoticeIcon::Information, WhatIsThisMessage());
}

void ThemeChooser::UseDefault()
{
    SelectDirectory(paths::programDirectory());
}

bool ThemeChooser::findAllPictures(const QString& directory, ThemeExtensions& extensions)
{
    for (int i = 0; i < kThemeImageCount; ++i) {
        if (!FindThemeImage(ThemeFilePath(directory, kThemeImageNames[i]), extensions[i]))
            return false;
    }
    return true;
}

void ThemeChooser::applyTimeAndBoardColours(const QString& directory)
{
    const std::optional<int32_t> timeColour = ParseColour(ReadThemeKey(directory, kThemeKeyTimeColour));
    if (!timeColour) {
        notifier_(NoticeIcon::Information, ThemeColoursMissingMessage());
        return;
    }
    target_.SetTimeDisplayColour(*timeColour);
    // A theme without a board colour keeps the board readable; the label
    // colour check below tells the user about it.
    if (const std::optional<int32_t> boardColour = ParseColour(ReadThemeKey(directory, kThemeKeyBoardColour)))
        target_.SetBoardColour(*boardColour);
}

void ThemeChooser::applyLabelColours(const QString& directory)
{
    const std::optional<int32_t> timeColour = ParseColour(ReadThemeKey(directory, kThemeKeyTimeColour));
    const std::optional<int32_t> dark = ParseColour(ReadThemeKey(directory, kThemeKeyDark));
    const std::optional<int32_t> bright = ParseColour(ReadThemeKey(directory, kThemeKeyBright));
    const std::optional<int32_t> boardColour = ParseColour(ReadThemeKey(directory, kThemeKeyBoardColour));
    if (!timeColour || !dark || !bright || !boardColour) {
        notifier_(NoticeIcon::Information, ChooserColoursMissingMessage());
        return;
    }
    emit labelColoursChosen(*dark, *bright);
    target_.ApplyColours(*boardColour, *timeColour);
}

void ThemeChooser::ApplySelected()
{
    const QString directory = selected_;
    emit themeChosen(directory);

    ThemeLocation location{directory, {}};
    location.extensions.fill(kGifExtension);
    if (!findAllPictures(directory, location.extensions)) {
        notifier_(NoticeIcon::Error, IncompleteThemeMessage());
        return;
    }
    // Read every picture before changing anything, so a broken file leaves
    // the deck as it was.
    QString unreadable;
    const std::optional<ThemePictures> pictures = LoadThemePictures(location, &unreadable);
    if (!pictures) {
        notifier_(NoticeIcon::Error, UnreadableThemePictureMessage(unreadable));
        return;
    }

    if (FlagOnlyIfTrue(GetSetting(kUseThemeSettingKey, FlagText(false))))
        applyTimeAndBoardColours(directory);
    target_.ShowThemePictures(*pictures);
    SaveSetting(kUseThemeSettingKey, FlagText(true));
    applyLabelColours(directory);
    SaveSetting(kThemeSettingKey, directory);
    close();
}
