#pragma once
// The theme chooser: pick a directory, read what its color.ini says about it,
// and apply it to the main window on OK. Modeless, and deleted when it closes.
// What the player keeps of a choice (the theme's directory, the label
// colours) is reported to its owner, who keeps it.
#include "display/notifier.h"
#include "ui/theme/theme_target.h"

#include <QDialog>
#include <QPointer>

#include <cstdint>

class QFileSystemModel;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeView;

class ThemeChooser : public QDialog {
    Q_OBJECT
public:
    ThemeChooser(ThemeTarget& target, Notifier notifier, QWidget* parent = nullptr);

    // Shows the chooser held in slot, creating it first when there is none
    // (the main window keeps the slot, so there is never more than one).
    static ThemeChooser* showOrRaise(QPointer<ThemeChooser>& slot, ThemeTarget& target,
                                     Notifier notifier = messageBoxNotifier());

    // The directory list's selection; each change refreshes the information.
    void selectDirectory(const QString& directory);
    QString selectedDirectory() const { return selected_; }
    QString infoText() const;

    // Fills the information box from the selected directory's color.ini.
    void obtainthemeinfo();

    // The four buttons.
    void whatIsThis();
    void applySelected();
    void useDefault();

signals:
    // OK was pressed on directory; it counts as the theme even when it
    // turns out incomplete.
    void themeChosen(const QString& directory);
    // The theme's label colours, reported before the deck is recoloured
    // with them.
    void labelColoursChosen(int32_t dark, int32_t bright);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The chooser's parts: the directory list, the chosen directory with
    // what its color.ini says, and the row of buttons.
    void buildDirectoryTree();
    void buildThemeInfo();
    QHBoxLayout* buildButtonRow();
    // Keeps the information and the list's scrolling with the directory list.
    void followDirectoryTree();
    void followTreeSelection();
    void revealSelected();
    void revealIfPending();
    bool findAllPictures(const QString& directory, ThemeExtensions& extensions);
    void applyTimeAndBoardColours(const QString& directory);
    void applyLabelColours(const QString& directory);

    ThemeTarget& target_;
    Notifier notifier_;
    QString selected_;
    bool revealPending_ = false;

    QLabel* folderCaption_ = nullptr;
    QTreeView* folderTree_ = nullptr;
    QFileSystemModel* dirModel_ = nullptr;
    QLabel* folderLabel_ = nullptr;
    QPlainTextEdit* infoText_ = nullptr;
    QPushButton* whatIsThisButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* defaultButton_ = nullptr;
};
