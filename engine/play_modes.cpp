// The mode controls: the indicator labels, the tray menu's mode items and the
// remote's mode button. None of them sends anything to the drive; a new mode
// takes effect when the drive next stops by itself.
#include "engine/player_engine.h"
#include "state/deck.h"

#include <iterator>
#include <utility>

using namespace deck;

namespace {

const ModeLook& lookOf(PlayMode mode)
{
    return kModeLook[static_cast<int>(mode)];
}

bool isModeLabel(int index)
{
    return index == kRepeatLabel || index == kOneLabel || index == kShuffleLabel || index == kProgramLabel;
}

// A click on a mode indicator turns its own mode off and any other on;
// Repeat and Program combine.
PlayMode modeAfterClick(int label, PlayMode from)
{
    switch (label) {
    case kRepeatLabel:
        if (from == PlayMode::Repeat)
            return PlayMode::Normal;
        if (from == PlayMode::Program)
            return PlayMode::RepeatProgram;
        return from == PlayMode::RepeatProgram ? PlayMode::Program : PlayMode::Repeat;
    case kOneLabel:
        return from == PlayMode::RepeatOne ? PlayMode::Normal : PlayMode::RepeatOne;
    case kShuffleLabel:
        return from == PlayMode::Shuffle ? PlayMode::Normal : PlayMode::Shuffle;
    default: // kProgramLabel
        if (from == PlayMode::Program)
            return PlayMode::Normal;
        return from == PlayMode::Repeat ? PlayMode::RepeatProgram : PlayMode::Program;
    }
}

// The remote's mode button steps through these; the first and last are
// entered directly, the others as a click on their indicator would.
struct CycleStep {
    PlayMode mode;
    int label; // -1: entered directly
};
constexpr CycleStep kCycle[] = {
    {PlayMode::Normal, -1},
    {PlayMode::Repeat, kRepeatLabel},
    {PlayMode::RepeatOne, kOneLabel},
    {PlayMode::Shuffle, kShuffleLabel},
    {PlayMode::Program, kProgramLabel},
    {PlayMode::RepeatProgram, -1},
};
constexpr int kCycleLength = static_cast<int>(std::size(kCycle));

} // namespace

void PlayerEngine::showModeLights(PlayMode mode)
{
    const ModeMarks& lights = lookOf(mode).lights;
    setLabel(kRepeatLabel, lights.repeat);
    setLabel(kOneLabel, lights.one);
    setLabel(kShuffleLabel, lights.shuffle);
    setLabel(kProgramLabel, lights.program);
}

void PlayerEngine::enterMode(PlayMode mode)
{
    state_.playMode = mode;
    const ModeLook& look = lookOf(mode);
    showModeLights(mode);
    PlayerWindow& window = views_.window;
    window.setModeChecked(ModeMenuItem::Repeat, look.checks.repeat);
    window.setModeChecked(ModeMenuItem::RepeatOne, look.checks.one);
    window.setModeChecked(ModeMenuItem::Shuffle, look.checks.shuffle);
    window.setModeChecked(ModeMenuItem::Program, look.checks.program);
    window.setRemoteModeLetters(QString::fromLatin1(look.letters));
}

// Back to Normal from `from`: only the marks that mode set are cleared.
void PlayerEngine::leaveMode(PlayMode from)
{
    state_.playMode = PlayMode::Normal;
    const ModeLook& look = lookOf(from);
    const std::pair<int, bool> lights[] = {{kRepeatLabel, look.lights.repeat},
                                           {kOneLabel, look.lights.one},
                                           {kShuffleLabel, look.lights.shuffle},
                                           {kProgramLabel, look.lights.program}};
    for (const auto& [label, lit] : lights) {
        if (lit)
            setLabel(label, false);
    }
    const std::pair<ModeMenuItem, bool> checks[] = {{ModeMenuItem::Repeat, look.checks.repeat},
                                                    {ModeMenuItem::RepeatOne, look.checks.one},
                                                    {ModeMenuItem::Shuffle, look.checks.shuffle},
                                                    {ModeMenuItem::Program, look.checks.program}};
    for (const auto& [item, checked] : checks) {
        if (checked)
            views_.window.setModeChecked(item, false);
    }
    views_.window.setRemoteModeLetters(QString::fromLatin1(lookOf(PlayMode::Normal).letters));
}

void PlayerEngine::applyLabelCommand(int index)
{
    if (index >= kTitleLabel && index <= kToEndLabel) {
        applyDisplayCommand(index);
        return;
    }
    if (!isModeLabel(index)) // Stop and Pause have no click action
        return;
    const PlayMode from = state_.playMode;
    const PlayMode to = modeAfterClick(index, from);
    if (to == PlayMode::Normal)
        leaveMode(from);
    else
        enterMode(to);
    // The grid shows the program's tracks while Program is on.
    if (index == kProgramLabel && (from == PlayMode::Program || programEntry(1) != 0))
        repaintTrackGrid();
}

void PlayerEngine::cycleMode()
{
    const int at = state_.modeCycleIndex;
    state_.modeCycleIndex = static_cast<int16_t>(at < 0 || at >= kCycleLength - 1 ? 0 : at + 1);
    const CycleStep& step = kCycle[state_.modeCycleIndex];
    if (step.label < 0)
        enterMode(step.mode);
    else
        applyLabelCommand(step.label);
}
