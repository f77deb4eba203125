// The mode controls: the indicator labels, the tray menu's mode items and the
// remote's mode button. None of them sends anything to the drive; a new mode
// takes effect when the drive next stops by itself.
#include "engine/player_engine.h"

namespace {

constexpr int kRepeatLabel = 6;
constexpr int kOneLabel = 7;
constexpr int kShuffleLabel = 8;
constexpr int kProgramLabel = 11;

// The remote's mode letters, by PlayMode.
const QString kModeLetters[] = {
    QString(),                // NoDisc: never shown by a mode control
    QStringLiteral("N"),  QStringLiteral("R"), QStringLiteral("R1"),
    QStringLiteral("S"),  QStringLiteral("P"), QStringLiteral("RP"),
};

const QString& lettersFor(PlayMode mode)
{
    return kModeLetters[static_cast<int>(mode)];
}

} // namespace

void PlayerEngine::ApplyLabelCommand(int index)
{
    PlayerWindow& window = views_.window;
    auto lit = [&](int label, bool on) { setLabel(label, on); };
    auto check = [&](ModeMenuItem item, bool on) { window.SetModeChecked(item, on); };
    auto enter = [&](PlayMode mode) {
        state_.PlayMode = mode;
        window.SetRemoteModeLetters(lettersFor(mode));
    };
    const PlayMode from = state_.PlayMode;

    switch (index) {
    case kRepeatLabel:
        if (from == PlayMode::Repeat) {
            enter(PlayMode::Normal);
            lit(kRepeatLabel, false);
            check(ModeMenuItem::Repeat, false);
            return;
        }
        if (from == PlayMode::Program) {
            enter(PlayMode::RepeatProgram);
            lit(kRepeatLabel, true);
            check(ModeMenuItem::Repeat, true);
        } else if (from == PlayMode::RepeatProgram) {
            enter(PlayMode::Program);
            lit(kRepeatLabel, false);
            check(ModeMenuItem::Repeat, false);
        } else {
            enter(PlayMode::Repeat);
            lit(kRepeatLabel, true);
            check(ModeMenuItem::Repeat, true);
            lit(kProgramLabel, false);
            check(ModeMenuItem::Program, false);
        }
        lit(kOneLabel, false);
        lit(kShuffleLabel, false);
        check(ModeMenuItem::RepeatOne, false);
        check(ModeMenuItem::Shuffle, false);
        return;

    case kOneLabel:
        if (from == PlayMode::RepeatOne) {
            enter(PlayMode::Normal);
            lit(kRepeatLabel, false);
            lit(kOneLabel, false);
            check(ModeMenuItem::RepeatOne, false);
            return;
        }
        enter(PlayMode::RepeatOne);
        lit(kRepeatLabel, true);
        lit(kOneLabel, true);
        lit(kShuffleLabel, false);
        lit(kProgramLabel, false);
        check(ModeMenuItem::Repeat, false);
        check(ModeMenuItem::Shuffle, false);
        check(ModeMenuItem::Program, false);
        check(ModeMenuItem::RepeatOne, true);
        return;

    case kShuffleLabel:
        if (from == PlayMode::Shuffle) {
            enter(PlayMode::Normal);
            lit(kShuffleLabel, false);
            check(ModeMenuItem::Shuffle, false);
            return;
        }
        enter(PlayMode::Shuffle);
        lit(kShuffleLabel, true);
        lit(kRepeatLabel, false);
        lit(kOneLabel, false);
        lit(kProgramLabel, false);
        check(ModeMenuItem::Repeat, false);
        check(ModeMenuItem::RepeatOne, false);
        check(ModeMenuItem::Program, false);
        check(ModeMenuItem::Shuffle, true);
        return;

    case kProgramLabel: {
        if (from == PlayMode::Program) {
            enter(PlayMode::Normal);
            for (int label : {kRepeatLabel, kOneLabel, kShuffleLabel, kProgramLabel})
                lit(label, false);
            check(ModeMenuItem::Repeat, false);
            check(ModeMenuItem::Program, false);
            RepaintTrackGrid();
            return;
        }
        const bool repeat = from == PlayMode::Repeat;
        enter(repeat ? PlayMode::RepeatProgram : PlayMode::Program);
        lit(kProgramLabel, true);
        check(ModeMenuItem::Program, true);
        lit(kRepeatLabel, repeat);
        check(ModeMenuItem::Repeat, repeat);
        lit(kOneLabel, false);
        lit(kShuffleLabel, false);
        check(ModeMenuItem::RepeatOne, false);
        check(ModeMenuItem::Shuffle, false);
        if (programEntry(1) != 0)
            RepaintTrackGrid();
        return;
    }

    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        applyDisplayCommand(index);
        return;

    default: // Stop and Pause have no click action
        return;
    }
}

void PlayerEngine::CycleMode()
{
    state_.ModeCycleIndex = static_cast<int16_t>(state_.ModeCycleIndex >= 5 ? 0 : state_.ModeCycleIndex + 1);
    PlayerWindow& window = views_.window;
    const ModeMenuItem items[] = {ModeMenuItem::Repeat, ModeMenuItem::RepeatOne, ModeMenuItem::Shuffle,
                                  ModeMenuItem::Program};
    switch (state_.ModeCycleIndex) {
    case 0:
        state_.PlayMode = PlayMode::Normal;
        for (int label : {kRepeatLabel, kOneLabel, kShuffleLabel, kProgramLabel})
            setLabel(label, false);
        for (ModeMenuItem item : items)
            window.SetModeChecked(item, false);
        window.SetRemoteModeLetters(lettersFor(PlayMode::Normal));
        return;
    case 1:
        ApplyLabelCommand(kRepeatLabel);
        return;
    case 2:
        ApplyLabelCommand(kOneLabel);
        return;
    case 3:
        ApplyLabelCommand(kShuffleLabel);
        return;
    case 4:
        ApplyLabelCommand(kProgramLabel);
        return;
    default:
        state_.PlayMode = PlayMode::RepeatProgram;
        setLabel(kRepeatLabel, true);
        setLabel(kProgramLabel, true);
        setLabel(kOneLabel, false);
        setLabel(kShuffleLabel, false);
        window.SetModeChecked(ModeMenuItem::Repeat, true);
        window.SetModeChecked(ModeMenuItem::Program, true);
        window.SetModeChecked(ModeMenuItem::RepeatOne, false);
        window.SetModeChecked(ModeMenuItem::Shuffle, false);
        window.SetRemoteModeLetters(lettersFor(PlayMode::RepeatProgram));
        return;
    }
}
