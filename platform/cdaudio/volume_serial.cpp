/*
 * Sums each track's start position, packed as minutes, seconds and frames in separate bytes, and
 * for discs of one or two tracks adds their playing time in frames.
 */
#include "platform/cdaudio/volume_serial.h"

std::uint32_t audioDiscSerial(const DiscToc& toc)
{
    std::uint32_t serial = 0;
    for (const TocTrack& t : toc.tracks) {
        const long frame = t.startFrame();
        const std::uint32_t minutes = static_cast<std::uint32_t>(frame / (60 * cdframes::kPerSecond));
        const std::uint32_t seconds = static_cast<std::uint32_t>(frame / cdframes::kPerSecond % 60);
        const std::uint32_t frames = static_cast<std::uint32_t>(frame % cdframes::kPerSecond);
        // Example: a track starting at 02:03:04 adds 0x020304.
        serial += (minutes << 16) + (seconds << 8) + frames;
    }
    // Short discs would collide too easily; their playing time tells them apart.
    if (toc.tracks.size() < 3 && !toc.tracks.empty())
        serial += static_cast<std::uint32_t>(toc.leadOutFrame() - toc.tracks.front().startFrame());
    return serial;
}
