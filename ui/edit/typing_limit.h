#pragma once
// A limit on what the user can type into a line edit, which, unlike
// QLineEdit::setMaxLength, leaves longer texts that the program puts there
// whole: a 255-character title read from data.cd must not be cut just
// because the dialog showed it. Typing that would make the text longer than
// the limit is refused; shortening a long text is always allowed.
#include <QValidator>

class QLineEdit;

class TypingLimit : public QValidator {
public:
    TypingLimit(int maxTyped, QLineEdit* box);
    State validate(QString& input, int& position) const override;

private:
    int maxTyped_;
    int lengthBefore_ = 0;
};
