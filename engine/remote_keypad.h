#pragma once
// The remote's keypad as a disc allows it: which keys are lit, and a tens
// entry under way. A tens key (+20..+50) darkens keys 10..20 and the tens
// keys and lights key 0; the next track key adds the tens and ends it.
#include "state/deck.h"

#include <array>

struct RemoteKeys {
    // Next, previous, fast forward, rewind, stop, pause and play together.
    bool transport = false;
    std::array<bool, deck::kRemoteTrackKeys> track{};
    bool tens = false;

    bool operator==(const RemoteKeys&) const = default;
};

class RemoteKeypad {
public:
    // The keys for a disc of trackCount tracks, or none without a disc. A
    // tens entry under way is forgotten.
    void reset(bool discIn, int trackCount);
    // A tens key: 20, 30, 40 or 50.
    void pressTens(int tens);

    // Dark tens keys: a tens entry is under way, or the disc has no track
    // past 20. Either way the next track key refreshes the keys.
    bool tensKeysDark() const { return !keys_.tens; }
    int tensOffset() const { return tensOffset_; }
    const RemoteKeys& keys() const { return keys_; }

private:
    RemoteKeys keys_;
    int tensOffset_ = 0;
};
