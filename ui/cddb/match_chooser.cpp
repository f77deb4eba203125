/*
 * Builds a modal list of close matches and reports which one the user picked. The constructor
 * fills the list and selects row 0, then wires both Select and a double click to choose().
 * choose() stores the current row and accepts. ask() creates the dialog, places it on a screen,
 * runs exec() and reads the result through a QPointer that clears if the parent deletes the dialog
 * meanwhile.
 */
#include "ui/cddb/match_chooser.h"

#include "discinfo/musicbrainz/musicbrainz_texts.h"
#include "ui/common/dialog_titles.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QString kSelect = QStringLiteral("Select");
} // namespace

MatchChooser::MatchChooser(const QList<CddbMatch>& matches, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowSystemMenuHint)
{
    setWindowTitle(dialog_titles::kCloseMatches);
    setModal(true);
    matchList = new QListWidget(this);
    matchList->setObjectName(QStringLiteral("lstMatches"));
    selectButton = new QPushButton(kSelect, this);
    selectButton->setObjectName(QStringLiteral("cmdSelect"));
    selectButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(matchList);
    layout->addWidget(selectButton, 0, Qt::AlignHCenter);
    // A release's title already says all there is to choose by.
    for (const CddbMatch& match : matches)
        matchList->addItem(match.category == musicbrainz::kSourceName
                               ? match.title
                               : match.title + QStringLiteral(" / ") + match.category);
    // With no matches no row is selected, and choose() then turns the -1 row into 0.
    if (matchList->count() > 0)
        matchList->setCurrentRow(0);
    connect(selectButton, &QPushButton::clicked, this, &MatchChooser::choose);
    connect(matchList, &QListWidget::itemDoubleClicked, this, &MatchChooser::choose);
    // The size is fixed here, so ask() can centre the dialog before it is shown.
    setFixedSize(420, 240);
}

void MatchChooser::choose()
{
    // currentRow() is -1 when nothing is selected; the clamp keeps the result at 0.
    chosen_ = std::max(0, matchList->currentRow());
    accept();
}

int MatchChooser::ask(const QList<CddbMatch>& matches, QWidget* parent)
{
    QPointer<MatchChooser> dialog = new MatchChooser(matches, parent);
    // Uses the parent's screen, or else the primary screen; with neither, the dialog keeps its
    // default place.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centred across and a third of the way down. On a 1920 x 1040 area at 0,0 this gives
        // (1920 - 420) / 2 = 750 and (1040 - 240) / 3 = 266.
        dialog->move(area.x() + (area.width() - dialog->width()) / 2,
                     area.y() + (area.height() - dialog->height()) / 3);
    }
    dialog->exec();
    // The parent may have gone while the chooser was open; it took the
    // chooser with it, and the first match stands.
    const int chosen = dialog ? dialog->chosen() : 0;
    // A cleared pointer makes this a delete of null, which does nothing. Otherwise the dialog is
    // freed here rather than left with its parent.
    delete dialog;
    return chosen;
}
