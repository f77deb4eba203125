/*
 * Supplies the default notifier: each notice becomes a modal OK box titled with the product name.
 */
#include "display/notifier.h"

#include <QMessageBox>

Notifier messageBoxNotifier()
{
    return [](NoticeIcon icon, const QString& text) {
        // Error and Warning get their own icons; anything else shows as Information.
        const QMessageBox::Icon boxIcon = icon == NoticeIcon::Error     ? QMessageBox::Critical
                                          : icon == NoticeIcon::Warning ? QMessageBox::Warning
                                                                        : QMessageBox::Information;
        QMessageBox box(boxIcon, kProductName, text, QMessageBox::Ok);
        // Texts carry file names.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
}
