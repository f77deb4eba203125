/*
 * Pure functions on track numbers that the edit dialog uses to choose the track it edits and to
 * format track lengths.
 */
#include "ui/edit/track_steps.h"

#include <algorithm>

int steppedTrack(int editTrack, TrackStep step, int trackCount)
{
    switch (step) {
    case TrackStep::Home:
        return 1;
    case TrackStep::End:
        return trackCount;
    case TrackStep::Back:
        return std::max(editTrack - 1, 1);
    case TrackStep::Next:
        return std::min(editTrack + 1, trackCount);
    }
    // Reached only for a value outside the four steps.
    return editTrack;
}

int openingTrack(bool stopped, int nextTrack, int deviceTrack, int trackCount)
{
    if (stopped)
        return nextTrack;
    // While playing, a device track of 0 or past the last track opens track 1.
    return deviceTrack >= 1 && deviceTrack <= trackCount ? deviceTrack : 1;
}

QString trackLengthText(int minutes, int seconds)
{
    return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
}
