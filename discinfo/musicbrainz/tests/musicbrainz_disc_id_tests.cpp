// The MusicBrainz identifier and table of contents of discs whose identifiers
// libdiscid documents, from the frames the player reads: each track's start
// and the last track's length, one frame short of the lead-out.
#include "discinfo/cddb/disc_id.h"
#include "discinfo/musicbrainz/musicbrainz_disc_id.h"
#include "testsupport/qt_print.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Turns a lead-out frame into the last track's length, one frame short of it, as discIdFromFrames
// expects: for the 6-track case, 95462 - 80489 - 1 = 14972 frames. starts must not be empty,
// because back() is read.
DiscIdentity fromFrames(const std::vector<long>& starts, long leadOut)
{
    return discIdFromFrames(starts, leadOut - starts.back() - 1);
}

TEST(MusicBrainzDiscId, DocumentedTablesGiveTheirIdentifiers)
{
    // Each case joins one frame table to both the MusicBrainz and the CDDB identifier it gives.
    struct Case {
        const char* name;
        std::vector<long> starts;
        long leadOut;
        QString musicBrainzId;
        QString cddbId; // the same frames give the documented CDDB identifier too
    };
    const Case cases[] = {
        {"libdiscid's own test disc, 22 tracks",
         {150,    9700,   25887,  39297,  53795,  63735,  77517,  94877,  107270, 123552, 135522,
          148422, 161197, 174790, 192022, 205545, 218010, 228700, 239590, 255470, 266932, 288750},
         303602,
         "xUp1F2NkfP8s8jaeFn_Av3jNEI4-",
         "370fce16"},
        {"the calculation's worked example, 6 tracks",
         {150, 15363, 32314, 46592, 63414, 80489},
         95462,
         "49HHV7Eb8UKF3aQiNmu1GR8vKTY-",
         "3404f606"},
        {"10 audio tracks before a data track",
         {150, 12767, 40487, 63225, 93410, 118115, 151865, 184340, 215260, 247455},
         270335,
         "9AQWqQ0eCCwktwPPrIUIYkUw2Uo-",
         "890e120a"},
    };
    // The lead-out frame must come back unchanged, and its seconds are whole frames / 75, so 95462
    // gives 1272.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DiscIdentity identity = fromFrames(c.starts, c.leadOut);
        EXPECT_EQ(identity.leadOutFrame, c.leadOut);
        EXPECT_EQ(identity.leadOutSeconds, c.leadOut / 75);
        EXPECT_EQ(identity.id, c.cddbId);
        QString error;
        // error is printed beside the assertion, so a refused table shows its reason.
        const MusicBrainzDisc disc = musicBrainzDisc(identity, &error);
        EXPECT_EQ(disc.id, c.musicBrainzId) << error.toStdString();
        EXPECT_EQ(disc.trackCount, static_cast<int>(c.starts.size()));
    }
}

TEST(MusicBrainzDiscId, TheTableOfContentsIsLibdiscidsInFrames)
{
    // The table of contents reads: first track, last track, lead-out frame, then each track's
    // start frame.
    const MusicBrainzDisc disc = musicBrainzDisc(fromFrames({150, 15363, 32314, 46592, 63414, 80489}, 95462));
    EXPECT_EQ(disc.toc, "1 6 95462 150 15363 32314 46592 63414 80489");
}

TEST(MusicBrainzDiscId, ATableNoDiscCouldHaveGivesNoIdentifier)
{
    struct Case {
        const char* name;
        std::vector<long> starts;
        long leadOut;
    };
    // A hundred starts, 1000 frames apart, all ascending, so only their number makes the table
    // impossible.
    std::vector<long> hundred;
    for (long i = 0; i < 100; ++i)
        hundred.push_back(150 + i * 1000);
    const Case cases[] = {
        {"no tracks", {}, 2000},
        {"a hundred tracks", hundred, 200000},
        {"starts that fall back", {150, 9000, 8000}, 20000},
        {"two tracks at one frame", {150, 9000, 9000}, 20000},
        {"a lead-out at the last start", {150, 9000}, 9000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The identity is filled directly rather than through fromFrames, which would call back()
        // on the empty list of the "no tracks" case.
        DiscIdentity identity;
        identity.startFrames = c.starts;
        identity.leadOutFrame = c.leadOut;
        QString error;
        EXPECT_FALSE(musicBrainzDisc(identity, &error).isValid());
        // A refusal must always come with a reason.
        EXPECT_FALSE(error.isEmpty());
    }
}

} // namespace
