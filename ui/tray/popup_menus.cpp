/*
 * Builds the tray's two Qt menus and turns a choice in them into one request signal. The pop
 * menu's thirteen actions are stored in items_ in PopItem order, so an action's position in items_
 * is its PopItem. A choice reaches act by one of two paths. showPopMenu runs the menu itself
 * through the replaceable runner. When a tray host shows the menu, the choice arrives through
 * QMenu::triggered into chosenOutside. running_ silences the second path while the first is
 * running, so each choice acts once. Check marks are put back after every choice and change only
 * through setModeChecked.
 */
#include "ui/tray/popup_menus.h"

#include "state/deck.h"
#include "ui/common/literal_text.h"
#include "ui/tray/tray_texts.h"

#include <QCursor>

namespace {

// popupMenu's items in order; an empty caption is a separator.
struct PopEntry {
    const QString* caption;
    bool checkable;
};

} // namespace

// The default runner uses QMenu::exec, which blocks until the menu closes and returns the chosen
// action, or null when the menu is dismissed.
PopupMenus::PopupMenus() : runner_([](QMenu& menu, QPoint at) { return menu.exec(at); })
{
    using namespace tray_texts;
    pop_.setTitle(kPopMenu);
    // This order must match PopItem: item() and act both treat a position in items_ as a PopItem
    // value.
    const std::array<PopEntry, 13> entries{{
        {&kPlay, false},
        {&kStop, false},
        {&kPrevious, false},
        {&kNext, false},
        {&kRepeat, true},
        {&kRepeatOne, true},
        {&kShuffle, true},
        {&kProgram, true},
        {&kRemote, false},
        {&kRestore, false},
        {&kCancel, false},
        {&kAbout, false},
        {&kExit, false},
    }};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Separators after "Next", "Program" and "Cancel".
        if (i == 4 || i == 8 || i == 11)
            pop_.addSeparator();
        QAction* action = pop_.addAction(*entries[i].caption);
        action->setCheckable(entries[i].checkable);
        // Separators are added to the menu but not stored here, so items_ stays aligned with
        // PopItem. The menu holds 16 actions (13 items and 3 separators), but only the 13 items
        // are indexed.
        items_[i] = action;
    }
    // The track menu starts with exactly one item, so setTrackMenuItems can always reuse
    // actions()[0].
    track_.addAction(kNoDiscItem);
    // A tray host may show the menu itself; its choice arrives here.
    connect(&pop_, &QMenu::triggered, this, &PopupMenus::chosenOutside);
}

QAction* PopupMenus::run(QMenu& menu)
{
    // Without an anchor set through setAnchor, the menu opens at the current mouse position.
    return runner_(menu, anchor_ ? anchor_() : QCursor::pos());
}

void PopupMenus::showPopMenu()
{
    // Choosing a checkable item toggles its mark; the mode alone decides it,
    // so the marks are put back before the item acts.
    std::array<bool, 13> marks{};
    for (std::size_t i = 0; i < items_.size(); ++i)
        marks[i] = items_[i]->isChecked();
    // While the runner is active, any triggered signal from pop_ is ignored by chosenOutside; the
    // returned action is acted on once, below.
    running_ = true;
    QAction* chosen = run(pop_);
    running_ = false;
    for (std::size_t i = 0; i < items_.size(); ++i)
        items_[i]->setChecked(marks[i]);
    if (chosen)
        act(chosen);
}

void PopupMenus::chosenOutside(QAction* chosen)
{
    if (running_)
        return;
    // QAction::trigger toggles a checkable action before it emits triggered, so flipping it again
    // restores the mark the mode had set.
    if (chosen->isCheckable())
        chosen->setChecked(!chosen->isChecked());
    act(chosen);
}

void PopupMenus::act(QAction* chosen)
{
    int index = 0;
    // The linear search leaves index at 13 for an action not in items_; 13 matches no case below,
    // so nothing is emitted.
    while (index < static_cast<int>(items_.size()) && items_[index] != chosen)
        ++index;
    switch (static_cast<PopItem>(index)) {
    case PopItem::Play:
        emit playRequested();
        break;
    case PopItem::Stop:
        emit stopRequested();
        break;
    case PopItem::Previous:
        emit previousRequested();
        break;
    case PopItem::Next:
        emit nextRequested();
        break;
    case PopItem::Repeat:
    case PopItem::RepeatOne:
    case PopItem::Shuffle:
    case PopItem::Program: {
        static constexpr std::array<int, 4> kLabels{deck::kRepeatLabel, deck::kOneLabel, deck::kShuffleLabel,
                                                    deck::kProgramLabel};
        // Example: Shuffle is PopItem 6, and Repeat is 4, so the index is 2 and the signal carries
        // deck::kShuffleLabel.
        emit labelCommandRequested(kLabels[index - static_cast<int>(PopItem::Repeat)]);
        break;
    }
    case PopItem::Remote:
        emit remoteRequested();
        break;
    case PopItem::Restore:
        emit restoreRequested();
        break;
    // Cancel only closes the menu and sends no request.
    case PopItem::Cancel:
        break;
    case PopItem::About:
        emit aboutRequested();
        break;
    case PopItem::Exit:
        emit exitRequested();
        break;
    }
}

void PopupMenus::showTrackMenu()
{
    QAction* chosen = run(track_);
    if (!chosen)
        return;
    // The track menu has no separators, so an action's position equals its track index counted
    // from 0; indexOf gives -1 for a foreign action, and that case is dropped.
    const int index = static_cast<int>(track_.actions().indexOf(chosen));
    if (index >= 0)
        emit trackMenuItemChosen(index);
}

int PopupMenus::trackMenuItemCount() const
{
    return static_cast<int>(track_.actions().size());
}

void PopupMenus::setTrackMenuItems(const QStringList& captions)
{
    // Item 0 is kept, as menus cannot lose their last item.
    const QList<QAction*> actions = track_.actions();
    // Removes every item from position 1 on and deletes its action object; item 0 is left for
    // reuse.
    for (int i = 1; i < actions.size(); ++i) {
        track_.removeAction(actions[i]);
        delete actions[i];
    }
    // An empty list still leaves one item, now with empty text, so trackMenuItemCount stays 1.
    if (captions.isEmpty()) {
        actions[0]->setText(QString());
        return;
    }
    // The captions carry the disc's track names.
    actions[0]->setText(menuItemText(captions[0]));
    for (int i = 1; i < captions.size(); ++i)
        track_.addAction(menuItemText(captions[i]));
}

void PopupMenus::setModeChecked(ModeMenuItem which, bool checked)
{
    static constexpr std::array<PopItem, 4> kItems{PopItem::Repeat, PopItem::RepeatOne, PopItem::Shuffle,
                                                   PopItem::Program};
    // which indexes kItems, so mode positions 0 to 3 map onto the four checkable pop items in this
    // order.
    item(kItems[static_cast<int>(which)])->setChecked(checked);
}
