#include "app/command_line.h"

#include "engine/player_texts.h"

namespace {
// The desktop starts the player for an inserted audio CD with "/play" and
// the disc's location (a mount directory or a URI). The player plays the
// disc in its drive, so such a location after "/play" that is not a track
// file is left out and "/play" stands alone.
bool namesTheDisc(const QStringList& rest)
{
    if (rest.size() != 2 || rest[0] != player_texts::kPlaySwitch)
        return false;
    const QString& location = rest[1];
    const bool isLocation = location.startsWith(QLatin1Char('/')) || location.contains(QStringLiteral("://"));
    return isLocation && !location.toUpper().endsWith(player_texts::kTrackFileSuffix);
}
} // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    CommandLine result;
    QStringList rest;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--image") && i + 1 < arguments.size())
            result.images.append(arguments[++i]);
        else if (a.startsWith(QLatin1String("--image=")))
            result.images.append(a.mid(8));
        else
            rest.append(a);
    }
    if (namesTheDisc(rest))
        rest.removeLast();
    result.playerArguments = rest.join(QLatin1Char(' '));
    return result;
}
