#pragma once
// The two buttons that say which program plays audio CDs (BDP) and whether
// an inserted audio CD starts it (cmdautorun). The AutoRun state is kept
// here, so it lasts from one opening of the dialog to the next in a run.
#include <QWidget>

class MessageBoxes;
class QPushButton;

class DefaultPlayerButtons : public QWidget {
    Q_OBJECT
public:
    // program: the executable registered as this player.
    DefaultPlayerButtons(MessageBoxes& boxes, QString program, QWidget* parent = nullptr);

    QPushButton& BDP() { return *bdp_; }
    QPushButton& cmdautorun() { return *autoRun_; }
    bool AutoRunOn() const { return autoRunOn_; }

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
