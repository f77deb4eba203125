#pragma once
// The About box's own pictures, drawn by the program so nothing has to be
// shipped beside it.
#include <QCursor>
#include <QImage>

// 215 x 28 pixels each: the two pictures the logo box alternates between.
QImage productLogoPicture();
QImage makerLogoPicture();
// 225 x 864 pixels: the credits that scroll through the box.
QImage creditsPicture();
// The pointing hand over the box's links.
QCursor handCursor();
