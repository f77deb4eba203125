#include "engine/player_engine.h"

#include "engine/device_strings.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <random>

namespace {

std::function<double()> timeSeededUniform()
{
    auto engine = std::make_shared<std::mt19937>(static_cast<unsigned>(QTime::currentTime().msecsSinceStartOfDay()));
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

// Runs the window's events for waitMs in a nested loop that sleeps while
// there are none. An application quit ends the nested loop with the others.
void waitForEvents(int waitMs)
{
    if (waitMs <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

PlayerEngine::PlayerEngine(PlayerState& state, DiscRecord& record, DiscDatabase& database, MMedia& media,
                           PlayerViews views, SettingStore& settings)
    : state_(state), record_(record), database_(database), media_(media), views_(views), settings_(settings),
      timers_({[this] { DisplayTick(); }, [this] { DoorWatchTick(); }, [this] { DetectionTick(); },
               [this] { PlaybackTick(); }}),
      random_(timeSeededUniform()), pump_(waitForEvents)
{}

PlayerEngine::~PlayerEngine()
{
    *alive_ = false;
    holding_ = false;
}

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
    holdLoop(&PlayerEngine::FastForward);
}

void PlayerEngine::HoldRewind()
{
    holdLoop(&PlayerEngine::Rewind);
}

// One step on the 1st, 3rd, 5th ... pass; events run before each, for half
// a step's time, so the steps come kHoldStepMs apart and the loop sleeps in
// between. The first pass only lets pending events run, and its step is
// taken even when they already released the button, so a quick click gives
// one step; on later passes a release ends the loop without another step.
// Anything may run inside the pump, the engine's own end included.
void PlayerEngine::holdLoop(void (PlayerEngine::*step)())
{
    if (holding_)
        return;
    holding_ = true;
    const std::shared_ptr<bool> alive = alive_;
    for (int pass = 1; holding_; ++pass) {
        // A copy: the pump may end the engine, and with it pump_.
        const std::function<void(int)> pump = pump_;
        pump(pass == 1 ? 0 : kHoldStepMs / 2);
        if (!*alive)
            return;
        if (pass % 2 == 1 && (pass == 1 || holding_))
            (this->*step)();
    }
}
