#pragma once
// The dot-matrix board's effects. The numbers are the Effect property's
// values, so a number read from outside converts with BoardEffect(n); one
// outside 0-34 names no effect, shows nothing and stops the animation.
#include <cstdint>

enum class BoardEffect : int16_t {
    Scroll = 0, // in from the right, endlessly
    Static = 1, // centred at once
    // Brought in, from where it enters.
    InFromTopLeft = 2,
    InFromTop = 3,
    InFromTopRight = 4,
    SlideInFromRight = 5,
    InFromBottomRight = 6,
    InFromBottom = 7,
    InFromBottomLeft = 8,
    SlideInFromLeft = 9,
    // What is shown moved out, to where it leaves.
    OutToTopLeft = 10,
    OutToTop = 11,
    OutToTopRight = 12,
    OutToRight = 13,
    OutToBottomRight = 14,
    OutToBottom = 15,
    OutToBottomLeft = 16,
    OutToLeft = 17,
    // Wiped on.
    WipeDown = 18,
    WipeRightToLeft = 19,
    WipeUp = 20,
    WipeLeftToRight = 21,
    WipeToMiddleRow = 22,
    WipeToMiddle = 23,
    OpenFromMiddleRows = 24,
    OpenFromMiddle = 25,
    // The display wiped blank.
    EraseDown = 26,
    EraseFromRight = 27,
    EraseUp = 28,
    EraseFromLeft = 29,
    EraseToMiddleRow = 30,
    EraseToMiddle = 31,
    EraseFromMiddleRows = 32,
    EraseFromMiddle = 33,
    Flash = 34,
};

inline constexpr int kBoardEffectCount = 35;

// Effects that act on what is displayed and start as soon as they are set.
constexpr bool actsOnDisplayed(BoardEffect effect)
{
    return (effect >= BoardEffect::OutToTopLeft && effect <= BoardEffect::OutToLeft)
           || (effect >= BoardEffect::EraseDown && effect <= BoardEffect::EraseFromMiddle);
}

// The effects drawn step by step from the off-screen picture or by moving
// what is displayed.
constexpr bool isTransition(BoardEffect effect)
{
    return effect >= BoardEffect::InFromTopLeft && effect <= BoardEffect::EraseFromMiddle;
}
