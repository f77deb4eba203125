#pragma once
// The remote's button pictures, drawn once: small light glyphs on the dark
// face of each button.
#include <QImage>

enum class RemoteGlyph {
    Exit,
    Minimise,
    VolumeUp,
    VolumeDown,
    Prev,
    Rewind,
    FastForward,
    Next,
    Eject,
    Stop,
    Pause,
    Play
};

QImage remotePicture(RemoteGlyph glyph, QSize size);
