#pragma once
// The four timers of the main window that drive the player. An interval of 0
// means the timer is stopped, any other interval (re)starts it.
#include <QTimer>

#include <array>
#include <functional>

enum class PlayerTimer {
    Display,   // lcdtimer: the time display, deck::kDisplayTickMs
    DoorWatch, // edetect: door opened, disc back, deck::kDoorWatchMs
    Detection, // cdtimer: looking for a disc, PollInterval
    Playback,  // timer: starts the next track or run, deck::kPlaybackTickMs while playing
};

class PlayerTimers {
public:
    explicit PlayerTimers(std::array<std::function<void()>, 4> ticks);

    void SetInterval(PlayerTimer which, int milliseconds);
    // 0 while stopped.
    int Interval(PlayerTimer which) const;
    bool IsRunning(PlayerTimer which) const { return Interval(which) != 0; }
    void StopAll();

private:
    std::array<QTimer, 4> timers_;
};
