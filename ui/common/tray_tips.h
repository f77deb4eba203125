#pragma once
// The tips of the two tray icons. The remote's is also its window's title,
// so the remote and the tray both read them from here.
#include <QString>

namespace tray_tips {

inline const QString kMainTip = QStringLiteral("Quillon");
inline const QString kRemoteTip = QStringLiteral("QuillonRemote");

} // namespace tray_tips
