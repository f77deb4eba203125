#pragma once
// The pictures a slider shows until it is given its own: a track of
// 29 x 193 pixels and a knob of 19 x 31, 24-bit, drawn here in code.
#include <QImage>

namespace glissor {

QImage defaultTrackPicture();
QImage defaultKnobPicture();

} // namespace glissor
