#include "app/first_run.h"

#include "options/cd_player_registration.h"
#include "state/settings.h"
#include "state/settings_keys.h"
#include "ui/common/message_boxes.h"

namespace {
const QString kQuestion = QStringLiteral("Do you want Quillon to autoplay your Audio CDs?");
const QString kConfirmation = QStringLiteral("Quillon is now your default Auto-run CD player");
} // namespace

void AskFirstRunQuestion(MessageBoxes& boxes)
{
    if (!GetSetting(setting_keys::kCdVol).isEmpty())
        return;
    if (!boxes.ask(kQuestion))
        return;
    SaveSetting(setting_keys::kDefaultPlayer, cd_player::kThisPlayerChoice);
    cd_player::SetAutoPlay(true);
    cd_player::RegisterPlayer(cd_player::ThisProgram());
    boxes.show(kConfirmation, BoxIcon::Information);
}
