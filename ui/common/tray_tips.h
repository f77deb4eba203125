#pragma once
// The tips of the two tray icons, which the tray and the windows that hide
// in it read from here.
#include <QString>

namespace tray_tips {

inline const QString kMainTip = QStringLiteral("Quillon");
inline const QString kRemoteTip = QStringLiteral("QuillonRemote");

} // namespace tray_tips
