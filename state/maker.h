#pragma once
// Who makes the player: the name and the mail address the About box, the
// theme messages and the CDDB greeting give. The address lies in a domain
// reserved for examples, so no mail ever reaches a stranger's mailbox.
#include <QString>

inline const QString kMakerName = QStringLiteral("Velmora");
inline const QString kMakerEmail = QStringLiteral("quillon@example.org");
