#pragma once
// Why a control is greyed out where the window system does not allow what it
// does (platform/windowing/window_abilities.h), defined once.
#include <QString>

namespace window_ability_tips {

inline const QString kNoKeepAbove =
    QStringLiteral("This desktop does not let programs keep a window above the others.");
inline const QString kNoPlacement =
    QStringLiteral("This desktop places windows itself, so their positions cannot be saved.");

} // namespace window_ability_tips
