#pragma once
// libcdio prints its warnings on stderr by default; ours go to Qt's logging
// under the category "quillon.cdaudio", where they are quiet unless asked for.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCdAudio)

void routeCdioLogToQt();
