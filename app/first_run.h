#pragma once
// The question asked until the first orderly exit: should this player play
// audio CDs when they are inserted?
class MessageBoxes;

// Asks only while the settings hold no "cdvol". On Yes the player becomes
// the default for audio CDs and CD track files.
void askFirstRunQuestion(MessageBoxes& boxes);
