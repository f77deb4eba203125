#pragma once
// The engine's view of the current disc's record: title, artist, track names
// and programmed order, and loading the record of a newly detected disc.
// Text fields are fixed-width: reading yields the full width with trailing
// blanks, storing pads or cuts.
#include <QString>

#include <cstdint>
#include <span>

class DiscData {
public:
    virtual ~DiscData() = default;

    // Finds or builds the record for the disc whose key and track count are
    // in PlayerState. False when the disc store could not be read.
    virtual bool Load() = 0;

    virtual QString Title() const = 0;
    virtual void SetTitle(const QString& title) = 0;
    virtual QString Artist() const = 0;
    // Any track number; tracks without a slot of their own go by their
    // default name and keep no stored form.
    virtual QString TrackName(int track) const = 0;
    virtual void SetTrackName(int track, const QString& name) = 0;
    // Entries 1..100 (entry 1 first); 0 ends the list.
    virtual std::span<const uint8_t> ProgramList() const = 0;
};
