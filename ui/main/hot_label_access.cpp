#include "ui/main/hot_label_access.h"

#include "ui/main/hot_label.h"

HotLabelAccess::HotLabelAccess(HotLabel* label) : QAccessibleWidget(label) {}

HotLabel* HotLabelAccess::label() const
{
    return static_cast<HotLabel*>(widget());
}

// Read at every call: the deck says what a label is after creating it.
QAccessible::Role HotLabelAccess::role() const
{
    switch (label()->access()) {
    case HotLabel::Access::Button:
        return QAccessible::Button;
    case HotLabel::Access::CheckBox:
    case HotLabel::Access::Lamp:
        return QAccessible::CheckBox;
    case HotLabel::Access::Option:
        return QAccessible::RadioButton;
    case HotLabel::Access::Text:
        break;
    }
    return QAccessible::StaticText;
}

QAccessible::State HotLabelAccess::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const HotLabel::Access access = label()->access();
    if (access == HotLabel::Access::CheckBox || access == HotLabel::Access::Option
        || access == HotLabel::Access::Lamp) {
        s.checkable = true;
        s.checked = label()->isLit();
    }
    if (access == HotLabel::Access::Lamp)
        s.readOnly = true;
    return s;
}

// A name the deck gave wins; otherwise the caption is the name.
QString HotLabelAccess::text(QAccessible::Text t) const
{
    QString given = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && given.isEmpty())
        return label()->text();
    return given;
}

QString HotLabelAccess::clickAction() const
{
    switch (label()->access()) {
    case HotLabel::Access::Button:
        return pressAction();
    case HotLabel::Access::CheckBox:
    case HotLabel::Access::Option:
        return toggleAction();
    case HotLabel::Access::Text:
    case HotLabel::Access::Lamp:
        break;
    }
    return {};
}

QStringList HotLabelAccess::actionNames() const
{
    const QString click = clickAction();
    return (click.isEmpty() ? QStringList() : QStringList{click}) + QAccessibleWidget::actionNames();
}

void HotLabelAccess::doAction(const QString& actionName)
{
    if (actionName.isEmpty() || actionName != clickAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // Queued, as a toolkit button's own action is: a click may open a
    // dialog, which must not hold up the reader's call.
    QMetaObject::invokeMethod(label(), &HotLabel::click, Qt::QueuedConnection);
}
