#pragma once
// The edit dialog's rules about which track it edits, free of widgets.
#include <QString>

// BHome, BBack, BNext, BEnd.
enum class TrackStep { Home, Back, Next, End };

// The track a step leads to from editTrack on a disc of trackCount tracks:
// Back stops at 1, Next at the last track.
int steppedTrack(int editTrack, TrackStep step, int trackCount);

// The track edited first: the next track to play while stopped, otherwise
// the device's current track when it is one of the disc's, else track 1.
int openingTrack(bool stopped, int nextTrack, int deviceTrack, int trackCount);

// A track length for the list: minutes, ":" and seconds, each with at least
// two digits (03:07, 125:00).
QString trackLengthText(int minutes, int seconds);
