#include "ui/cddb/match_chooser.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("Select From Close Matches");
const QString kSelect = QStringLiteral("Select");
} // namespace

MatchChooser::MatchChooser(const QList<CddbMatch>& matches, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowSystemMenuHint)
{
    setWindowTitle(kCaption);
    setModal(true);
    lstMatches = new QListWidget(this);
    lstMatches->setObjectName(QStringLiteral("lstMatches"));
    cmdSelect = new QPushButton(kSelect, this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstMatches);
    layout->addWidget(cmdSelect, 0, Qt::AlignHCenter);
    for (const CddbMatch& match : matches)
        lstMatches->addItem(match.title + QStringLiteral(" / ") + match.category);
    if (lstMatches->count() > 0)
        lstMatches->setCurrentRow(0);
    connect(cmdSelect, &QPushButton::clicked, this, &MatchChooser::choose);
    connect(lstMatches, &QListWidget::itemDoubleClicked, this, &MatchChooser::choose);
    setFixedSize(420, 240);
}

void MatchChooser::choose()
{
    chosen_ = std::max(0, lstMatches->currentRow());
    accept();
}

int MatchChooser::Choose(const QList<CddbMatch>& matches, QWidget* parent)
{
    QPointer<MatchChooser> dialog = new MatchChooser(matches, parent);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        dialog->move(area.x() + (area.width() - dialog->width()) / 2,
                     area.y() + (area.height() - dialog->height()) / 3);
    }
    dialog->exec();
    // The parent may have gone while the chooser was open; it took the
    // chooser with it, and the first match stands.
    const int chosen = dialog ? dialog->chosen() : 0;
    delete dialog;
    return chosen;
}
