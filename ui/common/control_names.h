#pragma once
// The names a screen reader gives controls that show a picture or a bare
// number instead of words: the transport keys the deck and the remote share,
// and the keys that choose a track.
#include <QString>

namespace control_names {

inline const QString kEject = QStringLiteral("Eject");
inline const QString kStop = QStringLiteral("Stop");
inline const QString kPlay = QStringLiteral("Play");
inline const QString kPause = QStringLiteral("Pause");
inline const QString kPrevious = QStringLiteral("Previous");
inline const QString kRewind = QStringLiteral("Rewind");
inline const QString kFastForward = QStringLiteral("Fast Forward");
inline const QString kNext = QStringLiteral("Next");

inline QString track(int number)
{
    return QStringLiteral("Track %1").arg(number);
}

} // namespace control_names
