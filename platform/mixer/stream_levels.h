#pragma once
// The settings of the player's own stream (its volume, and the software
// bass and treble used where the card has none), kept across runs in a
// small file in the config directory and applied to the PCM by the filter
// handed to the CD device. A new level applies at once; the file is written
// only by save(), so a slider dragged through hundreds of levels costs one
// write when it is let go, not one per step.
#include "platform/mixer/stream_filter.h"

#include <QString>

#include <memory>

namespace mixer {

enum class StreamControl { Volume, Bass, Treble };

class StreamLevels {
public:
    // $XDG_CONFIG_HOME/Quillon/cdstream.ini
    static QString defaultFilePath();

    // Reads the file; a missing or damaged one gives full volume, flat tone.
    explicit StreamLevels(QString filePath = defaultFilePath());

    uint32_t value(StreamControl control) const;
    // Applies at once; the file keeps it from the next save().
    void setValue(StreamControl control, uint32_t value);
    // Writes the levels set since the last save, if any. False when the file
    // could not be written (the levels still apply for this run, and the
    // next save tries again).
    bool save();

    // For CdAudioDevice::setPcmFilter.
    std::shared_ptr<PcmFilter> filter() const { return filter_; }

private:
    QString filePath_;
    StreamSettings settings_;
    bool unsaved_ = false;
    std::shared_ptr<StreamFilter> filter_;
};

} // namespace mixer
