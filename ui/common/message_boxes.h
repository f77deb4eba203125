#pragma once
// Every message box of the program goes through here: titled "Quillon",
// with the caller's icon, and never piling up: while a box with a given text
// is open, asking for it again shows nothing. The presenter is replaceable,
// so tests (and the offscreen platform) never block on a real box.
#include "discinfo/user_notice.h"
#include "display/notifier.h"

#include <QSet>
#include <QString>

#include <functional>

// Plain: a box with no icon at all.
enum class BoxIcon { Information, Exclamation, Critical, Question, Plain };

class MessageBoxes {
public:
    // Shows one box and waits for it; for a question, true means Yes.
    using Presenter = std::function<bool(BoxIcon icon, const QString& text, bool question)>;

    MessageBoxes();

    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

    void show(const QString& text, BoxIcon icon);
    // Yes and No with a question icon; false when a box with this text is
    // already open.
    bool ask(const QString& text);

    // The same boxes for the display classes and the disc files.
    Notifier displayNotifier();
    UserNotifier discNotifier();

    static Presenter dialogPresenter();

private:
    bool present(BoxIcon icon, const QString& text, bool question);

    Presenter presenter_;
    QSet<QString> open_;
};
