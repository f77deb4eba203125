#include "app/first_run.h"

#include "app/settings.h"
#include "app/settings_keys.h"
#include "options/set_classes_value.h"
#include "ui/main/message_boxes.h"

#include <QCoreApplication>

namespace {
const QString kQuestion = QStringLiteral("Do you want Quillon to autoplay your Audio CDs?");
const QString kConfirmation = QStringLiteral("Quillon is now your default Auto-run CD player");
const QString kPlayerName = QStringLiteral("Quillon");
const QString kAudioCdShell = QStringLiteral("AudioCD\\shell");
const QString kAudioCdCommand = QStringLiteral("AudioCD\\shell\\play\\command");
const QString kTrackFileCommand = QStringLiteral("cdafile\\shell\\play\\command");
const QString kPlayVerb = QStringLiteral("play");
const QString kPlaySwitch = QStringLiteral(" /play");
const QString kTrackFileArgument = QStringLiteral(" %1");
} // namespace

void AskFirstRunQuestion(MessageBoxes& boxes)
{
    if (!GetSetting(setting_keys::kCdVol).isEmpty())
        return;
    if (!boxes.ask(kQuestion))
        return;
    SaveSetting(setting_keys::kDefaultPlayer, kPlayerName);
    const QString program = QCoreApplication::applicationFilePath();
    SetClassesValue(kAudioCdShell, QString(), kPlayVerb);
    SetClassesValue(kAudioCdCommand, QString(), program + kPlaySwitch);
    SetClassesValue(kTrackFileCommand, QString(), program + kPlaySwitch + kTrackFileArgument);
    boxes.show(kConfirmation, BoxIcon::Information);
}
