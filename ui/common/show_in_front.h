#pragma once
// Brings a top-level window back, whether hidden, minimised or behind
// others, and to the front.
#include "platform/windowing/window_abilities.h"

class QWidget;

// Where the window system does not un-minimise a window the program shows
// (a Wayland compositor does not even say that a window is minimised: the
// toolkit reads it as normal at once), a visible window that is not the
// active one may be minimised, and it is mapped afresh, which brings it back
// in front wherever it was.
void showInFront(QWidget& window, const WindowAbilities& abilities);
