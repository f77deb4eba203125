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
      timers_({[this] { DisplayTick(); }, [this] { DoorWatchTick(); }, [this] { DetectionTick(); },
               [this] { PlaybackTick(); }, [this] { HoldTick(); }}),
      random_(timeSeededUniform())
{}

PlayerEngine::~PlayerEngine() = default;

void PlayerEngine::StartTimers()
{
    timers_.SetInterval(PlayerTimer::Display, deck::kDisplayTickMs);
    timers_.SetInterval(PlayerTimer::DoorWatch, deck::kDoorWatchMs);
    timers_.SetInterval(PlayerTimer::Detection, state_.PollInterval);
    holding_ = false;
    state_.FreshStart = true;
}

void PlayerEngine::PrepareForShutdown()
{
    holding_ = false;
    timers_.StopAll();
}

QString PlayerEngine::deviceMode()
{
    media_.SendCommand(device_strings::kStatusMode);
    return state_.DeviceReply;
}

int32_t PlayerEngine::litColour(bool lit) const
{
    return lit ? state_.BrightColor : state_.DarkColor;
}

void PlayerEngine::setLabel(int index, bool lit)
{
    views_.window.SetColour(Painted::Label, index, litColour(lit));
}

void PlayerEngine::setTrackNumber(int index, int32_t colour)
{
    views_.window.SetColour(Painted::TrackNumber, index, colour);
}

int PlayerEngine::programEntry(int index) const
{
    return index >= 1 && index <= record_.ProgramList.size() ? record_.ProgramList[index] : 0;
}

// ShufflePlayed has room for tracks 1..70, as the disc record has; on a longer
// disc Shuffle draws from those 70.
int PlayerEngine::shuffleTrackCount() const
{
    return std::min<int>(state_.TrackCount, static_cast<int>(state_.ShufflePlayed.size()) - 1);
}

QString PlayerEngine::trackName(int track) const
{
    return TrackNameOf(record_, track);
}

void PlayerEngine::showDiscTitle()
{
    QString title = record_.Title;
    ShowMessage(title);
    record_.Title = title;
}

void PlayerEngine::showTrackName(int track)
{
    QString name = TrackNameOf(record_, track);
    ShowMessage(name);
    // Tracks past the record's slots have no stored name to update.
    if (track >= 1 && track <= kTrackNameSlots)
        record_.TrackNames[track] = name;
    boardTrack_ = track;
}

void PlayerEngine::HoldFastForward()
{
    startHold(&PlayerEngine::FastForward);
}

void PlayerEngine::HoldRewind()
{
    startHold(&PlayerEngine::Rewind);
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
    timers_.SetInterval(PlayerTimer::Hold, kHoldStepMs);
}

void PlayerEngine::HoldTick()
{
    // A tick already queued when the release came takes no step.
    if (!holding_)
        return;
    (this->*holdStep_)();
}

void PlayerEngine::ReleaseHold()
{
    holding_ = false;
    timers_.SetInterval(PlayerTimer::Hold, 0);
}
