#include "platform/cdaudio/cdio_toc.h"

#include <cdio/cdtext.h>

namespace {

// libcdio hands CD-Text out as UTF-8 in the first language block.
QString cdTextField(const cdtext_t* text, cdtext_field_t field, track_t track)
{
    const char* value = cdtext_get_const(text, field, track);
    return value ? QString::fromUtf8(value).trimmed() : QString();
}

DiscText readCdText(CdIo_t* cdio, const DiscToc& toc)
{
    DiscText result;
    const cdtext_t* text = cdio_get_cdtext(cdio);
    if (!text)
        return result;
    result.title = cdTextField(text, CDTEXT_FIELD_TITLE, 0);
    result.performer = cdTextField(text, CDTEXT_FIELD_PERFORMER, 0);
    for (const TocTrack& track : toc.tracks)
        result.trackTitles << cdTextField(text, CDTEXT_FIELD_TITLE, static_cast<track_t>(track.number));
    if (result.isEmpty())
        return {};
    return result;
}

} // namespace

std::optional<CdioTracks> readCdioTracks(CdIo_t* cdio)
{
    const track_t first = cdio_get_first_track_num(cdio);
    const track_t count = cdio_get_num_tracks(cdio);
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK)
        return std::nullopt;
    CdioTracks read;
    for (int n = first; n < first + count; ++n) {
        const auto number = static_cast<track_t>(n);
        const lsn_t lsn = cdio_get_track_lsn(cdio, number);
        if (lsn == CDIO_INVALID_LSN)
            return std::nullopt;
        const bool audio = cdio_get_track_format(cdio, number) == TRACK_FORMAT_AUDIO;
        read.tracks.push_back(
            TocTrack{n, lsn, audio, audio && cdio_get_track_preemphasis(cdio, number) == CDIO_TRACK_FLAG_TRUE});
    }
    read.leadOutLsn = cdio_get_track_lsn(cdio, CDIO_CDROM_LEADOUT_TRACK);
    return read;
}

std::optional<DiscToc> readCdioToc(CdIo_t* cdio)
{
    auto read = readCdioTracks(cdio);
    if (!read)
        return std::nullopt;
    DiscToc toc;
    toc.tracks = std::move(read->tracks);
    toc.leadOutLsn = read->leadOutLsn;
    if (!toc.isConsistent())
        return std::nullopt;
    toc.text = readCdText(cdio, toc);
    return toc;
}
