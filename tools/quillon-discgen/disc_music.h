#pragma once
// Pleasant, recognisably different music for each track of a generated disc:
// a chord progression played as an arpeggio over a bass line and a soft pad.
#include <cstdint>
#include <vector>

// Interleaved 16-bit stereo at 44100 Hz, `frames` sample frames long, the
// style chosen by the track's index on the disc.
std::vector<std::int16_t> synthesizeTrack(int trackIndex, long frames);
