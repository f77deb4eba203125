#include "ui/edit/typing_limit.h"

#include <QLineEdit>

TypingLimit::TypingLimit(int maxTyped, QLineEdit* box) : QValidator(box), maxTyped_(maxTyped)
{
    // By the time a change is validated the box already holds it, so the
    // length from before is kept here.
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { lengthBefore_ = text.size(); });
}

QValidator::State TypingLimit::validate(QString& input, int&) const
{
    return input.size() <= maxTyped_ || input.size() <= lengthBefore_ ? Acceptable : Invalid;
}
