#pragma once
// The main window's always-on-top switch as its dialogs see it. A dialog
// that opens while the deck is top-most lowers it so that it is not hidden
// behind it; some dialogs raise it again when they close.

// The insert-after values of SetTopMost.
inline constexpr int kTopMost = -1;
inline constexpr int kNotTopMost = -2;

class TopMostHost {
public:
    virtual ~TopMostHost() = default;
    // The switch's caption (buttons(6)) reads "NOR": the user made the deck
    // top-most. The caption stays the record even while a dialog lowered it.
    virtual bool topMostCaptionShown() const = 0;
    // kTopMost or kNotTopMost; the caption is not changed.
    virtual void setTopMost(int insertAfter) = 0;
};
