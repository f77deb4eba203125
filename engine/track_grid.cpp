// The 5 x 5 grid of track numbers: lit for what is still to come, unlit for
// what was played, black for what is not on the disc or not in the program.
#include "engine/player_engine.h"
#include "state/deck.h"

#include <algorithm>

namespace {
constexpr int32_t kBlack = 0;
using deck::kGridSize;
} // namespace

void PlayerEngine::repaintTrackGrid()
{
    const int shown = std::min(state_.trackCount, kGridSize);
    if (isProgramMode(state_.playMode)) {
        for (int k = 0; k < kGridSize; ++k)
            setTrackNumber(k, kBlack);
        for (int i = 1; i <= kProgramSlots; ++i) {
            const int track = programEntry(i);
            if (track == 0 || track > kGridSize)
                break;
            setTrackNumber(track - 1, state_.brightColor);
        }
        for (int i = 1; i <= state_.programPos - 1 && i <= kProgramSlots; ++i) {
            const int track = programEntry(i);
            if (track != 0 && track <= kGridSize)
                setTrackNumber(track - 1, state_.darkColor);
        }
        return;
    }
    if (state_.playMode == PlayMode::Shuffle) {
        for (int track = 1; track <= kGridSize; ++track) {
            const int32_t colour = track > shown ? kBlack : litColour(state_.shufflePlayed[track] == 0);
            setTrackNumber(track - 1, colour);
        }
        return;
    }
    for (int track = 1; track <= kGridSize; ++track)
        setTrackNumber(track - 1, track > shown ? kBlack : state_.darkColor);
    for (int track = std::max<int>(state_.nextTrack, 1); track <= shown; ++track)
        setTrackNumber(track - 1, state_.brightColor);
}
