/*
 * Checks a table of contents, lays it out as libdiscid takes it and reads back the disc identifier
 * and TOC string. A refused table or a libdiscid failure yields an invalid MusicBrainzDisc, with
 * the reason in error.
 */
#include "discinfo/musicbrainz/musicbrainz_disc_id.h"

#include <discid/discid.h>

#include <array>
#include <limits>
#include <memory>

namespace {

constexpr int kMaxTracks = 99;

struct DiscIdDeleter {
    // Lets unique_ptr free the libdiscid handle on each return path.
    void operator()(DiscId* disc) const { discid_free(disc); }
};

// libdiscid accepts some tables no disc has (a track of no frames); these
// are refused before it sees them.
QString tableFault(const DiscIdentity& identity)
{
    const int count = identity.trackCount();
    if (count < 1 || count > kMaxTracks)
        return QStringLiteral("%1 tracks").arg(count);
    if (identity.startFrames.front() < 0)
        return QStringLiteral("a start before the disc");
    // Starts must rise strictly: starts of 150 and 150 are refused, since track 2 does not start
    // after track 1.
    for (int i = 1; i < count; ++i)
        if (identity.startFrames[i] <= identity.startFrames[i - 1])
            return QStringLiteral("track %1 does not start after track %2").arg(i + 1).arg(i);
    if (identity.leadOutFrame <= identity.startFrames.back())
        return QStringLiteral("the lead-out is not past the last track's start");
    // The offsets handed to libdiscid are int, and every start lies below the lead-out, so this
    // bound covers the starts too.
    if (identity.leadOutFrame > std::numeric_limits<int>::max())
        return QStringLiteral("the lead-out is past any disc's end");
    return {};
}

} // namespace

MusicBrainzDisc musicBrainzDisc(const DiscIdentity& identity, QString* error)
{
    const QString fault = tableFault(identity);
    if (!fault.isEmpty()) {
        if (error)
            *error = fault;
        return {};
    }
    // libdiscid's layout: the lead-out first, then each track's start.
    std::array<int, kMaxTracks + 1> offsets{};
    offsets[0] = static_cast<int>(identity.leadOutFrame);
    for (int i = 0; i < identity.trackCount(); ++i)
        offsets[i + 1] = static_cast<int>(identity.startFrames[i]);
    const std::unique_ptr<DiscId, DiscIdDeleter> disc(discid_new());
    // First track 1 and last the track count, so offsets[1..count] hold the starts.
    if (!disc || !discid_put(disc.get(), 1, identity.trackCount(), offsets.data())) {
        if (error)
            *error = disc ? QString::fromUtf8(discid_get_error_msg(disc.get())) : QStringLiteral("out of memory");
        return {};
    }
    MusicBrainzDisc result;
    result.id = QString::fromLatin1(discid_get_id(disc.get()));
    result.toc = QString::fromLatin1(discid_get_toc_string(disc.get()));
    result.trackCount = identity.trackCount();
    return result;
}
