#include "cdaudio/cdio_toc.h"

std::optional<DiscToc> readCdioToc(CdIo_t* cdio)
{
    const track_t first = cdio_get_first_track_num(cdio);
    const track_t count = cdio_get_num_tracks(cdio);
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK)
        return std::nullopt;
    DiscToc toc;
    for (int n = first; n < first + count; ++n) {
        const auto number = static_cast<track_t>(n);
        const lsn_t lsn = cdio_get_track_lsn(cdio, number);
        if (lsn == CDIO_INVALID_LSN)
            return std::nullopt;
        toc.tracks.push_back(TocTrack{n, lsn, cdio_get_track_format(cdio, number) == TRACK_FORMAT_AUDIO});
    }
    toc.leadOutLsn = cdio_get_track_lsn(cdio, CDIO_CDROM_LEADOUT_TRACK);
    if (!toc.isConsistent())
        return std::nullopt;
    return toc;
}
