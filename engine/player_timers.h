#pragma once
// The timers of the main window that drive the player. An interval of 0
// means the timer is stopped, any other interval (re)starts it.
#include <QTimer>

#include <array>
#include <functional>

enum class PlayerTimer {
    Display,   // lcdtimer: the time display, deck::kDisplayTickMs
    DoorWatch, // edetect: door opened, disc back, deck::kDoorWatchMs
    Detection, // cdtimer: looking for a disc, PollInterval
    Playback,  // timer: starts the next track or run, deck::kPlaybackTickMs while playing
    Hold,      // fast-forward or rewind held down: one step a repeat
};
inline constexpr int kPlayerTimerCount = 5;

class PlayerTimers {
public:
    explicit PlayerTimers(std::array<std::function<void()>, kPlayerTimerCount> ticks);

    void setInterval(PlayerTimer which, int milliseconds);
    // 0 while stopped.
    int interval(PlayerTimer which) const;
    bool isRunning(PlayerTimer which) const { return interval(which) != 0; }
    void stopAll();

private:
    std::array<QTimer, kPlayerTimerCount> timers_;
};
