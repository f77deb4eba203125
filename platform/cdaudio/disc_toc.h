#pragma once
// A disc's table of contents, and the conversions between CD frames (1/75 s),
// sector numbers and milliseconds that every position of the device goes
// through.
#include "platform/cdaudio/disc_text.h"

#include <optional>
#include <vector>

namespace cdframes {

constexpr long kPerSecond = 75;
// Absolute addresses count the 2-second lead-in; sector numbers (LSN) do not.
constexpr long kLeadIn = 150;
constexpr int kBytesPerSector = 2352;
constexpr int kSampleFramesPerSector = 588; // 16-bit stereo at 44100 Hz

// Rounded up, so that toFrames(toMilliseconds(f)) == f for every f >= 0.
constexpr long toMilliseconds(long frames)
{
    return (frames * 1000 + kPerSecond - 1) / kPerSecond;
}
constexpr long toFrames(long milliseconds)
{
    return milliseconds * kPerSecond / 1000;
}

} // namespace cdframes

struct TocTrack {
    int number = 0;
    long startLsn = 0;
    bool audio = true;
    bool preemphasis = false;

    long startFrame() const { return startLsn + cdframes::kLeadIn; }
};

struct DiscToc {
    std::vector<TocTrack> tracks; // in disc order, numbers rising by one
    long leadOutLsn = 0;
    DiscText text; // read with the table, empty without CD-Text
    // Where the audio ends on a disc with a data session after it (the last
    // audio track stops 11,400 sectors before that session); 0: at the next
    // track or the lead-out.
    long audioEndLsn = 0;
    // Which disc of its drive this table belongs to; a read naming an older
    // disc is refused.
    unsigned generation = 0;

    long leadOutFrame() const { return leadOutLsn + cdframes::kLeadIn; }
    int firstTrack() const { return tracks.empty() ? 0 : tracks.front().number; }
    int lastTrack() const { return tracks.empty() ? 0 : tracks.back().number; }
    bool hasAudio() const;
    const TocTrack* track(int number) const;
    // The track holding an absolute frame; the last track for the lead-out.
    const TocTrack* trackAtFrame(long frame) const;
    // Absolute frame where the track ends (the next track's start or the
    // lead-out, or the end of the audio for the last audio track).
    long endFrame(int number) const;
    // Where a play starting at frame runs to when no end is given: the end of
    // the audio, unless it starts beyond it.
    long playEndFrame(long fromFrame) const;

    // Tracks numbered consecutively, starts rising, lead-out after the last:
    // what every drive checks before handing a table out.
    bool isConsistent() const;

    // The same tracks numbered 1, 2, 3, ... whatever number the disc gives
    // its first track (a disc may start at track 4).
    DiscToc numberedFromOne() const;

    // A table for tracks starting at the given absolute frames.
    static DiscToc fromFrames(const std::vector<long>& startFrames, long leadOutFrame, int firstTrack = 1);
};
