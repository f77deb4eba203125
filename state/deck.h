#pragma once
// The deck's vocabulary: which indicator is which, what each play mode and
// time mode lights, how often the ticks run, the board's two effects, the
// tray's mouse codes and the sizes of the control arrays. Every file and test
// that names one of these takes it from here. No project includes, so the
// program-wide record can use it too.
#include <cstdint>

namespace deck {

// Label(0..11): the indicators under the displays. 0..5 choose what the
// displays show, 6..8 and 11 the play mode; Stop and Pause only show state.
inline constexpr int kTitleLabel = 0;
inline constexpr int kTrackLabel = 1;
inline constexpr int kElapsedLabel = 2;
inline constexpr int kRemainingLabel = 3;
inline constexpr int kFromStartLabel = 4;
inline constexpr int kToEndLabel = 5;
inline constexpr int kRepeatLabel = 6;
inline constexpr int kOneLabel = 7;
inline constexpr int kShuffleLabel = 8;
inline constexpr int kStopLabel = 9;
inline constexpr int kPauseLabel = 10;
inline constexpr int kProgramLabel = 11;
inline constexpr int kLabelCount = 12;

// The indicator that shows each time mode, by TimeMode.
inline constexpr int kTimeModeLabel[] = {kElapsedLabel, kFromStartLabel, kRemainingLabel, kToEndLabel};
inline constexpr int kTimeModeCount = 4;

// The four mode indicators, the tray menu's four mode items and the remote's
// mode letters, by PlayMode. The menu marks One without Repeat, the
// indicators light both.
struct ModeMarks {
    bool repeat, one, shuffle, program;
};
struct ModeLook {
    ModeMarks lights;
    ModeMarks checks;
    const char* letters;
};
inline constexpr ModeLook kModeLook[] = {
    {{false, false, false, false}, {false, false, false, false}, ""},  // NoDisc
    {{false, false, false, false}, {false, false, false, false}, "N"}, // Normal
    {{true, false, false, false}, {true, false, false, false}, "R"},   // Repeat
    {{true, true, false, false}, {false, true, false, false}, "R1"},   // RepeatOne
    {{false, false, true, false}, {false, false, true, false}, "S"},   // Shuffle
    {{false, false, false, true}, {false, false, false, true}, "P"},   // Program
    {{true, false, false, true}, {true, false, false, true}, "RP"},    // RepeatProgram
};
inline constexpr int kPlayModeCount = 7;

// Tick intervals in milliseconds.
inline constexpr int kDisplayTickMs = 100;
inline constexpr int kPlaybackTickMs = 750;
inline constexpr int kDoorWatchMs = 1000;
// One step of the board's scroll.
inline constexpr int kBoardStepMs = 20;

// The board effects the player uses, numbered as the board's Effect property.
enum class BoardEffect { Scroll = 0, Static = 1 };

// Mouse codes of the tray icons' messages.
inline constexpr int kTrayLeftButtonDown = 513;
inline constexpr int kTrayLeftDoubleClick = 515;
inline constexpr int kTrayRightButtonDown = 516;

// Sizes of the main window's control arrays: LTrackNumber(0..24),
// driveIndicator(1..4), buttons(0..7) with Line1(0..7), btnshape(8..13).
inline constexpr int kGridSize = 25;
inline constexpr int kDriveIndicators = 4;
inline constexpr int kStripButtons = 8;
inline constexpr int kFirstFrame = 8;
inline constexpr int kLastFrame = 13;

// The remote's keypad: track keys 0..20 and the tens keys +20..+50.
inline constexpr int kRemoteTrackKeys = 21;
inline constexpr int kRemoteTensKeys = 4;

} // namespace deck
