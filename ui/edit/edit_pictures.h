#pragma once
// The pictures of the four track buttons: first, previous, next, last.
#include "ui/edit/track_steps.h"

#include <QImage>

QImage TrackStepPicture(TrackStep step, QSize size);
