/*
 * Builds the modal About dialog. A 32-pixel standard computer icon sits beside a bold title six
 * points larger than the default, drawn with a hard grey shadow, and a centred default OK button
 * closes the dialog with accept.
 */
#include "display/lcd_about_box.h"

#include "display/notifier.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

LcdAboutBox::LcdAboutBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(kProductName);
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));

    auto* title = new QLabel(QStringLiteral("Liquid Crystal Display"), this);
    QFont font = title->font();
    font.setPointSize(font.pointSize() + 6);
    font.setBold(true);
    title->setFont(font);
    auto* shadow = new QGraphicsDropShadowEffect(title);
    shadow->setOffset(2, 2);
    // A blur of 0 gives a sharp offset copy of the title rather than a soft shadow.
    shadow->setBlurRadius(0);
    shadow->setColor(Qt::gray);
    title->setGraphicsEffect(shadow);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(title);
    // Given this as parent, the layout becomes the dialog's own, and the nested row layout is
    // added to it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}
