#pragma once
// The board's picture at a device pixel ratio. The board draws on a 3-pixel
// lattice: a dot is 2 x 2 pixels followed by a 1-pixel gap. Enlarged by a
// fraction such as 1.5 that lattice falls apart into dots of two sizes at two
// spacings, so instead every lattice step becomes the same whole number of
// device pixels (the pitch, 3 x ratio rounded down) and every dot the same
// square inside it. The lattice keeps its dots, centred in the device area;
// what the whole pixels leave over shows the background.
#include <QImage>
#include <QPoint>

// Device pixels from one dot to the next at a ratio.
int latticePitch(qreal ratio);
// Device pixels across a dot at a ratio.
int latticeDotSize(qreal ratio);

// image is drawn with its dots' top left pixels at phase modulo 3 on both
// axes; the result is device-sized for the image's area at ratio, with the
// ratio set.
QImage latticePicture(const QImage& image, QPoint phase, qreal ratio, QRgb background);
