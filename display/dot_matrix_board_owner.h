#pragma once
// What the window holding a dot-matrix display's container implements to hear
// that an effect has finished (when the display's NotifyWhenFinished is set).
// The routine returns false to report a failure, with its number and
// description in *error (error is never null when the display calls it).
class DotMatrixBoard;
class DisplayError;

class DotMatrixBoardOwner {
public:
    virtual ~DotMatrixBoardOwner() = default;
    virtual bool boardFinished(DotMatrixBoard& display, DisplayError* error) = 0;
};
