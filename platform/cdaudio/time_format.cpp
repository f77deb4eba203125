/*
 * Renders disc positions and lengths as text in the device's two time formats, and parses position
 * arguments back into absolute frames. In tmsf a position counts from the start of the track that
 * holds it, so both directions go through the disc's table of contents.
 */
#include "platform/cdaudio/time_format.h"

#include "platform/cdaudio/mci_error.h"

#include <cstdio>
#include <vector>

namespace timetext {

namespace {

constexpr long kPerMinute = 60 * cdframes::kPerSecond;

std::string minutesSecondsFrames(long frames)
{
    char text[32];
    // Minutes are not wrapped, so a length of 100 minutes or more prints with three digits.
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", frames / kPerMinute, frames / cdframes::kPerSecond % 60,
                  frames % cdframes::kPerSecond);
    return text;
}

} // namespace

bool parseNumber(std::string_view text, long& value)
{
    // Nine digits cover any position on a disc and cannot overflow a long.
    if (text.empty() || text.size() > 9)
        return false;
    long v = 0;
    for (char c : text) {
        // Signs, spaces and any other non-digit are refused, so "+5" and " 5" fail while "0042"
        // gives 42.
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    value = v;
    return true;
}

std::string position(const DiscToc& toc, long frame, TimeFormat format)
{
    if (format == TimeFormat::Milliseconds)
        return std::to_string(cdframes::toMilliseconds(frame));
    // A frame outside every track, such as one in the lead-in, shows as track 00 with its offset
    // from the start of the disc.
    const TocTrack* track = toc.trackAtFrame(frame);
    const int number = track ? track->number : 0;
    const long offset = track ? frame - track->startFrame() : frame;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:", number);
    return text + minutesSecondsFrames(offset);
}

std::string length(long frames, TimeFormat format)
{
    if (format == TimeFormat::Milliseconds)
        return std::to_string(cdframes::toMilliseconds(frames));
    return minutesSecondsFrames(frames);
}

int parsePosition(std::string_view text, const DiscToc& toc, TimeFormat format, long& frame)
{
    if (format == TimeFormat::Milliseconds) {
        long ms = 0;
        if (!parseNumber(text, ms))
            return mci::kBadInteger;
        frame = cdframes::toFrames(ms);
        return mci::kSuccess;
    }
    // t, t:m, t:m:s or t:m:s:f
    std::vector<long> parts;
    // Each pass takes the text up to the next colon. An empty field, as in "2::30", fails as a bad
    // integer, and a fifth field is refused once four have been read.
    while (true) {
        const auto colon = text.find(':');
        long value = 0;
        if (!parseNumber(text.substr(0, colon), value))
            return mci::kBadInteger;
        parts.push_back(value);
        if (colon == std::string_view::npos)
            break;
        text.remove_prefix(colon + 1);
        if (parts.size() == 4)
            return mci::kBadInteger;
    }
    // Missing fields count as zero: "3" becomes 3:0:0:0, the start of track 3, and "2:01:30" is
    // track 2 plus one minute thirty seconds.
    parts.resize(4, 0);
    const TocTrack* track = toc.track(static_cast<int>(parts[0]));
    // An unknown track number or a field past its range is out of range, not a bad integer.
    if (!track || parts[1] > 99 || parts[2] > 59 || parts[3] >= cdframes::kPerSecond)
        return mci::kOutOfRange;
    frame = track->startFrame() + parts[1] * kPerMinute + parts[2] * cdframes::kPerSecond + parts[3];
    return mci::kSuccess;
}

} // namespace timetext
