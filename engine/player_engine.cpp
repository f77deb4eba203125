#include "engine/player_engine.h"

#include "engine/device_strings.h"

#include <QTime>

#include <algorithm>
#include <random>

namespace {

std::function<double()> timeSeededUniform()
{
    auto engine = std::make_shared<std::mt19937>(static_cast<unsigned>(QTime::currentTime().msecsSinceStartOfDay()));
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

} // namespace

PlayerEngine::PlayerEngine(PlayerState& state, DiscRecord& record, DiscDatabase& database, DeviceCommands& media,
                           PlayerViews views, SettingStore& settings)
    : state_(state), record_(record), database_(database), media_(media), views_(views), settings_(settings),
      timers_({[this] { displayTick(); }, [this] { doorWatchTick(); }, [this] { detectionTick(); },
               [this] { playbackTick(); }, [this] { holdTick(); }}),
      random_(timeSeededUniform())
{}

PlayerEngine::~PlayerEngine() = default;

void PlayerEngine::startTimers()
{
    timers_.setInterval(PlayerTimer::Display, deck::kDisplayTickMs);
    timers_.setInterval(PlayerTimer::DoorWatch, deck::kDoorWatchMs);
    timers_.setInterval(PlayerTimer::Detection, state_.pollInterval);
    holding_ = false;
    state_.freshStart = true;
}

void PlayerEngine::prepareForShutdown()
{
    holding_ = false;
    timers_.stopAll();
}

QString PlayerEngine::deviceMode()
{
    media_.sendCommand(device_strings::kStatusMode);
    return state_.deviceReply;
}

int32_t PlayerEngine::litColour(bool lit) const
{
    return lit ? state_.brightColor : state_.darkColor;
}

void PlayerEngine::setLabel(int index, bool lit)
{
    views_.window.setColour(Painted::Indicator, index, litColour(lit));
}

void PlayerEngine::setTrackNumber(int index, int32_t colour)
{
    views_.window.setColour(Painted::TrackNumber, index, colour);
}

int PlayerEngine::programEntry(int index) const
{
    return index >= 1 && index <= record_.programList.size() ? record_.programList[index] : 0;
}

// ShufflePlayed has room for tracks 1..70, as the disc record has; on a longer
// disc Shuffle draws from those 70.
int PlayerEngine::shuffleTrackCount() const
{
    return std::min<int>(state_.trackCount, static_cast<int>(state_.shufflePlayed.size()) - 1);
}

QString PlayerEngine::trackName(int track) const
{
    return trackNameOf(record_, track);
}

void PlayerEngine::showDiscTitle()
{
    QString title = record_.title;
    showMessage(title);
    record_.title = title;
}

void PlayerEngine::showTrackName(int track)
{
    QString name = trackNameOf(record_, track);
    showMessage(name);
    // Tracks past the record's slots have no stored name to update.
    if (track >= 1 && track <= kTrackNameSlots)
        record_.trackNames[track] = name;
    boardTrack_ = track;
}

void PlayerEngine::holdFastForward()
{
    startHold(&PlayerEngine::fastForward);
}

void PlayerEngine::holdRewind()
{
    startHold(&PlayerEngine::rewind);
}

// The press steps at once, so a quick click gives exactly one step; the
// timer then repeats the step until the release. Each step checks the
// drive's mode itself, so a stop or eject meanwhile leaves it nothing to do.
void PlayerEngine::startHold(void (PlayerEngine::*step)())
{
    if (holding_)
        return;
    holding_ = true;
    holdStep_ = step;
    (this->*step)();
    timers_.setInterval(PlayerTimer::Hold, kHoldStepMs);
}

void PlayerEngine::holdTick()
{
    // A tick already queued when the release came takes no step.
    if (!holding_)
        return;
    (this->*holdStep_)();
}

void PlayerEngine::releaseHold()
{
    holding_ = false;
    timers_.setInterval(PlayerTimer::Hold, 0);
}
