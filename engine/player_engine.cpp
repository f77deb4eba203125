#include "engine/player_engine.h"

#include "engine/device_strings.h"

#include <QCoreApplication>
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

PlayerEngine::PlayerEngine(PlayerState& state, MMedia& media, DiscData& disc, PlayerViews views)
    : state_(state),
      media_(media),
      disc_(disc),
      views_(views),
      timers_({[this] { DisplayTick(); }, [this] { DoorWatchTick(); }, [this] { DetectionTick(); },
               [this] { PlaybackTick(); }}),
      random_(timeSeededUniform()),
      pump_([] { QCoreApplication::processEvents(); })
{
}

PlayerEngine::~PlayerEngine()
{
    *alive_ = false;
    holding_ = false;
}

void PlayerEngine::StartTimers()
{
    timers_.SetInterval(PlayerTimer::Display, 100);
    timers_.SetInterval(PlayerTimer::DoorWatch, 1000);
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
    const auto list = disc_.ProgramList();
    return index >= 1 && index <= static_cast<int>(list.size()) ? list[index - 1] : 0;
}

// ShufflePlayed has room for tracks 1..70, as the disc record has; on a longer
// disc Shuffle draws from those 70.
int PlayerEngine::shuffleTrackCount() const
{
    return std::min<int>(state_.TrackCount, static_cast<int>(state_.ShufflePlayed.size()) - 1);
}

QString PlayerEngine::trackName(int track) const
{
    return disc_.TrackName(track);
}

void PlayerEngine::showDiscTitle()
{
    QString title = disc_.Title();
    ShowMessage(title);
    disc_.SetTitle(title);
}

void PlayerEngine::showTrackName(int track)
{
    QString name = disc_.TrackName(track);
    ShowMessage(name);
    disc_.SetTrackName(track, name);
    boardTrack_ = track;
}

void PlayerEngine::HoldFastForward()
{
    holdLoop(&PlayerEngine::FastForward);
}

void PlayerEngine::HoldRewind()
{
    holdLoop(&PlayerEngine::Rewind);
}

// One step on the 1st, 3rd, 5th ... pass; events run before each. The step
// of the first pass is taken even when its events already released the
// button, so a quick click gives one step. Anything may run inside the pump,
// the engine's own end included.
void PlayerEngine::holdLoop(void (PlayerEngine::*step)())
{
    if (holding_)
        return;
    holding_ = true;
    const std::shared_ptr<bool> alive = alive_;
    for (int pass = 1; holding_; ++pass) {
        pump_();
        if (!*alive)
            return;
        if (pass % 2 == 1)
            (this->*step)();
    }
}
