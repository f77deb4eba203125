/*
 * Answers DiscToc's lookups: tracks by number or by frame, track and play ends clipped to
 * audioEndLsn when it is set, the consistency check, and renumbering or building a table. A track
 * number becomes a vector index by subtracting the first track's number, which relies on numbers
 * rising by one.
 */
#include "platform/cdaudio/disc_toc.h"

#include <algorithm>

bool DiscToc::hasAudio() const
{
    for (const TocTrack& t : tracks)
        if (t.audio)
            return true;
    return false;
}

const TocTrack* DiscToc::track(int number) const
{
    // With tracks 4 to 7, track(5) gives index 1; a number outside that range gives null.
    const int index = number - firstTrack();
    if (tracks.empty() || index < 0 || index >= static_cast<int>(tracks.size()))
        return nullptr;
    return &tracks[static_cast<std::size_t>(index)];
}

const TocTrack* DiscToc::trackAtFrame(long frame) const
{
    // A frame before the first track's start still maps to the first track.
    const TocTrack* found = tracks.empty() ? nullptr : &tracks.front();
    for (const TocTrack& t : tracks) {
        if (t.startFrame() > frame)
            break;
        found = &t;
    }
    return found;
}

long DiscToc::endFrame(int number) const
{
    const TocTrack* next = track(number + 1);
    const long end = next ? next->startFrame() : leadOutFrame();
    const TocTrack* t = track(number);
    // Only an audio track that starts before the audio end is clipped; a data track after it keeps
    // its own end.
    if (audioEndLsn > 0 && t && t->audio && t->startLsn < audioEndLsn)
        return std::min(end, audioEndLsn + cdframes::kLeadIn);
    return end;
}

long DiscToc::playEndFrame(long fromFrame) const
{
    const long audioEnd = audioEndLsn + cdframes::kLeadIn;
    return audioEndLsn > 0 && fromFrame < audioEnd ? audioEnd : leadOutFrame();
}

bool DiscToc::isConsistent() const
{
    if (tracks.empty() || tracks.front().startLsn < 0)
        return false;
    for (std::size_t i = 1; i < tracks.size(); ++i) {
        if (tracks[i].number != tracks[i - 1].number + 1 || tracks[i].startLsn <= tracks[i - 1].startLsn)
            return false;
    }
    // Numbers must lie within 1 to 99, and the lead-out must come after the last start.
    return tracks.front().number >= 1 && tracks.back().number <= 99 && leadOutLsn > tracks.back().startLsn;
}

DiscToc DiscToc::numberedFromOne() const
{
    DiscToc renumbered = *this;
    int number = 1;
    for (TocTrack& t : renumbered.tracks)
        t.number = number++;
    return renumbered;
}

DiscToc DiscToc::fromFrames(const std::vector<long>& startFrames, long leadOutFrame, int firstTrack)
{
    DiscToc toc;
    int number = firstTrack;
    for (long frame : startFrames)
        toc.tracks.push_back(TocTrack{number++, frame - cdframes::kLeadIn, true});
    toc.leadOutLsn = leadOutFrame - cdframes::kLeadIn;
    return toc;
}
