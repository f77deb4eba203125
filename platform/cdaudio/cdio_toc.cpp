#include "platform/cdaudio/cdio_toc.h"

#include <QStringDecoder>

#include <cdio/cdtext.h>

#include <algorithm>

namespace {

// A cue or toc sheet is a text file, today mostly written in UTF-8, but
// libcdio reads its texts as ISO 8859-1 and hands them on converted, so a
// UTF-8 "Ж" arrives as "Ð\u0096". Such a text has no character past U+00FF,
// and its bytes taken back are valid UTF-8; a sheet really in ISO 8859-1
// ("Caf\xe9") is not, and stays as it is.
QString asSheetWroteIt(const QString& text)
{
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; }))
        return text;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(text.toLatin1());
    return utf8.hasError() ? text : decoded;
}

// libcdio hands CD-Text out as UTF-8 in the first language block, converted
// from the block's character set (ISO 8859-1, ASCII or MS-JIS) on a disc.
QString cdTextField(const cdtext_t* text, cdtext_field_t field, track_t track, bool fromSheet)
{
    const char* value = cdtext_get_const(text, field, track);
    if (!value)
        return {};
    const QString read = QString::fromUtf8(value).trimmed();
    return fromSheet ? asSheetWroteIt(read) : read;
}

DiscText readCdText(CdIo_t* cdio, const DiscToc& toc)
{
    DiscText result;
    const cdtext_t* text = cdio_get_cdtext(cdio);
    if (!text)
        return result;
    const driver_id_t driver = cdio_get_driver_id(cdio);
    const bool fromSheet = driver == DRIVER_BINCUE || driver == DRIVER_CDRDAO;
    result.title = cdTextField(text, CDTEXT_FIELD_TITLE, 0, fromSheet);
    result.performer = cdTextField(text, CDTEXT_FIELD_PERFORMER, 0, fromSheet);
    for (const TocTrack& track : toc.tracks)
        result.trackTitles << cdTextField(text, CDTEXT_FIELD_TITLE, static_cast<track_t>(track.number), fromSheet);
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
