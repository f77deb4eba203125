/*
 * Offers two buttons in one row. One switches the default CD player between this program and
 * another; the other flips autoplay. The default-player choice is read from settings on every
 * click, and the button's caption offers the opposite of what is stored. load() sets that caption
 * from the stored choice. The autorun state exists only in autoRunOn_, which each click flips and
 * passes to setAutoPlay.
 */
#include "ui/options/default_player_buttons.h"

#include "options/cd_player_registration.h"
#include "state/settings.h"
#include "state/settings_keys.h"
#include "ui/common/message_boxes.h"
#include "ui/options/options_texts.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace options_texts;

namespace {
bool thisPlayerChosen()
{
    return getSetting(setting_keys::kDefaultPlayer) == cd_player::kThisPlayerChoice;
}
} // namespace

DefaultPlayerButtons::DefaultPlayerButtons(MessageBoxes& boxes, QString program, QWidget* parent)
    : QWidget(parent), boxes_(boxes), program_(std::move(program)), bdp_(new QPushButton(kSetThisDefault, this)),
      autoRun_(new QPushButton(kAutoRun, this))
{
    bdp_->setObjectName(QStringLiteral("BDP"));
    autoRun_->setObjectName(QStringLiteral("cmdautorun"));
    // Not auto-default, so focusing one of these buttons does not make Enter in the surrounding
    // dialog press it.
    for (QPushButton* button : {bdp_, autoRun_})
        button->setAutoDefault(false);
    // Wide enough for either caption, so the row does not jump on a click.
    const QFontMetrics metrics = bdp_->fontMetrics();
    // The width is the wider of the two captions plus two line heights. A caption change on click
    // then leaves the layout unchanged.
    bdp_->setMinimumWidth(
        std::max(metrics.horizontalAdvance(kSetThisDefault), metrics.horizontalAdvance(kSetOtherDefault))
        + metrics.height() * 2);
    autoRun_->setMinimumWidth(metrics.horizontalAdvance(kAutoRunDisabled) + metrics.height() * 2);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(bdp_);
    row->addWidget(autoRun_);

    connect(bdp_, &QPushButton::clicked, this, &DefaultPlayerButtons::bdpClicked);
    connect(autoRun_, &QPushButton::clicked, this, &DefaultPlayerButtons::autoRunClicked);
}

void DefaultPlayerButtons::load()
{
    bdp_->setText(thisPlayerChosen() ? kSetOtherDefault : kSetThisDefault);
    // The autorun state is not read from anywhere, so load shows the neutral kAutoRun caption
    // whatever autoRunOn_ holds.
    autoRun_->setText(kAutoRun);
}

void DefaultPlayerButtons::bdpClicked()
{
    // Each branch stores the new choice, registers the player, shows the message box, and only
    // then turns the caption to offer the opposite choice.
    if (!thisPlayerChosen()) {
        saveSetting(setting_keys::kDefaultPlayer, cd_player::kThisPlayerChoice);
        cd_player::registerPlayer(program_, program_);
        boxes_.show(kThisPlayerSet, BoxIcon::Information);
        bdp_->setText(kSetOtherDefault);
    } else {
        saveSetting(setting_keys::kDefaultPlayer, cd_player::kOtherPlayerChoice);
        cd_player::registerPlayer(cd_player::otherProgram(), program_);
        boxes_.show(kOtherPlayerSet, BoxIcon::Information);
        bdp_->setText(kSetThisDefault);
    }
}

void DefaultPlayerButtons::autoRunClicked()
{
    // The flip happens before setAutoPlay, so setAutoPlay gets the new state and the caption names
    // it.
    autoRunOn_ = !autoRunOn_;
    cd_player::setAutoPlay(autoRunOn_, program_);
    autoRun_->setText(autoRunOn_ ? kAutoRunEnabled : kAutoRunDisabled);
}
