#pragma once
// What the desktop's media controls see of a player and may ask of it. The
// D-Bus service (mpris_service.h) calls these on the window thread.
#include <QString>

#include <cstdint>

namespace mpris {

enum class Playback { Stopped, Playing, Paused };

struct TrackInfo {
    int number = 0; // 0: no disc
    QString title;
    QString album;
    QString artist;
    int64_t lengthUs = 0;
    QString artUrl; // a file URL of the disc's cover picture; empty without one

    bool operator==(const TrackInfo&) const = default;
};

class MprisPlayer {
public:
    virtual ~MprisPlayer() = default;

    virtual Playback playback() = 0;
    virtual TrackInfo track() = 0;
    virtual int64_t positionUs() = 0;
    virtual bool hasDisc() = 0;

    virtual void raise() = 0;
    virtual void quit() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void playPause() = 0;
    virtual void stop() = 0;
    virtual void next() = 0;
    virtual void previous() = 0;
    // Within the current track; false when the player cannot move there now.
    virtual bool seekTo(int64_t positionUs) = 0;
    // The player's own volume, 0 (silent) to 1 (full); the service hands
    // setVolume only levels within that range.
    virtual double volume() = 0;
    virtual void setVolume(double level) = 0;
};

} // namespace mpris
