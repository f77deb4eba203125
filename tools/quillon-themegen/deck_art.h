#pragma once
// The built-in theme's pictures, drawn by the program: a dark brushed-metal
// deck with recessed wells where the window puts its displays, and keys for
// the eight transport images.
#include "ui/themefiles/theme_files.h"

#include <QImage>

// 418 x 143 pixels: the window's size at 15 twips per pixel.
QImage drawDeckBack();
// One transport key (index ThemeEject .. ThemeRR), 48 x 25 pixels: the
// window stretches it to its box.
QImage drawTransportKey(int index);
