#pragma once
// The modal chooser among a query's close matches: one line per match
// ("title / category"), the first selected; Select (the default button) or
// a double click chooses, the close box takes the first match.
#include "discinfo/cddb/cddb_results.h"

#include <QDialog>

class QListWidget;
class QPushButton;

class MatchChooser : public QDialog {
    Q_OBJECT
public:
    explicit MatchChooser(const QList<CddbMatch>& matches, QWidget* parent = nullptr);

    // The chosen match's 0-based index; 0 until something is chosen.
    int chosen() const { return chosen_; }

    // Shows the chooser modally, centred across the screen, and returns the
    // chosen index; a ready-made chooseMatch hook for CddbClient.
    static int ask(const QList<CddbMatch>& matches, QWidget* parent);

    QListWidget* matchList;
    QPushButton* selectButton;

private:
    void choose();
    int chosen_ = 0;
};
