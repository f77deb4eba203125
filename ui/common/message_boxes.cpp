/*
 * Sends every box through present(). It refuses a text already on screen, records the text while
 * the presenter runs, and removes it afterwards. The default presenter maps BoxIcon onto a
 * QMessageBox icon and runs the box modally. The two notifier adapters map the display and disc
 * icon kinds onto BoxIcon and call show().
 */
#include "ui/common/message_boxes.h"

#include <QMessageBox>

MessageBoxes::MessageBoxes() : presenter_(dialogPresenter()) {}

MessageBoxes::Presenter MessageBoxes::dialogPresenter()
{
    return [](BoxIcon icon, const QString& text, bool question) {
        // Information and any value not listed fall through to the information icon.
        const QMessageBox::Icon boxIcon = icon == BoxIcon::Critical      ? QMessageBox::Critical
                                          : icon == BoxIcon::Exclamation ? QMessageBox::Warning
                                          : icon == BoxIcon::Question    ? QMessageBox::Question
                                          : icon == BoxIcon::Plain       ? QMessageBox::NoIcon
                                                                         : QMessageBox::Information;
        QMessageBox box(boxIcon, kProductName, text, question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
        // Texts carry file names and servers' lines.
        box.setTextFormat(Qt::PlainText);
        // An Ok-only box returns Ok from exec(), so an informational box yields false, which
        // show() ignores.
        return box.exec() == QMessageBox::Yes;
    };
}

bool MessageBoxes::present(BoxIcon icon, const QString& text, bool question)
{
    // A second request with the same text, for example one raised from inside the first box's
    // event loop, returns false at once and shows nothing.
    if (open_.contains(text))
        return false;
    open_.insert(text);
    const bool yes = presenter_(icon, text, question);
    // Removed once the presenter returns, so the same text can appear again later.
    open_.remove(text);
    return yes;
}

void MessageBoxes::show(const QString& text, BoxIcon icon)
{
    present(icon, text, false);
}

bool MessageBoxes::ask(const QString& text)
{
    return present(BoxIcon::Question, text, true);
}

Notifier MessageBoxes::displayNotifier()
{
    // Captures this, so the returned notifier must not be called after this object is gone.
    return [this](NoticeIcon icon, const QString& text) {
        // Error maps to Critical and Warning to Exclamation; every other kind becomes Information.
        show(text, icon == NoticeIcon::Error     ? BoxIcon::Critical
                   : icon == NoticeIcon::Warning ? BoxIcon::Exclamation
                                                 : BoxIcon::Information);
    };
}

UserNotifier MessageBoxes::discNotifier()
{
    return [this](UserNoticeIcon icon, const QString& text) {
        show(text, icon == UserNoticeIcon::Critical  ? BoxIcon::Critical
                   : icon == UserNoticeIcon::Warning ? BoxIcon::Exclamation
                                                     : BoxIcon::Information);
    };
}
