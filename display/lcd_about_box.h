#pragma once
// The LCD's About box: a title with a drop shadow, an icon and an OK button.
#include <QDialog>

class LcdAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit LcdAboutBox(QWidget* parent = nullptr);
};
