#pragma once
// The pictures of the dialog's buttons: the four track buttons (first,
// previous, next, last) and the internet lookup.
#include "ui/edit/track_steps.h"

#include <QImage>

QImage trackStepPicture(TrackStep step, QSize size);

// The lookup button's picture: a globe.
QImage lookupPicture(QSize size);
