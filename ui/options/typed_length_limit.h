#pragma once
// A text box's "at most N characters typed": typing cannot make the text
// longer than N, while a longer text the program puts in stays whole (and
// can still be shortened). QLineEdit's own limit would cut such a text.
#include <QLineEdit>
#include <QValidator>

class TypedLengthLimit : public QValidator {
public:
    TypedLengthLimit(QLineEdit& edit, int limit) : QValidator(&edit), limit_(limit), length_(edit.text().size())
    {
        // The box's text as last accepted (the box changes its own text
        // before it asks the validator).
        connect(&edit, &QLineEdit::textChanged, this, [this](const QString& text) { length_ = text.size(); });
    }

    State validate(QString& input, int&) const override
    {
        return input.size() > limit_ && input.size() > length_ ? Invalid : Acceptable;
    }

private:
    int limit_;
    qsizetype length_;
};
