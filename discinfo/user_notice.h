#pragma once
// How the disc-information code tells the user about a problem without
// knowing about windows: the caller supplies the notifier (message boxes
// titled "Quillon" in the player, standard error in the tool, a list in tests).
#include <QString>

#include <functional>

enum class UserNoticeIcon { Information, Warning, Critical };

using UserNotifier = std::function<void(UserNoticeIcon icon, const QString& text)>;
