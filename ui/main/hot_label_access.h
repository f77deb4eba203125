#pragma once
// A caption of the deck as a screen reader sees it, by what the label is
// (HotLabel::Access): text, a button, a check box, an option of a group or a
// lamp. Check boxes, options and lamps are checked while the label is lit.
#include <QAccessibleWidget>

class HotLabel;

class HotLabelAccess final : public QAccessibleWidget {
public:
    explicit HotLabelAccess(HotLabel* label);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    HotLabel* label() const;
    // The action a click stands for, empty when a click does nothing.
    QString clickAction() const;
};
