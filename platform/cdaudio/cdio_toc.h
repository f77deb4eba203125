#pragma once
// The table of contents of whatever libcdio has opened, image or drive.
#include "platform/cdaudio/disc_toc.h"

#include <cdio/cdio.h>

#include <optional>
#include <vector>

// The tracks in disc order with their starts, formats and pre-emphasis flags,
// and the lead-out; nothing when a track's start cannot be read.
struct CdioTracks {
    std::vector<TocTrack> tracks;
    long leadOutLsn = 0;
};
std::optional<CdioTracks> readCdioTracks(CdIo_t* cdio);

// Nothing when the table is missing, short or inconsistent. Lengths come from
// the LSN differences, never from the per-track sector counts, which are 0
// when the first track is not 1.
// The disc's CD-Text, when it has some, comes along in the table's text.
std::optional<DiscToc> readCdioToc(CdIo_t* cdio);
