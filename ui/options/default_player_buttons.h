#pragma once
// The two buttons that say which program plays audio CDs (BDP) and whether
// an inserted audio CD starts it (autoRunButton). The AutoRun state is kept
// here, so it lasts from one opening of the dialog to the next in a run.
#include <QWidget>

class MessageBoxes;
class QPushButton;

class DefaultPlayerButtons : public QWidget {
    Q_OBJECT
public:
    // program: the executable registered as this player.
    DefaultPlayerButtons(MessageBoxes& boxes, QString program, QWidget* parent = nullptr);

    QPushButton& defaultPlayerButton() { return *bdp_; }
    QPushButton& autoRunButton() { return *autoRun_; }
    bool autoRunOn() const { return autoRunOn_; }

    // At each opening: BDP follows the "Defaultplayer" setting, the AutoRun
    // button reads "AutoRun" whatever its state.
    void load();

private:
    void bdpClicked();
    void autoRunClicked();

    MessageBoxes& boxes_;
    QString program_;
    QPushButton* bdp_;
    QPushButton* autoRun_;
    bool autoRunOn_ = false;
};
