/*
 * Hands libcdio's log messages to Qt's logging under lcCdAudio and installs the handler only once,
 * however often it is asked.
 */
#include "platform/cdaudio/cdio_log.h"

#include <cdio/logging.h>

#include <mutex>

Q_LOGGING_CATEGORY(lcCdAudio, "quillon.cdaudio", QtWarningMsg)

namespace {

void toQt(cdio_log_level_t level, const char message[])
{
    // Errors and worse become info, lesser levels debug; under the warning default, both stay
    // hidden.
    if (level >= CDIO_LOG_ERROR)
        qCInfo(lcCdAudio, "libcdio: %s", message);
    else
        qCDebug(lcCdAudio, "libcdio: %s", message);
}

} // namespace

void routeCdioLogToQt()
{
    static std::once_flag once;
    std::call_once(once, [] { cdio_log_set_handler(&toQt); });
}
