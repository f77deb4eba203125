/*
 * Asks once whether this player should autoplay audio CDs. On Yes it records itself as the default
 * player, turns autoplay on, registers the running program and confirms.
 */
#include "app/first_run.h"

#include "options/cd_player_registration.h"
#include "state/settings.h"
#include "state/settings_keys.h"
#include "ui/common/message_boxes.h"

namespace {
const QString kQuestion = QStringLiteral("Do you want Quillon to autoplay your Audio CDs?");
const QString kConfirmation = QStringLiteral("Quillon is now your default Auto-run CD player");
} // namespace

void askFirstRunQuestion(MessageBoxes& boxes)
{
    // A saved cdvol means the question has had its chance, so it is not asked again.
    if (!getSetting(setting_keys::kCdVol).isEmpty())
        return;
    // On No nothing is saved.
    if (!boxes.ask(kQuestion))
        return;
    saveSetting(setting_keys::kDefaultPlayer, cd_player::kThisPlayerChoice);
    cd_player::setAutoPlay(true);
    cd_player::registerPlayer(cd_player::thisProgram());
    boxes.show(kConfirmation, BoxIcon::Information);
}
