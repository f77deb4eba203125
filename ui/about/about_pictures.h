#pragma once
// The About box's own pictures, drawn by the program so nothing has to be
// shipped beside it.
#include <QCursor>
#include <QImage>

// Each picture is drawn at a device pixel ratio, so that a scaled screen
// shows it sharp: its sizes below are in logical pixels, and it holds ratio
// times as many device pixels with the ratio set.

// 215 x 28 pixels each: the two pictures the logo box alternates between.
QImage productLogoPicture(qreal ratio = 1.0);
QImage makerLogoPicture(qreal ratio = 1.0);
// 225 x 864 pixels: the credits that scroll through the box.
QImage creditsPicture(qreal ratio = 1.0);
// The pointing hand over the box's links.
QCursor handCursor();
